#pragma once
// What the window needs of the X11 desktop that SDL does not give: the see-through visual and the
// atoms that must exist before SDL makes its window, the compositor, the work area and the font
// DPI, the input shape (click-through), idle time, the screen saver and DPMS, the active window,
// the pointer and its top-level window, and the icon property. Handles travel as plain numbers so this
// header stays free of X11; a `DesktopHandle` is the display connection and window SDL reports.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace kelvane {

struct DesktopHandle {
  void* display = nullptr;  // the X11 Display* the window lives on
  std::uint64_t window = 0;
};

struct ScreenRect {
  std::int32_t x = 0;  // pixels
  std::int32_t y = 0;
  std::int32_t width = 0;
  std::int32_t height = 0;
  friend bool operator==(const ScreenRect&, const ScreenRect&) = default;
};

// Run before the window toolkit opens the display: a connection of its own finds a depth-32
// TrueColor visual (none: the server has none) and interns the atoms whose absence makes SDL fall
// back to hints that a window manager-less desktop then shows (`_MOTIF_WM_HINTS`). None at all when
// no display answers.
struct DesktopPrepared {
  std::optional<std::uint64_t> argb_visual;
  std::optional<float> dpi;  // Xft.dpi
};
std::optional<DesktopPrepared> prepare_x11_desktop();

// Whether the named display takes a connection now.
bool display_answers(const std::string& name);

// Whether a compositing manager owns `_NET_WM_CM_S{screen}`.
bool compositor_running(const DesktopHandle& handle);
// The same for the named display over a connection of its own; none when it does not answer.
std::optional<bool> compositor_on_display(const std::string& name);

// The root window's `_NET_WORKAREA` first rectangle; none without a window manager that sets it.
std::optional<ScreenRect> work_area(const DesktopHandle& handle);

// Xft.dpi from the resource database; none when it is not set.
std::optional<float> font_dpi(const DesktopHandle& handle);

// Empties the window's input region (clicks fall to what lies below) or restores the whole window.
void set_input_passes(const DesktopHandle& handle, bool passes);

// `_MOTIF_WM_HINTS` with decorations 0.
void set_undecorated(const DesktopHandle& handle);

// `_NET_WM_ICON` holding each picture: width, height, then ARGB pixels row by row.
struct IconPicture {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::vector<std::uint32_t> argb;
};
void set_window_icons(const DesktopHandle& handle, std::span<const IconPicture> pictures);

// Seconds since the last keyboard or mouse input (XScreenSaver); none without the extension.
std::optional<double> idle_seconds(const DesktopHandle& handle);
// The screen saver is on.
bool screen_saver_on(const DesktopHandle& handle);
// DPMS has put the monitor in standby, suspend or off.
bool display_off(const DesktopHandle& handle);

// The active window (the window manager's `_NET_ACTIVE_WINDOW`, else the window holding the keyboard
// focus) and its kind: 0 an ordinary window (a maximised one, the desktop and docks included), 1 one
// whose rectangle covers the whole monitor the tank is on, 2 this window or none. `monitors` are the
// screen's monitors; none: the root window is the one monitor.
struct ForegroundAnswer {
  std::uint64_t window = 0;
  std::uint8_t kind = 2;
};
ForegroundAnswer foreground_of(const DesktopHandle& handle, std::span<const ScreenRect> monitors);

// What other programs set that the desktop watch reads, taken apart without the display (the Linux
// code fetches it): the window manager's `_NET_WORKAREA` items (none when the first rectangle has no
// room, or its numbers or far edges do not fit in 32 bits), Xft.dpi's text, and a window's
// `_NET_WM_STATE` and `_NET_WM_WINDOW_TYPE` atoms.
std::optional<ScreenRect> work_area_of(std::span<const long> items);
std::optional<float> font_dpi_of(const char* text);
struct WindowHints {
  std::vector<long> state;  // _NET_WM_STATE
  std::vector<long> type;   // _NET_WM_WINDOW_TYPE
};
// The atoms the hints name, 0 for one the server does not know.
struct HintAtoms {
  long fullscreen = 0;
  long maximized_vert = 0;
  long maximized_horz = 0;
  long desktop = 0;
  long dock = 0;
};
// Whether the hints make the foreground an ordinary window whatever its size, the active window's
// first, then its top-level's: maximised both ways, the desktop or a dock; a full-screen one is
// judged by its size.
bool hints_make_ordinary(std::span<const WindowHints> windows, const HintAtoms& atoms);
// Whether their top-level covers the whole monitor ours is on (the monitor sharing the most area,
// ours also the nearest when it shares none).
bool covers_our_monitor(const ScreenRect& theirs, const ScreenRect& ours, std::span<const ScreenRect> monitors);

