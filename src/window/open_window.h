#pragma once
// The window's opening: placed and made with the see-through and overlay switches in force, the
// "no compositor" line once, then (the scene built at its size) the water left out where the
// desktop shows and the first click-through state applied. And the Transparent switch's re-making.

#include <string>
#include <string_view>

#include "base/error.h"
#include "window/desktop.h"

namespace kelvane {

struct App;

// The window placed (first placement over the monitors, `--at` in test mode) and made.
Result<WindowOpened> open_desktop_window(App& app);

// What the open window asks of the scene just built for it: no water where it is see-through, the
// first through state and the overlay style.
void window_opened(App& app, const WindowOpened& opened);

// The Transparent switch: the window re-made in its place with the new see-through state, the
// scene's world kept and its GPU objects made again on the new window's context. An error ends the
// run.
Status remake_window(App& app);

// The line when click-through is asked for but the hotkey back to the window could not be
// registered (without "kelvane: ").
std::string hotkey_refused_line(std::string_view keys);

// The lock-in keys registered for the settings' chord; the line and the warning when they cannot be.
void register_lock_in_keys(App& app);

}  // namespace kelvane
