// Typing into the settings search in the real window under Xvfb: "hello" typed there makes the
// school spell HELLO across the tank (as the game's agent link reports the fish), Escape first
// empties the search, showing the category's rows again, and the next Escape closes the menu.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "window/link_eyes.h"
#include "window/menu_walk.h"

namespace kelvane::test {
namespace {

// Whether the school stands in a word across the middle of the 800 x 1000 tank: nearly every fish
// in a band around the middle, reaching across most of the width.
bool spells_across_the_middle(const std::vector<SeenFish>& fish) {
  int school = 0, in_band = 0;
  float left = 800.0f, right = 0.0f;
  for (const SeenFish& f : fish) {
    if (f.kind != "school") continue;
    ++school;
    if (f.y > 370.0f && f.y < 630.0f) {
      ++in_band;
      left = std::min(left, f.x);
      right = std::max(right, f.x);
    }
  }
  return school >= 20 && in_band * 10 >= school * 9 && right - left > 500.0f;
}

TEST(TypedSearchWindow, HelloTypedInTheSearchSpellsItAndEscapeEmptiesTheSearchThenClosesTheMenu) {
  MenuWalk run(std::string("menu_tab=settings\nsettings_tab=focus\ntips=off\n") + link_settings,
               {"--demo", "20", "--panel", "--admin"}, {link_passcode});
  ASSERT_TRUE(run.ready()) << run.err();
  ASSERT_TRUE(run.panel_becomes(true)) << run.err();
  LinkEyes eyes(run.state.path());
  ASSERT_TRUE(eyes.ok()) << run.err();
  run.move(100, 900);
  const ScreenRect page = run.rect(440, 230, 330, 330);
  const Screen rows = run.settled(page);

  run.type("hello");
  EXPECT_TRUE(comes_within([&] { return spells_across_the_middle(eyes.fish().value_or(std::vector<SeenFish>{})); },
                           std::chrono::seconds(60), std::chrono::milliseconds(250)))
      << "the school did not spell the word";
  EXPECT_GT(lit_changed(rows, run.shot(), page), 0.01) << "the search shows the Focus rows";

  run.key("Escape");
  EXPECT_TRUE(comes_within([&] { return lit_changed(rows, run.shot(), page) < 0.002; }))
      << "Escape did not empty the search";
  EXPECT_TRUE(run.game->running());
  EXPECT_FALSE(has_event(record_lines(run.state.path()), "panel", "open", false)) << "the first Escape closed the menu";
  run.key("Escape");
  EXPECT_TRUE(run.panel_becomes(false)) << "the second Escape did not close the menu";
  EXPECT_EQ(run.game->finish(), 0) << run.err();
}

}  // namespace
}  // namespace kelvane::test
