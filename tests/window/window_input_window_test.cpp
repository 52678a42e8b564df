// The window's input in the real window: keys, a click and the wheel sent by xdotool on the test's
// own X display, read back from the game's terminal lines and its session record.
#include <fstream>
#include <thread>

#include <gtest/gtest.h>

#include "x_display.h"
#include "window/settings_playtest.h"

namespace kelvane::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Escape unwinds what is open (the menu, Zazirav's line, a glanced fish) and then ends the game:
// pressed until the game has ended (presses after the end reach nothing).
void escape_until_the_end(const XDisplay& display, const GameRun& game) {
  comes_within([&] {
    display.tool({"xdotool", "key", "Escape"});
    return comes_within([&] { return !game.running(); }, 2s);
  });
}

// Slow motion off and on again with its lines, a click on open water, "a" opening the menu, the wheel over it,
// Escape closing it and then ending the game with exit 0; the session record holds each.
TEST(WindowInput, KeysAClickAndTheWheelReachTheGameAndItsRecord) {
  PlainGame run;
  ASSERT_TRUE(run.display.ok());
  ASSERT_TRUE(run.id) << run.game->err();
  const XDisplay& display = run.display;
  GameRun& game = *run.game;
  const std::string& id = *run.id;
  const fs::path& data = run.data;
  // Without a window manager the keyboard follows the pointer: rest it on the open water.
  display.tool({"xdotool", "mousemove", "--window", id, "400", "380"});
  display.tool({"xdotool", "windowfocus", "--sync", id});
  ASSERT_TRUE(record_comes(data, "focus", "on", true)) << game.err();
  // Slow-motion focus starts on (a visitor is caught by following it): the first "m" turns it off.
  display.tool({"xdotool", "key", "m"});
  ASSERT_TRUE(err_comes(game, "kelvane: slow motion off · m to start")) << game.err();
  display.tool({"xdotool", "key", "m"});
  ASSERT_TRUE(err_comes(game, "kelvane: slow motion on · m to stop")) << game.err();
  EXPECT_LT(game.err().find("slow motion off"), game.err().find("slow motion on")) << game.err();
  display.tool({"xdotool", "click", "1"});
  display.tool({"xdotool", "key", "a"});
  ASSERT_TRUE(record_comes(data, "panel", "open", true)) << game.err();
  // The game takes its events in the order they were sent: the wheel reaches the open menu first.
  display.tool({"xdotool", "click", "5"});  // the wheel down over the open menu
  display.tool({"xdotool", "key", "Escape"});
  ASSERT_TRUE(record_comes(data, "key", "key", "escape")) << game.err();
  EXPECT_TRUE(game.running()) << "the first Escape closes the menu only";
  escape_until_the_end(display, game);
  EXPECT_EQ(game.finish(0), 0) << game.err();

  const auto lines = record_lines(data);
  ASSERT_FALSE(lines.empty()) << game.err();
  for (const char* word : {"slow_motion", "panel", "escape"}) EXPECT_TRUE(has_event(lines, "key", "key", word)) << word;
  EXPECT_TRUE(has_event(lines, "panel", "open", true));
  EXPECT_TRUE(has_event(lines, "click", "did", "nothing"));
  EXPECT_TRUE(has_event(lines, "focus", "on", true));
  EXPECT_EQ(lines.back().value("k", ""), "end");
}

// A click on the menu button in its bottom-right corner opens the panel; Escape then closes it and
// a second ends the game.
TEST(WindowInput, AClickOnTheCogOpensThePanel) {
  PlainGame run;
  ASSERT_TRUE(run.display.ok());
  ASSERT_TRUE(run.id) << run.game->err();
  const XDisplay& display = run.display;
  GameRun& game = *run.game;
  const std::string& id = *run.id;
  const fs::path& data = run.data;
  // The 48-point button sits 16 points in from the corner of the 800 by 600 tank.
  display.tool({"xdotool", "mousemove", "--window", id, "760", "560"});
  // The button shows once a frame has seen the pointer near it; a click before then lands on the
  // open water, so click until the panel opens.
  EXPECT_TRUE(comes_within([&] {
    display.tool({"xdotool", "click", "1"});
    return record_comes(data, "panel", "open", true, 1, 2s);
  })) << game.err();
  escape_until_the_end(display, game);
  EXPECT_EQ(game.finish(0), 0) << game.err();

  const auto lines = record_lines(data);
  EXPECT_TRUE(has_event(lines, "panel", "open", true)) << game.err();
  EXPECT_FALSE(has_event(lines, "key", "key", "panel"));
  EXPECT_TRUE(has_event(lines, "click", "x", 760));
}

}  // namespace
}  // namespace kelvane::test
