// The game's tray icon on a private session bus with no tray host: the line that says so, the menu
// still on the bus, and its items carried out by the running game.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "platform/private_bus.h"
#include "temp_folder.h"
#include "window/x_display.h"

// It brings Xlib, whose macros would clash with the game's names: it comes last.
#include "window/beneath_window.h"

namespace kelvane::test {
namespace {

// The bus name of the game's one tray icon once it has registered, or nothing.
std::string tray_service(sd_bus* client) {
  std::string service;
  (void)eventually([&] {
    const std::vector<std::string> names = names_with(client, "org.kde.StatusNotifierItem-");
    if (names.size() == 1) service = names[0];
    return names.size() == 1;
  });
  return service;
}

std::optional<MenuRow> row_labelled(const std::vector<MenuRow>& rows, const std::string& label) {
  for (const MenuRow& row : rows)
    if (row.label == label) return row;
  return std::nullopt;
}

TEST(TrayIcon, TheGamesMenuWorksOnABusWithoutATrayHost) {
  XDisplay display(false);
  ASSERT_TRUE(display.ok());
  PrivateBus bus;
  ASSERT_TRUE(bus.ok());
  TempFolder home;
  GameRun game(display, {}, home.path(), {"DBUS_SESSION_BUS_ADDRESS=" + bus.address()});
  ASSERT_TRUE(display.wait_for_window()) << game.err();

  sd_bus* client = bus.connect();
  ASSERT_NE(client, nullptr);
  const std::string service = tray_service(client);
  ASSERT_FALSE(service.empty()) << game.err();
  EXPECT_TRUE(eventually([&] { return game.err().find("kelvane: no tray icon: ") != std::string::npos; }))
      << game.err();

  std::vector<MenuRow> rows = menu_layout(client, service);
  ASSERT_EQ(std::count_if(rows.begin(), rows.end(), [](const MenuRow& r) { return r.type != "separator"; }), 13);
  for (const char* label : {"Stop timer", "Focus 25 min", "Exit Kelvane"})
    ASSERT_TRUE(row_labelled(rows, label)) << label;
  EXPECT_FALSE(row_labelled(rows, "Stop timer")->enabled);
  // The first run's click-through holds the back keys: its mark follows.
  auto shown = [&](const std::string& label, const std::function<bool(const MenuRow&)>& test) {
    const std::optional<MenuRow> row = row_labelled(menu_layout(client, service), label);
    return row && test(*row);
  };
  EXPECT_TRUE(eventually(
      [&] { return shown("Click through to apps", [](const MenuRow& r) { return r.toggle_state == 1; }); }))
      << game.err();

  ASSERT_TRUE(click_menu(client, service, row_labelled(rows, "Focus 25 min")->id));
  EXPECT_TRUE(eventually([&] { return shown("Stop timer", [](const MenuRow& r) { return r.enabled; }); }))
      << game.err();
  ASSERT_TRUE(click_menu(client, service, row_labelled(rows, "Stop timer")->id));
  EXPECT_TRUE(eventually([&] { return shown("Stop timer", [](const MenuRow& r) { return !r.enabled; }); }))
      << game.err();

  // A switch turned from the menu: its mark follows the window.
  const std::optional<MenuRow> above = row_labelled(menu_layout(client, service), "Always on top");
  ASSERT_TRUE(above);
  const int turned = above->toggle_state == 1 ? 0 : 1;
  ASSERT_TRUE(click_menu(client, service, above->id));
  EXPECT_TRUE(eventually(
      [&] { return shown("Always on top", [&](const MenuRow& r) { return r.toggle_state == turned; }); }))
      << game.err();

  ASSERT_TRUE(click_menu(client, service, row_labelled(rows, "Exit Kelvane")->id));
  // Signal 0 only asks after the process: the game ends of itself.
  EXPECT_EQ(game.finish(0), 0) << game.err();
  const std::string err = game.err();
  std::size_t lines = 0;
  for (std::size_t at = err.find("no tray icon"); at != std::string::npos; at = err.find("no tray icon", at + 1))
    ++lines;
  EXPECT_EQ(lines, 1u) << err;
  EXPECT_NE(err.find("kelvane: no tray icon: no tray host on the session bus ("), std::string::npos) << err;
  sd_bus_flush_close_unref(client);
}

// Locked in by Ctrl+Alt+L, the tank comes back with the tray's Open and draws again at once rather
// than when the lock-in would have run out.
TEST(TrayIcon, OpenDuringALockInEndsItAndTheFramesResume) {
  XDisplay display(false);
  ASSERT_TRUE(display.ok());
  PrivateBus bus;
  ASSERT_TRUE(bus.ok());
  Beneath beneath(display);
  ASSERT_NE(beneath.display, nullptr);
  beneath.focus();
  TempFolder home;
  GameRun game(display, {"--size", "800x600", "--demo", "20"}, home.path(),
               {"DBUS_SESSION_BUS_ADDRESS=" + bus.address()});
  const auto id = display.wait_for_window();
  ASSERT_TRUE(id) << game.err();
  beneath.focus();
  sd_bus* client = bus.connect();
  ASSERT_NE(client, nullptr);
  const std::string service = tray_service(client);
  ASSERT_FALSE(service.empty()) << game.err();
  const std::optional<MenuRow> open = row_labelled(menu_layout(client, service), "Open Kelvane menu");
  ASSERT_TRUE(open);
  const ScreenArea area = window_area(beneath.display, *id);
  ASSERT_GT(area.width, 0u);

  ASSERT_TRUE(keys_asked_for(game)) << game.err();
  ASSERT_TRUE(chord_becomes(beneath.display, letter_l_key, ControlMask | Mod1Mask, false)) << game.err();
  (void)display.tool({"xdotool", "key", "ctrl+alt+l"});
  ASSERT_TRUE(eventually([&] { return display.tool({"xdotool", "search", "--onlyvisible", "--name", "^Kelvane$"}).empty(); }))
      << game.err();
  ASSERT_TRUE(click_menu(client, service, open->id));
  ASSERT_TRUE(display.wait_for_window(std::chrono::seconds(20))) << game.err();
  EXPECT_TRUE(screen_moves(beneath.display, area)) << "the tank shows but draws nothing\n" << game.err();
  EXPECT_EQ(game.finish(SIGTERM), 0) << game.err();
  sd_bus_flush_close_unref(client);
}

}  // namespace
}  // namespace kelvane::test
