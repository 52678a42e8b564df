#pragma once
// What other threads ask of the App (the tray's items, the hotkeys, the agent link), carried to the
// UI thread as a two-byte event, and the back keys armed again once the menu has been used.

#include <array>
#include <atomic>
#include <cstdint>

namespace kelvane {

struct App;
class Desktop;

struct UserEvent {
  enum class Kind : std::uint8_t { OpenMenu, OpenPlace, Toggle, Focus, Release, Front, LinkWaiting, HotkeyPressed, Quit };
  Kind kind = Kind::OpenMenu;
  std::uint8_t payload = 0;  // OpenPlace: the menu place; Toggle: the window switch; Focus: the choice
};

// Set by a hotkey thread for its slot (0 the back keys, 1 the lock-in keys), taken by the watch
// before each wait: presses between two waits are one press.
struct HotkeyFlags {
  std::array<std::atomic<std::uint8_t>, 2> pressed{};
};

// On a hotkey thread: the slot's flag set, and the loop woken to take it.
void post_hotkey_event(HotkeyFlags& flags, Desktop& desktop, std::uint8_t slot);

// On the UI thread: whether the slot's keys were pressed since the last look.
bool take_hotkey_press(HotkeyFlags& flags, std::uint8_t slot);

// The event on the UI thread.
void handle_user_event(App& app, UserEvent event);

// While the menu is open or a fish is selected, a pending re-arm waits for the menu to close; after
// that the back keys are toggled once.
void rearm_back_keys(App& app);

// Stops registered back keys, or registers them afresh; false when the registration failed.
bool toggle_hotkey_thread(App& app);

}  // namespace kelvane
