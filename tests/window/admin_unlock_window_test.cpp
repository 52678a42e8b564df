// The Admin category's passcode box in the real window: typed on the keyboard, Return unlocks, and
// the agent link the settings ask for starts only then.
#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include "settings/settings.h"
#include "temp_folder.h"
#include "x_display.h"

namespace kelvane::test {
namespace {

bool err_has(const GameRun& game, const std::string& text, std::chrono::seconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < end) {
    if (game.err().find(text) != std::string::npos) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return false;
}

// The development build's passcode (cmake/admin.cmake), typed into the locked Admin page.
TEST(AdminUnlockWindow, ThePasscodeTypedInTheAdminPageUnlocksAndStartsTheLink) {
  XDisplay display(false, "1280x1100x24");
  ASSERT_TRUE(display.ok());
  TempFolder home;
  TempFolder state;
  Settings settings;
  settings.admin = true;
  settings.agent_link = LinkLevel::Watch;
  settings.menu_tab = Place::Settings;
  settings.settings_tab = Category::Admin;
  write_file_bytes(state.path() / "settings", settings_text(settings));
  GameRun game(display, {"--size", "800x1000", "--demo", "20", "--panel"}, home.path(),
               {"KELVANE_PLAYTEST=1", "KELVANE_STATE=" + state.path().string()});
  const auto id = display.wait_for_window();
  ASSERT_TRUE(id) << game.err();
  std::this_thread::sleep_for(std::chrono::milliseconds(700));
  display.tool({"xdotool", "mousemove", "--window", *id, "200", "500"});
  display.tool({"xdotool", "windowfocus", "--sync", *id});
  // Locked, the link the settings ask for does not run.
  EXPECT_EQ(game.err().find("agents can connect"), std::string::npos) << game.err();
  display.tool({"xdotool", "type", "--delay", "20", "kelvane-dev-admin"});
  display.tool({"xdotool", "key", "Return"});
  EXPECT_TRUE(err_has(game, "kelvane: Admin unlocked for this session\n", std::chrono::seconds(30))) << game.err();
  EXPECT_TRUE(err_has(game, "kelvane: agents can connect", std::chrono::seconds(30))) << game.err();
  EXPECT_EQ(game.finish(SIGTERM), 0) << game.err();
}

}  // namespace
}  // namespace kelvane::test
