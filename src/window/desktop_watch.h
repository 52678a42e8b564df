#pragma once
// The App's look at the desktop before each wait: the hotkeys' presses, lock-in and its expiry,
// the fullscreen program in front of a floating tank, whether the window can be seen, and the
// once-a-second checks (the player's idle time, the screen away, the display's rate).

#include <cstdint>
#include <optional>

#include "window/frame_pacing.h"

namespace kelvane {

struct App;

// The back keys while a fullscreen program covers a floating tank: they were on already, they were
// registered for it (and go again when it leaves), or no fullscreen program covers the tank.
enum class FullscreenOverride : std::uint8_t { KeysWereOn, KeysRegistered, None };

// Lock-in: the tank hidden for a while, on the wall clock's whole seconds.
struct LockIn {
  bool active = false;
  std::uint64_t started = 0;
  std::uint64_t ends = 0;
};

// Shows or hides the tank for lock-in; the App sleeps while hidden or locked in, and wakes with
// both frame clocks at now.
void set_shown(App& app, bool shown);

// The tray's Open, its places and "Bring aquarium to front": a lock-in ends (the tank shows and
// its frames resume), then the window is shown, restored and raised.
void bring_to_front(App& app);

// The menu button shows in its corner for the next ten seconds: after the back keys, and after the
// pointer moved over the window (it fades in once the pointer is still, and out again).
void show_menu_button(App& app);

// The App awake unless locked in, both frame clocks at now when awake.
void wake_up(App& app);

// The watch's steps, in order, and the lock-in's wake as a deadline (none while it is off).
std::optional<Instant> watch_desktop(App& app);

}  // namespace kelvane
