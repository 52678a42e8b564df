// The menu walked from the keyboard and with the pointer in the real window under Xvfb: Tab moves
// the focus ring and Enter presses what it is on, a reset asked from the keyboard waits for its
// answer wherever the pointer goes, the lock-in length steps along its list, the back arrow returns
// to the page before, and Escape unwinds the menu one step at a time until the game closes.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "window/menu_walk.h"

namespace kelvane::test {
namespace {

// Window points of the 800 x 1000 tank's Settings panel: the back arrow over the panel, the Focus
// page's "reset" and the lock-in length's Next arrow, the card a reset asks from, and open water.
constexpr int back_x = 424, back_y = 68;
constexpr int lock_in_next_x = 737, lock_in_next_y = 516;
constexpr int water_x = 100, water_y = 900;

// The keyboard focus starts in the panel: the side list's twelve places and categories, then the
// page's controls, the reset first.
constexpr int tabs_to_focus_pill = 9;
constexpr int tabs_to_reset = 13;

TEST(MenuWalkWindow, TheKeyboardWalksTheMenuAResetWaitsForItsAnswerAndEscapeUnwindsItAll) {
  MenuWalk run("menu_tab=settings\nsettings_tab=appearance\ntips=off\n", {"--demo", "0", "--panel"});
  ASSERT_TRUE(run.ready()) << run.err();
  ASSERT_TRUE(run.panel_becomes(true)) << run.err();
  run.move(water_x, water_y);

  // Tab to the Focus category and Enter opens it; the page the menu shows is saved.
  for (int i = 0; i < tabs_to_focus_pill; ++i) run.key("Tab");
  run.key("Return");
  ASSERT_TRUE(run.saved("settings_tab=focus")) << run.settings_text();

  // The lock-in length steps from 25 to the next of 15, 25, 45 and 60 minutes.
  ASSERT_TRUE(run.click_then_rest(lock_in_next_x, lock_in_next_y, water_x, water_y));
  ASSERT_TRUE(run.saved("lock_in_minutes=45")) << run.settings_text();

  // Enter on the reset asks first; the question stays while the pointer is elsewhere, Tab goes
  // from its "no" to its "yes" and Enter carries the reset out.
  const ScreenRect card = run.rect(330, 70, 360, 140);
  const Screen before = run.settled(card);
  for (int i = 0; i < tabs_to_reset; ++i) run.key("Tab");
  run.key("Return");
  ASSERT_TRUE(run.changes_from(before, card, 0.02)) << "Enter on the reset asked nothing";
  run.move(water_x + 40, water_y - 40);
  run.move(water_x, water_y);
  EXPECT_GT(lit_changed(before, run.settled(card), card), 0.02) << "the question went when the pointer moved";
  EXPECT_TRUE(run.saved("lock_in_minutes=45", std::chrono::seconds(1)));
  run.key("Tab");
  run.key("Return");
  EXPECT_TRUE(run.saved("lock_in_minutes=25")) << run.settings_text();

  // The back arrow returns to the category before.
  ASSERT_TRUE(run.click_then_rest(back_x, back_y, water_x, water_y));
  EXPECT_TRUE(run.saved("settings_tab=appearance")) << run.settings_text();

  // Escape closes the menu; with nothing left to unwind the next one closes the game.
  run.key("Escape");
  EXPECT_TRUE(run.panel_becomes(false)) << run.err();
  EXPECT_TRUE(run.game->running());
  run.key("Escape");
  EXPECT_TRUE(comes_within([&] { return !run.game->running(); })) << "the last Escape did not close the game";
  EXPECT_EQ(run.game->finish(), 0) << run.err();
  EXPECT_TRUE(has_event(record_lines(run.state.path()), "end", "reason", "quit"));
}

}  // namespace
}  // namespace kelvane::test
