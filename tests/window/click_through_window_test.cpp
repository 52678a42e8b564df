// Click-through in the real window: on the first run the back keys are registered and clicks on
// open water pass through the tank to the window beneath; once the back keys are pressed they stay
// on the tank.
#include <gtest/gtest.h>

#include "temp_folder.h"
#include "window/x_display.h"

// It brings Xlib, whose macros would clash with the game's names: it comes last.
#include "window/beneath_window.h"

namespace kelvane::test {
namespace {

using namespace std::chrono_literals;

TEST(ClickThroughWindow, AClickOnOpenWaterReachesTheWindowBeneathUntilTheBackKeys) {
  XDisplay display(true);
  ASSERT_TRUE(display.ok());
  Beneath beneath(display);
  ASSERT_NE(beneath.display, nullptr);
  TempFolder home;  // no settings: the first run, with click-through on
  GameRun game(display, {"--size", "800x600", "--demo", "20"}, home.path());
  const auto id = display.wait_for_window();
  ASSERT_TRUE(id) << game.err();
  display.tool({"xdotool", "mousemove", "--window", *id, "400", "380"});

  // The frames keep the style: a click while it passes lands beneath.
  int passed = 0;
  for (int i = 0; i < 50 && passed == 0; ++i) {
    display.tool({"xdotool", "click", "1"});
    passed = beneath.presses(200ms);
  }
  ASSERT_GT(passed, 0) << game.err();
  const auto data = home.path() / ".local/share/kelvane";
  EXPECT_FALSE(has_event(record_lines(data), "click", "did", "nothing")) << "a passed click is none of the game's";

  display.tool({"xdotool", "key", "shift+Escape"});
  std::this_thread::sleep_for(700ms);
  (void)beneath.presses(100ms);  // any late press of the loop above
  display.tool({"xdotool", "mousemove", "--window", *id, "410", "380", "click", "1"});
  EXPECT_EQ(beneath.presses(1000ms), 0) << game.err();
  EXPECT_EQ(game.finish(SIGTERM), 0) << game.err();
  EXPECT_TRUE(has_event(record_lines(data), "click", "did", "nothing")) << game.err();
}

}  // namespace
}  // namespace kelvane::test
