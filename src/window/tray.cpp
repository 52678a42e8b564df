/*
 * Builds the tray menu from one table and keeps its marks, labels and enabled items in step with
 * the game. A chosen item comes back from the icon as an id, which the table turns into the
 * `UserEvent` to post. `build_tray_menu` notes the positions of the rows that can change, and
 * `refresh_tray` later addresses the icon by those positions. The `Tray` remembers what the icon
 * last showed, so each refresh sends only differences.
 */
#include "window/tray.h"

#include <array>

#include <fmt/format.h>

#include "base/program_line.h"
#include "window/desktop.h"
#include "window/window_icon.h"

namespace kelvane {

namespace {

using UserKind = UserEvent::Kind;

struct TrayRow {
  std::string_view id;
  UserEvent command;
  bool check;
  bool enabled;
  bool separator_before;
};

// A row's position is also its item number at the icon, so the order here is the menu's order. The
// two rows that start disabled match the `Tray`'s starting values of no timer running and no
// visitors, which is why the first refresh can skip them if nothing has changed.
constexpr std::array<TrayRow, 13> tray_rows{{
    {"open", {UserKind::OpenMenu, 0}, false, true, false},
    {"aquarium", {UserKind::OpenPlace, 0}, false, true, false},
    {"collection", {UserKind::OpenPlace, 1}, false, true, false},
    {"settings", {UserKind::OpenPlace, 4}, false, true, false},
    {"through", {UserKind::Toggle, 2}, true, true, true},
    {"above", {UserKind::Toggle, 1}, true, true, false},
    {"transparent", {UserKind::Toggle, 0}, true, true, false},
    {"focus25", {UserKind::Focus, 0}, false, true, true},
    {"focus50", {UserKind::Focus, 1}, false, true, false},
    {"focusstop", {UserKind::Focus, 2}, false, false, false},
    {"release", {UserKind::Release, 0}, false, false, false},
    {"front", {UserKind::Front, 0}, false, true, true},
    {"quit", {UserKind::Quit, 0}, false, true, true},
}};

// The numbers are the Toggle payloads of the table, not menu positions: "through" comes first in
// the menu but carries 2.
bool switch_flag(TraySwitches switches, std::uint8_t toggle) {
  switch (toggle) {
    case 0: return switches.transparent;
    case 1: return switches.above;
    default: return switches.through;
  }
}

}  // namespace

std::string tray_label(UserEvent command, std::uint64_t count) {
  switch (command.kind) {
    case UserKind::OpenMenu: return "Open Kelvane menu";
    case UserKind::OpenPlace:
      switch (command.payload) {
        case 1: return "Collection";
        case 4: return "Settings";
        default: return "Aquarium";
      }
    case UserKind::Toggle:
      switch (command.payload) {
        case 0: return "See-through tank";
        case 1: return "Always on top";
        default: return "Click through to apps";
      }
    case UserKind::Focus:
      if (command.payload >= 2) return "Stop timer";
      return fmt::format("Focus {} min", command.payload == 0 ? 25 : 50);
    case UserKind::Release:
      if (count == 0) return "Let visitors in";
      // A count of 1 gives "Let 1 visitor in", 3 gives "Let 3 visitors in"; zero was answered
      // above without a number.
      return fmt::format("Let {} visitor{} in", count, count == 1 ? "" : "s");
    case UserKind::Front: return "Bring aquarium to front";
    case UserKind::Quit: return "Exit Kelvane";
    case UserKind::LinkWaiting:
    case UserKind::HotkeyPressed: break;
  }
  // Reached by the two kinds that have no menu item.
  return "";
}

std::optional<UserEvent> tray_command_of_id(std::string_view id) {
  for (const TrayRow& row : tray_rows)
    if (row.id == id) return row.command;
  return std::nullopt;
}

// Labels are made with a count of 0, so the release item first reads "Let visitors in" until a
// refresh brings a real count.
std::vector<TrayItemSpec> tray_items() {
  std::vector<TrayItemSpec> items;
  for (const TrayRow& row : tray_rows)
    items.push_back(TrayItemSpec{std::string(row.id), tray_label(row.command, 0), row.separator_before, row.check,
                                 row.enabled});
  return items;
}

std::optional<Tray> build_tray_menu(Desktop& desktop, std::function<void(UserEvent)> post) {
  TrayIconAsk ask;
  ask.id = "kelvane";
  ask.tooltip = "Kelvane";
  ask.items = tray_items();
  ask.pictures = window_icons();
  Result<std::unique_ptr<TrayIcon>> icon =
      desktop.make_tray_icon(ask, [post = std::move(post)](std::string_view id) {
        // An id that is not in the table posts nothing.
        if (std::optional<UserEvent> command = tray_command_of_id(id)) post(*command);
      });
  if (!icon) {
    write_program_line(fmt::format("no tray icon: {}", icon.error().message));
    return std::nullopt;
  }
  Tray tray;
  tray.icon = std::move(*icon);
  // The index `i` is valid as an item number because `tray_items` walked the same table in the
  // same order.
  for (std::size_t i = 0; i < tray_rows.size(); ++i) {
    const UserEvent command = tray_rows[i].command;
    if (command.kind == UserKind::Toggle) tray.checks.push_back(TrayCheck{i, command.payload, false});
    if (command.kind == UserKind::Focus && command.payload == 2) tray.stop = TrayShownEnabled{i, false};
    if (command.kind == UserKind::Release) tray.release = TrayShownCount{i, 0};
  }
  return tray;
}

void refresh_tray(Tray& tray, TraySwitches switches, bool focus_running, std::uint64_t banked, bool hidden) {
  if (tray.stop && tray.stop->shown != focus_running) {
    tray.icon->set_enabled(tray.stop->item, focus_running);
    tray.stop->shown = focus_running;
  }
  // The label holds the number, so a change from 1 to 2 must be sent although the item stays
  // enabled.
  if (tray.release && tray.release->shown != banked) {
    tray.icon->set_enabled(tray.release->item, banked != 0);
    tray.icon->set_label(tray.release->item, tray_label(UserEvent{UserKind::Release, 0}, banked));
    tray.release->shown = banked;
  }
  for (TrayCheck& check : tray.checks) {
    const bool wanted = switch_flag(switches, check.toggle);
    if (wanted == check.shown) continue;
    tray.icon->set_checked(check.item, wanted);
    check.shown = wanted;
  }
  if (hidden != tray.shown_passive) {
    tray.icon->set_passive(hidden);
    tray.shown_passive = hidden;
  }
}

void flip_tray_check(Tray& tray, std::uint8_t toggle) {
  for (TrayCheck& check : tray.checks) {
    if (check.toggle != toggle) continue;
    // The remembered mark flips along with the icon's; otherwise a refresh would compare against a
    // stale value and could leave a wrong mark standing when the switch did not change.
    check.shown = !check.shown;
    tray.icon->set_checked(check.item, check.shown);
  }
}

}  // namespace kelvane
