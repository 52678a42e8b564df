// Advanced's way out to the About, Credits and Prestige pages in the real window, played with
// clicks: "about Kelvane" opens About, its credits link the Credits, whose pages turn and whose back
// title leads back to About, and "ask Zazirav" brings his tour; a player with a catch finds the
// start-over on Advanced, and the Prestige page's "confirm" begins again at once; and "reset all"
// asks on a card, where "no" keeps the settings and "yes" resets them.
#include <gtest/gtest.h>

#include "settings/settings.h"
#include "window/page_walk.h"

namespace kelvane::test {
namespace {

// The 1100 x 700 window keeps the side list beside a panel from x 724; its page content runs from
// x 748 to 1060 under a fixed head.
constexpr int rest_x = 1070;
constexpr int rest_y = 110;
// The caption bar's empty middle: no bubble of Zazirav's opens over it.
constexpr int caption_x = 500;
constexpr int caption_y = 20;
// Advanced without a start-over: "reset all", then "about Kelvane" under the about heading.
constexpr int reset_all_x = 996;
constexpr int reset_all_y = 300;
constexpr int about_x = 800;
constexpr int about_y = 432;
// About: "ask Zazirav" and the credits link; the sub-pages' back title.
constexpr int ask_x = 995;
constexpr int ask_y = 328;
constexpr int credits_x = 800;
constexpr int credits_y = 400;
constexpr int back_title_x = 790;
constexpr int back_title_y = 145;
// The page turner at the foot of the body: its back and forward arrows.
constexpr int turn_back_x = 942;
constexpr int turn_next_x = 1037;
constexpr int turn_y = 636;
constexpr Box head{748, 128, 312, 36};
constexpr Box body{748, 180, 312, 420};
constexpr Box turner{916, 616, 144, 40};
// "reset all"'s card opens left of the button; its "no" and "yes".
constexpr int no_x = 846;
constexpr int yes_x = 914;
constexpr int answer_y = 354;
constexpr Box card{604, 214, 360, 172};
// With a start-over offered it heads the page: "start over", and then the Prestige page's "confirm".
constexpr int start_over_x = 996;
constexpr int start_over_y = 300;
constexpr int confirm_x = 996;
constexpr int confirm_y = 504;

Settings on_advanced() {
  Settings s;
  s.tips = Tips::Off;
  s.menu_tab = Place::Settings;
  s.settings_tab = Category::Advanced;
  return s;
}

bool panel_drawn(const Picture& p) { return box_lit(p, {748, 120, 312, 120}) > 300; }

TEST(AboutPagesWindow, AboutLeadsToCreditsThatTurnAndBackAndAskZaziravBringsHisTour) {
  PageWalk walk(on_advanced(), 1100, 700);
  ASSERT_TRUE(walk.ready());
  const std::optional<Picture> advanced = walk.shot_when(panel_drawn, "about-0-advanced");
  ASSERT_TRUE(advanced);

  ASSERT_TRUE(walk.click(about_x, about_y, rest_x, rest_y));
  const std::optional<Picture> about = walk.shot_when(
      [&](const Picture& p) { return box_difference(p, *advanced, head) > 4.0; }, "about-1-about");
  ASSERT_TRUE(about) << "\"about Kelvane\" did not open About";

  ASSERT_TRUE(walk.click(credits_x, credits_y, rest_x, rest_y));
  const std::optional<Picture> first = walk.shot_when(
      [&](const Picture& p) { return box_difference(p, *about, body) > 4.0 && box_lit(p, turner) > 40; },
      "about-2-credits");
  ASSERT_TRUE(first) << "the credits link opened no Credits cut into pages";

  ASSERT_TRUE(walk.click(turn_next_x, turn_y, rest_x, rest_y));
  const std::optional<Picture> second = walk.shot_when(
      [&](const Picture& p) { return box_difference(p, *first, body) > 4.0; }, "about-3-credits-2");
  ASSERT_TRUE(second) << "the turner's › showed no second page";
  ASSERT_TRUE(walk.click(turn_back_x, turn_y, rest_x, rest_y));
  EXPECT_TRUE(walk.shot_when([&](const Picture& p) { return box_difference(p, *first, body) < 1.5; },
                             "about-4-credits-1"))
      << "the turner's ‹ did not go back to the first page";

  ASSERT_TRUE(walk.click(back_title_x, back_title_y, rest_x, rest_y));
  EXPECT_TRUE(walk.shot_when([&](const Picture& p) { return box_difference(p, *about, body) < 1.5; },
                             "about-5-back-to-about"))
      << "Credits' back title did not lead back to About";

  // Zazirav's tour opens over the page, a card of his beside him. It may open anywhere below the
  // caption bar, so the pointer rests on the bar: on a bubble's button it would press it after a
  // while (his close, with him by the panel's right edge). The card is known by its words: its
  // lit text changes about 0.75% of the window's pixels, the fish swimming meanwhile at most 0.05%.
  // Its dark glass changes the window's colours by only about 3 levels on average, as much as the
  // tank behind it happens to differ, so the colours alone would miss some tours.
  const Picture before = walk.shot();
  ASSERT_TRUE(walk.click(ask_x, ask_y, caption_x, caption_y));
  EXPECT_TRUE(walk.shot_when([&](const Picture& p) { return lit_difference(p, before, {0, 40, 1100, 660}) > 0.003; },
                             "about-6-tour"))
      << "\"ask Zazirav\" brought no tour";
}

TEST(AboutPagesWindow, APlayerWithACatchBeginsAgainFromThePrestigePage) {
  PageWalk walk(on_advanced(), 1100, 700, {{"collection", "quorl collection 2\ncaught clownfish 3 1700000000\n"}});
  ASSERT_TRUE(walk.ready());
  const std::optional<Picture> advanced = walk.shot_when(panel_drawn, "prestige-0-advanced");
  ASSERT_TRUE(advanced);

  ASSERT_TRUE(walk.click(start_over_x, start_over_y, rest_x, rest_y));
  ASSERT_TRUE(walk.shot_when([&](const Picture& p) { return box_difference(p, *advanced, head) > 4.0; },
                             "prestige-1-page"))
      << "Advanced offers no start-over to a player with a catch";
  ASSERT_TRUE(walk.click(confirm_x, confirm_y, rest_x, rest_y));
  EXPECT_TRUE(walk.file_when("prestige", [](const std::string& p) { return p.find("count 1\n") != std::string::npos; }))
      << "\"confirm\" wrote no prestige record";
  EXPECT_TRUE(walk.file_when("collection", [](const std::string& c) {
    return !c.empty() && c.find("caught ") == std::string::npos;
  })) << "the collection did not start over";
  EXPECT_NE(file_bytes(walk.state.path() / "collection.before-prestige-1").find("caught clownfish 3"), std::string::npos);
  EXPECT_TRUE(record_comes(walk.state.path(), "click", "did", "prestige"));
}

TEST(AboutPagesWindow, ResetAllAsksOnACardWhereNoKeepsAndYesResets) {
  Settings settings = on_advanced();
  settings.cog_opacity = 75;
  PageWalk walk(settings, 1100, 700);
  ASSERT_TRUE(walk.ready());
  const std::optional<Picture> advanced = walk.shot_when(panel_drawn, "reset-0-advanced");
  ASSERT_TRUE(advanced);

  // The pointer stays on "reset all" after the click: leaving the card's area would dismiss the card.
  const auto ask = [&](const std::string& name) {
    return walk.click(reset_all_x, reset_all_y, reset_all_x, reset_all_y) &&
           walk.shot_when([&](const Picture& p) { return box_difference(p, *advanced, card) > 4.0; }, name);
  };
  ASSERT_TRUE(ask("reset-1-card")) << "\"reset all\" asked on no card";
  ASSERT_TRUE(walk.click(no_x, answer_y, rest_x, rest_y));
  EXPECT_TRUE(walk.shot_when([&](const Picture& p) { return box_difference(p, *advanced, card) < 2.0; }, "reset-2-no"))
      << "\"no\" left the card";
  EXPECT_EQ(walk.saved().cog_opacity, 75) << "\"no\" reset the settings";

  ASSERT_TRUE(ask("reset-3-card-again")) << "\"reset all\" asked on no card the second time";
  ASSERT_TRUE(walk.click(yes_x, answer_y, rest_x, rest_y));
  // "yes" set every setting back: Zazirav's tips are unasked again, so his offer may come over the page.
  EXPECT_TRUE(walk.saved_when([](const Settings& s) { return s.cog_opacity == 40; })) << "\"yes\" reset nothing";
  walk.shot("reset-4-yes");
}

}  // namespace
}  // namespace kelvane::test