// Before the window is hidden: when it holds the keyboard focus, the focus goes to the pointer's
// window instead. Left to revert to none (as a window manager-less desktop does), X drops every key
// press, the global hotkeys' included, until something takes the focus again.
void hand_focus_back(const DesktopHandle& handle);

// Puts the window's top-level above its siblings without giving it the focus.
void raise_window(const DesktopHandle& handle);

// The window is unmapped or iconic.
bool window_hidden(const DesktopHandle& handle);

// The window manager keeps the window maximised both ways (its _NET_WM_STATE says so).
bool window_maximised(const DesktopHandle& handle);

// Asks the window manager to maximise the window both ways, or to restore it from maximised.
void ask_maximised(const DesktopHandle& handle, bool maximised);

// The pointer as the server has it now: pixels from the window's inner top left, whether the left,
// middle or right button is held, and whether the top-level window under it is this one. None
// while it is on another screen or the server does not answer. The window's inner top left on the
// root is asked once and kept in `corner` (asked again once the caller empties it, when the window
// moved): the pointer is read every frame, and one question of the server a frame costs less than two.
struct PointerQuery {
  std::int32_t x = 0;
  std::int32_t y = 0;
  bool button_down = false;
  bool over_window = false;
};
struct RootCorner {
  std::int32_t x = 0;
  std::int32_t y = 0;
};
std::optional<PointerQuery> query_pointer(const DesktopHandle& handle, std::optional<RootCorner>& corner);

// The same question in two halves, so it can ride with another request to the server: each request
// that reaches an idle server wakes it, and it takes the processor from the game to answer at once.
// `ask_pointer` sends nothing by itself (the next flush does); its number is the answer's.
// `answer_pointer` waits for that answer (none: the server gave an error); `read_pointer` reads it as
// `query_pointer` reads its own.
struct PointerAnswer {
  std::int32_t root_x = 0;
  std::int32_t root_y = 0;
  std::uint64_t child = 0;  // the root's child window under the pointer, 0 for none
  std::uint16_t mask = 0;   // the buttons and modifiers held
  bool same_screen = false;
};
std::uint32_t ask_pointer(const DesktopHandle& handle);
std::optional<PointerAnswer> answer_pointer(const DesktopHandle& handle, std::uint32_t asked);
std::optional<PointerQuery> read_pointer(const DesktopHandle& handle, const PointerAnswer& answer,
                                         std::optional<RootCorner>& corner);

// What an event from the server (an XEvent, as SDL passes it on) says of the window's readings the
// game keeps: its place on the root may have changed (moved, resized, framed anew, mapped), or its
// window manager state (maximised) did.
struct WindowChange {
  bool place = false;
  bool state = false;
};
WindowChange window_change_of(const DesktopHandle& handle, const void* x_event);

// The window loop's one sleep a turn: until the display's connection has something to read, another
// thread wakes it, or the deadline passes, to the nanosecond. The window toolkit's own wait looks at
// the connection before and after each sleep, a dozen reads of the server a frame that find nothing.
class DisplayWait {
 public:
  DisplayWait();
  ~DisplayWait();
  DisplayWait(const DisplayWait&) = delete;
  DisplayWait& operator=(const DisplayWait&) = delete;

  // False when no wake could be made: the caller waits its own way.
  bool ready() const { return wake_fd_ >= 0; }
  // From any thread: the wait under way, or the next, ends at once.
  void wake();
  // Forgets the wakes so far (their work is about to be taken).
  void take_wakes();
  // Whether events already read from the connection wait in its queue (no read of the server).
  static bool queued(const DesktopHandle& handle);
  // Sleeps unless events are already queued; true when woken by the server or `wake`, false when
  // the deadline passed (the connection then had nothing to read).
  bool wait(const DesktopHandle& handle, std::optional<std::chrono::steady_clock::time_point> deadline);

 private:
  int wake_fd_ = -1;
  // A wake written and not yet taken: most turns have none, and then nothing is read.
  std::atomic<bool> woken_ = false;
};

}  // namespace kelvane
