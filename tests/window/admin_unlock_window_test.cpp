// The Admin category's passcode box in the real window: typed on the keyboard, Return unlocks, and
// the agent link the settings ask for starts only then.
#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include "settings/settings.h"
#include "temp_folder.h"
#include "x_display.h"
#include "window/settings_playtest.h"

namespace kelvane::test {
namespace {

// The development build's passcode (cmake/admin.cmake), typed into the locked Admin page.
TEST(AdminUnlockWindow, ThePasscodeTypedInTheAdminPageUnlocksAndStartsTheLink) {
  Settings settings;
  settings.admin = true;
  settings.agent_link = LinkLevel::Watch;
  settings.menu_tab = Place::Settings;
  settings.settings_tab = Category::Admin;
  SettingsPlaytest run(settings);
  ASSERT_TRUE(run.display.ok());
  ASSERT_TRUE(run.id) << run.game->err();
  ASSERT_TRUE(run.panel_drawn) << run.game->err();
  GameRun& game = *run.game;
  run.display.tool({"xdotool", "mousemove", "--window", *run.id, "200", "500"});
  run.display.tool({"xdotool", "windowfocus", "--sync", *run.id});
  // Locked, the link the settings ask for does not run.
  EXPECT_EQ(game.err().find("agents can connect"), std::string::npos) << game.err();
  run.display.tool({"xdotool", "type", "--delay", "20", "kelvane-dev-admin"});
  run.display.tool({"xdotool", "key", "Return"});
  EXPECT_TRUE(err_comes(game, "kelvane: Admin unlocked for this session\n")) << game.err();
  EXPECT_TRUE(err_comes(game, "kelvane: agents can connect")) << game.err();
  EXPECT_EQ(game.finish(SIGTERM), 0) << game.err();
}

}  // namespace
}  // namespace kelvane::test
