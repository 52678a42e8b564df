// The tray menu's places, its visitors item and the see-through switch, chosen as a player chooses
// them on the game's icon (its menu on a session bus of the test's own), checked in the window's
// session record, the saved settings and the icon's menu.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "platform/private_bus.h"
#include "settings/settings.h"
#include "settings_file.h"
#include "temp_folder.h"
#include "window/screen_shot.h"
#include "window/x_display.h"

namespace kelvane::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

std::optional<MenuRow> row_labelled(const std::vector<MenuRow>& rows, const std::string& label) {
  for (const MenuRow& row : rows)
    if (row.label == label) return row;
  return std::nullopt;
}

// The menu's rows as text, for a failure's message.
std::string labels(const std::vector<MenuRow>& rows) {
  std::string out;
  for (const MenuRow& row : rows) out += row.label + (row.enabled ? "" : " (disabled)") + "\n";
  return out;
}

// The bus name of the game's tray icon once it has registered, or nothing.
std::string tray_service_of(sd_bus* client) {
  std::string service;
  (void)eventually([&] {
    const std::vector<std::string> names = names_with(client, "org.kde.StatusNotifierItem-");
    if (names.size() == 1) service = names[0];
    return names.size() == 1;
  }, 60s);
  return service;
}

// The menu's view changes the session record heard, in order: "settings", "collection", "closed".
std::vector<std::string> panel_views(const fs::path& data) {
  std::vector<std::string> views;
  for (const RecordLine& line : record_lines(data))
    if (line.is_object() && line.value("k", "") == "panel")
      views.push_back(line.value("open", false) ? line.value("tab", "") : "closed");
  return views;
}

// A returning player with two visitors waiting in the bank and click-through off. From the tray:
// "Settings" opens the menu on Settings and saves it as the place the menu opens on; "Open Kelvane
// menu" with the menu open leaves it open; "Collection" goes there. The visitors item names the two
// waiting and lets them in, after which it reads "Let visitors in", disabled, and the first swims
// in. "See-through tank" and "Click through to apps" turn their saved switches and check marks.
TEST(TrayPlacesWindow, TheTraysPlacesVisitorsAndSeeThroughReachTheGame) {
  XDisplay display(false);
  ASSERT_TRUE(display.ok());
  PrivateBus bus;
  ASSERT_TRUE(bus.ok());
  TempFolder home, state;
  Settings settings;
  settings.through = false;
  settings.transparent = false;
  settings.zazirav_away = true;
  settings.tips = Tips::Off;
  settings.visitors = 3;
  settings.bank = true;
  settings.banked = {"lyretail-anthias", "mandarinfish"};
  write_file_bytes(state.path() / "settings", settings_text(settings));
  GameRun game(display, {"--size", "800x600", "--demo", "10"}, home.path(),
               {"DBUS_SESSION_BUS_ADDRESS=" + bus.address(), "KELVANE_PLAYTEST=1",
                "KELVANE_STATE=" + state.path().string()});
  ASSERT_TRUE(display.wait_for_window()) << game.err();
  sd_bus* client = bus.connect();
  ASSERT_NE(client, nullptr);
  const std::string service = tray_service_of(client);
  ASSERT_FALSE(service.empty()) << game.err();
  const auto row = [&](const std::string& label) { return row_labelled(menu_layout(client, service), label); };
  const auto choose = [&](const std::string& label) {
    const std::optional<MenuRow> r = row(label);
    return r && click_menu(client, service, r->id);
  };
  const auto saved = [&] { return read_settings(state.path() / "settings"); };

  // The bank's two, named and let in by the tray.
  ASSERT_TRUE(eventually([&] {
    const std::optional<MenuRow> r = row("Let 2 visitors in");
    return r && r->enabled;
  }, 60s)) << labels(menu_layout(client, service)) << game.err();

  ASSERT_TRUE(choose("Settings"));
  ASSERT_TRUE(record_comes(state.path(), "panel", "tab", "settings")) << game.err();
  EXPECT_TRUE(comes_within([&] { return saved().menu_tab == Place::Settings; })) << game.err();
  ASSERT_TRUE(choose("Open Kelvane menu"));
  ASSERT_TRUE(choose("Collection"));
  ASSERT_TRUE(record_comes(state.path(), "panel", "tab", "collection")) << game.err();
  EXPECT_TRUE(comes_within([&] { return saved().menu_tab == Place::Collection; })) << game.err();
  EXPECT_EQ(panel_views(state.path()), (std::vector<std::string>{"settings", "collection"}))
      << "Open with the menu open leaves it open";

  ASSERT_TRUE(choose("Let 2 visitors in"));
  EXPECT_TRUE(eventually([&] {
    const std::optional<MenuRow> r = row("Let visitors in");
    return r && !r->enabled;
  }, 60s)) << game.err();
  EXPECT_TRUE(saved().bank) << "the bank stays on";
  EXPECT_TRUE(comes_within([&] {
    const auto lines = record_lines(state.path());
    return has_event(lines, "spawn", "sp", "lyretail-anthias") || has_event(lines, "spawn", "sp", "mandarinfish");
  })) << "the first of them swims in\n" << game.err();

  const std::optional<MenuRow> see = row("See-through tank");
  ASSERT_TRUE(see);
  EXPECT_EQ(see->toggle_state, 0);
  ASSERT_TRUE(click_menu(client, service, see->id));
  EXPECT_TRUE(comes_within([&] { return saved().transparent; })) << game.err();
  EXPECT_TRUE(eventually([&] {
    const std::optional<MenuRow> r = row("See-through tank");
    return r && r->toggle_state == 1;
  }, 60s)) << game.err();

  // Click-through from the tray: its mark shows once the back keys hold, and the switch is saved.
  ASSERT_TRUE(choose("Click through to apps"));
  EXPECT_TRUE(comes_within([&] { return saved().through; })) << game.err();
  EXPECT_TRUE(eventually([&] {
    const std::optional<MenuRow> r = row("Click through to apps");
    return r && r->toggle_state == 1;
  }, 60s)) << game.err();

  ASSERT_TRUE(choose("Exit Kelvane"));
  // Signal 0 only asks after the process: the game ends of itself.
  EXPECT_EQ(game.finish(0), 0) << game.err();
  sd_bus_flush_close_unref(client);
}

}  // namespace
}  // namespace kelvane::test
