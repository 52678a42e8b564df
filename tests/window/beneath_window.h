// A window of a test's own under the whole screen: it holds the keyboard focus (X drops key presses
// while nothing has it) and counts the pointer presses that reach it. The bodies are compiled once,
// in the window tests' support library (beneath_window.cpp).
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <thread>

#include "window/x_display.h"

// Xlib's macros (Status, Bool, None) would clash with the game's names: it comes last.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#undef Status

namespace kelvane::test {

struct Beneath {
  Display* display = nullptr;
  Window window = 0;

  explicit Beneath(const XDisplay& x);
  ~Beneath();
  Beneath(const Beneath&) = delete;
  Beneath& operator=(const Beneath&) = delete;

  void focus();

  // The presses that reached this window (or another of this connection's) within the limit
  // (waiting for the first).
  int presses(std::chrono::milliseconds limit, Window target = 0);
};

// Whether this client can grab the chord now: none other holds it. Given back at once.
bool chord_free(Display* display, int keycode, unsigned modifiers);

// Whether the game comes to have drawn on (its programs warmed between frames): it takes its chords
// as its window opens, before the first frame, but its window shows before that. A probe of a chord
// (chord_free takes it for a moment) made before then can hold it just as the game asks for it, and
// leave the game without it: the first probe waits for this.
inline bool keys_asked_for(const GameRun& game) { return err_comes(game, "programs warm: "); }

// Whether the chord comes to be free (or held) within the limit.
bool chord_becomes(Display* display, int keycode, unsigned modifiers, bool free,
                   std::chrono::seconds limit = std::chrono::seconds(60));

inline constexpr int escape_key = 9;
inline constexpr int letter_l_key = 46;

// A plain top-level window of the test's own at (x, y), mapped on top (a window manager keeps the
// place: it is the user's).
Window map_window(Display* display, int x, int y, unsigned width, unsigned height);

// A fingerprint of what the screen shows in the rectangle.
std::uint64_t screen_print(Display* display, int x, int y, unsigned width, unsigned height);

struct ScreenArea {
  int x = 0;
  int y = 0;
  unsigned width = 0;
  unsigned height = 0;
};

// Where the window (an id as xdotool prints it) lies on the screen.
ScreenArea window_area(Display* display, const std::string& id);

// Whether what the screen shows in the area keeps changing within the limit (three changes, so one
// stray redraw of a frozen window does not count): frames are being drawn.
bool screen_moves(Display* display, const ScreenArea& area, std::chrono::seconds limit = std::chrono::seconds(10));

}  // namespace kelvane::test
