// What counts as a click, and Escape held with Shift, in the real window driven by xdotool: a press
// dragged away is no click, one that stays within a few points is a click where the button went
// down; Shift+Escape neither closes anything nor ends the game.
#include <gtest/gtest.h>

#include "window/settings_playtest.h"
#include "window/x_display.h"

namespace kelvane::test {
namespace {

using namespace std::chrono_literals;

bool click_at(const std::vector<RecordLine>& lines, int x, int y) {
  for (const auto& line : lines)
    if (line.is_object() && line.value("k", "") == "click" && line.value("x", -1) == x && line.value("y", -1) == y)
      return true;
  return false;
}

TEST(ClickRulesWindow, ADraggedPressIsNoClickAndAStillOneClicksWhereItWentDown) {
  PlainGame run;
  ASSERT_TRUE(run.display.ok());
  ASSERT_TRUE(run.id) << run.game->err();
  const XDisplay& display = run.display;
  GameRun& game = *run.game;
  const std::string& id = *run.id;
  display.tool({"xdotool", "mousemove", "--window", id, "300", "300"});
  display.tool({"xdotool", "windowfocus", "--sync", id});
  ASSERT_TRUE(record_comes(run.data, "focus", "on", true)) << game.err();

  // Ten points between press and release: no click.
  display.tool({"xdotool", "mousedown", "1", "mousemove", "--window", id, "310", "300", "mouseup", "1"});
  // Two points: a click, where the button went down.
  display.tool({"xdotool", "mousemove", "--window", id, "400", "380", "mousedown", "1", "mousemove", "--window", id,
                "402", "380", "mouseup", "1"});
  ASSERT_TRUE(comes_within([&] { return click_at(record_lines(run.data), 400, 380); })) << game.err();
  // The game takes its events in order: the dragged press came first and left nothing.
  const auto lines = record_lines(run.data);
  EXPECT_FALSE(click_at(lines, 300, 300)) << game.err();
  EXPECT_FALSE(click_at(lines, 310, 300)) << game.err();
  EXPECT_FALSE(click_at(lines, 402, 380)) << game.err();

  // Shift+Escape is not Escape: the menu key after it opens the menu in a game still running.
  display.tool({"xdotool", "key", "shift+Escape"});
  display.tool({"xdotool", "key", "a"});
  ASSERT_TRUE(record_comes(run.data, "panel", "open", true)) << game.err();
  EXPECT_TRUE(game.running());
  EXPECT_FALSE(has_event(record_lines(run.data), "key", "key", "escape")) << game.err();
  EXPECT_EQ(game.finish(SIGTERM), 0) << game.err();
}

}  // namespace
}  // namespace kelvane::test
