#pragma once
// The tray icon's menu: thirteen items that post their `UserEvent`, made once with the window and
// kept in step with the game before every wait, touching an item only when its state changed.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/tray_icon.h"
#include "window/user_events.h"

namespace kelvane {

class Desktop;

struct TrayCheck {
  std::size_t item = 0;
  std::uint8_t toggle = 0;  // the window switch: 0 transparent, 1 above, 2 through
  bool shown = false;
};

struct TrayShownEnabled {
  std::size_t item = 0;
  bool shown = false;
};

struct TrayShownCount {
  std::size_t item = 0;
  std::uint64_t shown = 0;
};

struct Tray {
  std::unique_ptr<TrayIcon> icon;  // dropping it removes the icon
  std::vector<TrayCheck> checks;   // in menu order
  std::optional<TrayShownEnabled> stop;
  std::optional<TrayShownCount> release;
  bool shown_passive = false;
};

// The window switches as the tray shows them.
struct TraySwitches {
  bool through = false;  // click-through in force: the back keys registered
  bool above = false;
  bool transparent = false;
};

std::string tray_label(UserEvent command, std::uint64_t count);

// Exactly the thirteen ids, byte for byte.
std::optional<UserEvent> tray_command_of_id(std::string_view id);

// The thirteen items as the icon is asked to make them.
std::vector<TrayItemSpec> tray_items();

// The icon with its menu, each chosen item posted to `post` (from the icon's thread); none, with
// "kelvane: no tray icon: {reason}", when the desktop could not make it.
std::optional<Tray> build_tray_menu(Desktop& desktop, std::function<void(UserEvent)> post);

// `hidden` (lock-in) makes the icon passive.
void refresh_tray(Tray& tray, TraySwitches switches, bool focus_running, std::uint64_t banked, bool hidden = false);

// A chosen Toggle shows its new mark at once; the next refresh sets it from the switch as it is.
void flip_tray_check(Tray& tray, std::uint8_t toggle);

}  // namespace kelvane
