// The Aquarium's Sets tab in the real window, played with clicks sent by xdotool: a set card's
// caught wild member opens that species' fish card, a pack member takes no press, and a set with
// nothing had has no Swim button. What the game shows is read from the screen, what it did from
// its session record.
#include <gtest/gtest.h>

#include "window/collection_walk.h"

namespace kelvane::test {
namespace {

// In the 1100 x 700 window, under the head's school card and the sets' hint, the first two set
// cards: "First catches" (tuna, snapper and mackerel from the packs, then the kingfish) and the
// Great Barrier Reef, of which nothing is had.
constexpr int cells_y = 390;
constexpr int tuna_x = 251;
constexpr int kingfish_x = 371;
constexpr int reef_swim_x = 1016;
constexpr int reef_swim_y = 467;
constexpr int close_x = 1013;
constexpr int close_y = 348;

TEST(SetCardsWindow, ACaughtMemberOpensItsCardAPackMemberAndAnUnhadSetTakeNoPress) {
  Settings settings;
  settings.tips = Tips::Off;
  settings.zazirav_away = true;
  settings.menu_tab = Place::Aquarium;
  settings.collection_tab = PlaceTab::Themes;
  Collection caught;
  caught.caught = {{"kingfish", 1'700'000'000, 2}};
  CollectionWalk run(settings, caught);
  ASSERT_TRUE(run.ready()) << run.err();
  const ScreenRect cards = run.rect(216, 300, 844, 300);
  std::optional<Screen> sets = run.shot_when([&](const Screen& s) { return lit_pixels(s, cards) > 400; });
  if (sets) sets = run.settled(cards);
  run.keep("sets-0");
  ASSERT_TRUE(sets) << "the Sets tab never showed its cards\n" << run.err();

  EXPECT_EQ(run.click(tuna_x, cells_y), "nothing") << "a pack member took the press";
  EXPECT_EQ(run.click(reef_swim_x, reef_swim_y), "nothing") << "a set with nothing had has a Swim button";
  EXPECT_EQ(run.click(kingfish_x, cells_y), "other");
  const std::optional<Screen> card = run.changed_from(*sets, cards, 0.1);
  run.keep("sets-1-kingfish-card");
  EXPECT_TRUE(card) << "the kingfish's cell opened no card";
  EXPECT_EQ(run.click(close_x, close_y), "other");
  EXPECT_TRUE(run.shot_when([&](const Screen& s) { return changed_share(s, *sets, cards) < 0.05; }))
      << "× did not give the set cards back";
}

}  // namespace
}  // namespace kelvane::test
