#pragma once
// The App's view of its desktop toolkit: the clocks, the wait for the next deadline with a post
// that wakes it from any thread, the window and its queries, the pointer, the clipboard, the sound,
// the openers, the hotkeys and the tray. The SDL and X11 desktop, the headless one and the tests'
// fake each fill it in, so the App itself makes no OS call.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/error.h"
#include "platform/gpu.h"
#include "platform/tray_icon.h"
#include "settings/hotkey.h"
#include "window/frame_pacing.h"
#include "window/placement.h"
#include "window/window_event.h"

namespace kelvane {

struct HotkeyFlags;

struct PointerSample {
  float x = 0.0f;  // points, from the window's inner top left
  float y = 0.0f;
  bool over_window = true;  // no other window lies in front of the pointer
  bool button_down = false;  // the left, right or middle button is held
};

struct WindowSize {
  std::uint32_t width = 0;  // pixels
  std::uint32_t height = 0;
  float scale = 1.0f;
};

// What the App asks of the window it opens.
struct WindowAsk {
  std::string title;
  Placement placement;  // after the first placement
  bool see_through = false;
  bool above = false;
  bool test_mode = false;
};

// The window as it opened.
struct WindowOpened {
  WindowSize size;           // the drawable, in pixels, and the monitor's scale
  bool see_through = false;  // the window carries alpha that a compositor shows
};

// The window's state that the panel shows.
struct WindowChrome {
  bool maximised = false;
  bool see_through = false;
  bool on_top = false;
};

// What getting the window's surface for a frame came to.
enum class FrameSurface : std::uint8_t {
  Ready,     // draw and present
  Occluded,  // nothing on screen shows it: frames stop until the window shows again
  Outdated,  // the surface no longer fits the window: configure it again, no frame
  Failed,    // no frame this time
};

// What the window went through since the last wake, taken at each.
struct WindowNews {
  std::optional<WindowSize> resized;  // the inner area's new size or scale
  std::optional<bool> shown;          // shown again, or occluded, hidden or minimised
  bool redraw = false;                // the system or a request_redraw asks for a frame
  bool exposed = false;               // the system lost the window's picture: it is shown again
};

// The window in front (the active one) and its kind: 0 an ordinary window, 1 one covering the whole
// monitor the tank is on, 2 the game's own window or none that can be told.
struct ForegroundWindow {
  std::uint64_t window = 0;
  std::uint8_t kind = 2;
  friend bool operator==(const ForegroundWindow&, const ForegroundWindow&) = default;
};

class Desktop {
 public:
  // Out of line (headless_desktop.cpp): the table of the defaults below is made there once, not in
  // each unit that makes a desktop.
  virtual ~Desktop();

  // Clocks: the monotonic one that paces frames, and the wall clock in whole seconds since 1970
  // (none before 1970).
  virtual Instant now() = 0;
  virtual std::optional<std::uint64_t> wall_seconds() = 0;

  // Sleeps until the deadline (none: until woken), a post or the end of the run; false once the
  // run is to end (the window closed, or SIGINT or SIGTERM in a headless run).
  virtual bool wait_until(std::optional<Instant> deadline) = 0;
  // Runs `work` on the UI thread at its next wake; safe from any thread.
  virtual void post(std::function<void()> work) = 0;
  // Asks the loop to end as closing the window does.
  virtual void close() = 0;

  // The window, when there is one.
  virtual bool has_window() const = 0;
  virtual void request_redraw() {}
  virtual void set_title(std::string_view) {}
  virtual std::optional<WindowSize> window_size() { return std::nullopt; }
  virtual WindowNews take_window_news() { return {}; }
  // The input the window received since the last wake, oldest first.
  virtual std::vector<WindowEvent> take_window_events() { return {}; }
  virtual WindowChrome chrome() { return {}; }
  // The surface for the next frame, and the finished frame put on screen: only the rectangles
  // that changed since the last frame put on screen (target pixels from the top left), or, with
  // none given, the whole frame.
  virtual FrameSurface acquire_frame() { return FrameSurface::Ready; }
  virtual void present_frame(const GpuTarget& /*frame*/, std::optional<std::span<const GpuRect>> /*changed*/) {}
  // None when the pointer could not be read.
  virtual std::optional<PointerSample> pointer() { return std::nullopt; }
  // The display's refresh rate as the system reports it.
  virtual std::optional<float> display_rate() { return std::nullopt; }
  // Seconds since the player last used the keyboard or mouse; none when it cannot be told.
  virtual std::optional<double> idle_seconds() { return std::nullopt; }
  // Display off, session locked or screen saver running.
  virtual bool screen_away() { return false; }

  virtual std::optional<std::string> clipboard_text() { return std::nullopt; }
  // Whether the clipboard took the text.
  virtual bool set_clipboard_text(std::string_view) { return false; }
  virtual void play_sound(std::span<const std::uint8_t> /*wav*/) {}
  // An https:// link or a folder shown in the file manager.
  virtual void open_link(std::string_view) {}
  virtual void open_folder(std::string_view) {}

  // The window's making and its frames, for a desktop that has one.
  // The monitors' rectangles and their scale, for the first placement.
  virtual std::vector<ScreenRect> monitors() { return {}; }
  virtual float monitor_scale() { return 1.0f; }
  virtual Result<WindowOpened> open_window(const WindowAsk&) { return fail("this desktop has no window"); }
  // Keep-above and click-through (the input region emptied) on the open window.
  virtual void set_overlay_style(bool /*topmost*/, bool /*through*/) {}
  // The open window's place, for re-making it where it stands.
  virtual std::optional<LivePlace> live_place() { return std::nullopt; }
  // The Fit command: the fitted size centred on the window's monitor, maximised again when it was.
  virtual void fit_window() {}
  // The caption's buttons: minimised, and maximised or restored from maximised.
  virtual void minimise_window() {}
  virtual void set_maximised(bool /*maximised*/) {}
  // Shown, un-minimised, raised, and centred in the work area when no monitor shows it.
  virtual void bring_to_front() {}
  // The active window and its kind.
  virtual ForegroundWindow foreground() { return {}; }
  // Unmapped or minimised.
  virtual bool window_hidden() { return false; }
  // Shown without taking the focus, or hidden (lock-in).
  virtual void show_window(bool /*shown*/) {}
  // Put above other windows again, without moving, sizing or activating it.
  virtual void keep_above() {}
  // The back keys registered as a global hotkey whose presses set the flags' slot 0; false when
  // they could not be.
  virtual bool register_back_keys(const Hotkey& /*keys*/, HotkeyFlags& /*flags*/) { return false; }
  virtual void unregister_back_keys() {}
  // The lock-in keys, registered afresh for each chord, their presses setting the flags' slot 1.
  virtual bool register_lock_in_keys(const Hotkey& /*keys*/, HotkeyFlags& /*flags*/) { return false; }
  virtual void unregister_lock_in_keys() {}
  // The notification-area icon with its menu; the reason when this desktop cannot show one.
  virtual Result<std::unique_ptr<TrayIcon>> make_tray_icon(const TrayIconAsk& /*ask*/, TrayChosen /*chosen*/) {
    return fail("this desktop has no notification area");
  }
};

}  // namespace kelvane
