// The window's input in the real window: keys, a click and the wheel sent by xdotool on the test's
// own X display, read back from the game's terminal lines and its session record.
#include <fstream>
#include <thread>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "x_display.h"
#include "window/settings_playtest.h"

namespace kelvane::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Escape unwinds what is open (the menu, Zazirav's line, a glanced fish) and then ends the game;
// presses after the end reach nothing.
void escape_until_the_end(const XDisplay& display) {
  for (int i = 0; i < 4; ++i) {
    display.tool({"xdotool", "key", "Escape"});
    std::this_thread::sleep_for(400ms);
  }
}

// Waits until the game's standard error holds `text`; whether it came.
bool wait_for_line(const GameRun& game, const std::string& text, int times = 1) {
  for (int i = 0; i < 200; ++i) {
    const std::string err = game.err();
    int n = 0;
    for (std::size_t at = err.find(text); at != std::string::npos; at = err.find(text, at + 1)) ++n;
    if (n >= times) return true;
    std::this_thread::sleep_for(100ms);
  }
  return false;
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
  std::this_thread::sleep_for(500ms);
  // Slow-motion focus starts on (a visitor is caught by following it): the first "m" turns it off.
  display.tool({"xdotool", "key", "m"});
  ASSERT_TRUE(wait_for_line(game, "kelvane: slow motion off · m to start")) << game.err();
  display.tool({"xdotool", "key", "m"});
  ASSERT_TRUE(wait_for_line(game, "kelvane: slow motion on · m to stop")) << game.err();
  EXPECT_LT(game.err().find("slow motion off"), game.err().find("slow motion on")) << game.err();
  display.tool({"xdotool", "click", "1"});
  display.tool({"xdotool", "key", "a"});
  std::this_thread::sleep_for(500ms);
  display.tool({"xdotool", "click", "5"});  // the wheel down over the open menu
  std::this_thread::sleep_for(300ms);
  display.tool({"xdotool", "key", "Escape"});
  std::this_thread::sleep_for(500ms);
  EXPECT_TRUE(game.running()) << "the first Escape closes the menu only";
  escape_until_the_end(display);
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
  std::this_thread::sleep_for(700ms);
  display.tool({"xdotool", "click", "1"});
  std::this_thread::sleep_for(700ms);
  escape_until_the_end(display);
  EXPECT_EQ(game.finish(0), 0) << game.err();

  const auto lines = record_lines(data);
  EXPECT_TRUE(has_event(lines, "panel", "open", true)) << game.err();
  EXPECT_FALSE(has_event(lines, "key", "key", "panel"));
  EXPECT_TRUE(has_event(lines, "click", "x", 760));
}

}  // namespace
}  // namespace kelvane::test
