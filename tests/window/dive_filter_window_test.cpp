// The Collection's dive view and its filter sheet, played in the real window with clicks, keys and
// the wheel sent by xdotool: the search box narrows the chart to what the typed name finds, a
// rarity switch takes its species out and "all" brings them back, a depth row scrolls the chart to
// its band, "caught only" hides what was never caught, the sort stepper saves a new order, and the
// NEW FISH strip opens a fish card whose arrows step into the chart's order even when the filters
// leave that species out. What the game shows is read from the screen, what it did from its
// session record and its saved settings.
#include <gtest/gtest.h>

#include "window/collection_walk.h"

namespace kelvane::test {
namespace {

Collection dived_collection() {
  Collection c;
  c.caught = {{"kingfish", 1'700'000'000, 3},     {"blue-tang", 1'700'100'000, 2},
              {"blue-tang--alb", 1'700'200'000, 1}, {"clownfish", 1'700'300'000, 5},
              {"lionfish", 1'700'400'000, 1},     {"whale-shark", 1'700'500'000, 1}};
  c.seen = {{"sergeant-major", 4}, {"coral-trout", 2}};
  return c;
}

// In the 1100 x 700 window the filter sheet stands at the left of the page, the chart right of it.
constexpr int search_x = 350;
constexpr int search_y = 250;
constexpr int common_x = 300;
constexpr int common_y = 340;
constexpr int all_x = 472;
constexpr int all_y = 300;
constexpr int shallows_x = 285;
constexpr int shallows_y = 650;
// The sheet wheeled to its end: the "caught only" switch and the sort stepper's forward arrow.
constexpr int sheet_x = 350;
constexpr int sheet_y = 600;
constexpr int caught_only_x = 453;
constexpr int caught_only_y = 408;
constexpr int sort_next_x = 381;
constexpr int sort_next_y = 603;
// The NEW FISH strip: whale shark, lionfish, clownfish, newest first.
constexpr int strip_clownfish_x = 736;
constexpr int strip_y = 264;
// The card's › button.
constexpr int card_next_x = 955;
constexpr int card_next_y = 276;

// The filter sheet wheeled to an end (button 5 down, 4 up): the screen once the sheet has moved
// and stands still again; none when it never moved.
std::optional<Screen> wheel_sheet(CollectionWalk& run, int button) {
  const ScreenRect sheet = run.rect(216, 230, 260, 460);
  const Screen before = run.shot();
  run.display.tool({"xdotool", "mousemove", "--window", *run.id, std::to_string(sheet_x), std::to_string(sheet_y)});
  for (int i = 0; i < 20; ++i) run.display.tool({"xdotool", "click", std::to_string(button)});
  if (!run.shot_when([&](const Screen& s) { return changed_share(s, before, sheet) > 0.1; })) return std::nullopt;
  return run.settled(sheet);
}

TEST(DiveFilterWindow, TheFilterSheetNarrowsScrollsAndSortsTheDiveAndItsStripOpensCards) {
  Settings settings;
  settings.tips = Tips::Off;
  settings.zazirav_away = true;
  settings.menu_tab = Place::Collection;
  settings.collection_tab = PlaceTab::Dive;
  CollectionWalk run(settings, dived_collection());
  ASSERT_TRUE(run.ready()) << run.err();
  // The chart below its NEW FISH strip, and its lower half, where the first band's second row stands.
  const ScreenRect chart = run.rect(488, 290, 570, 370);
  const ScreenRect chart_low = run.rect(488, 500, 570, 160);
  const ScreenRect name_line = run.rect(396, 250, 480, 48);
  std::optional<Screen> full = run.shot_when([&](const Screen& s) { return lit_pixels(s, chart) > 2000; });
  if (full) full = run.settled(chart);
  run.keep("dive-0");
  ASSERT_TRUE(full) << "the dive view never showed its chart\n" << run.err();

  // "clown" typed into the search box leaves one cell: the chart's lower half empties. Rubbed out,
  // the chart is whole again.
  EXPECT_EQ(run.click(search_x, search_y), "other");
  run.display.tool({"xdotool", "type", "--window", *run.id, "--delay", "150", "clown"});
  EXPECT_TRUE(run.shot_when([&](const Screen& s) { return lit_pixels(s, chart_low) < 50; }))
      << "the search left the chart as it was";
  run.keep("dive-1-clown");
  run.display.tool({"xdotool", "key", "--window", *run.id, "--delay", "150", "BackSpace", "BackSpace", "BackSpace",
                    "BackSpace", "BackSpace"});
  EXPECT_TRUE(run.shot_when([&](const Screen& s) { return lit_pixels(s, chart_low) > 500; }))
      << "rubbing the search out did not bring the chart back";

  // The common switch takes the commons out of the chart; "all" brings them back.
  const std::optional<Screen> settled_before_common = run.settled(chart);
  ASSERT_TRUE(settled_before_common) << "the chart never stood still";
  const Screen before_common = *settled_before_common;
  EXPECT_EQ(run.click(common_x, common_y), "other");
  const std::optional<Screen> no_commons = run.changed_from(before_common, chart, 0.03);
  EXPECT_TRUE(no_commons) << "switching common off left the chart as it was";
  run.keep("dive-2-no-commons");
  EXPECT_EQ(run.click(all_x, all_y), "other");
  EXPECT_TRUE(run.shot_when([&](const Screen& s) { return changed_share(s, before_common, chart) < 0.02; }))
      << "\"all\" did not bring the commons back";

  // The shallows row scrolls the chart down to its band.
  const std::optional<Screen> settled_top = run.settled(chart);
  ASSERT_TRUE(settled_top) << "the chart never stood still";
  const Screen top = *settled_top;
  EXPECT_EQ(run.click(shallows_x, shallows_y), "other");
  EXPECT_TRUE(run.changed_from(top, chart, 0.1)) << "the shallows row did not scroll the chart";
  run.keep("dive-3-shallows");

  // The sheet wheeled to its end: "caught only" hides the species never caught, and the sort
  // stepper saves "most owned".
  const std::optional<Screen> wheeled = wheel_sheet(run, 5);
  ASSERT_TRUE(wheeled) << "the wheel did not move the filter sheet";
  EXPECT_EQ(run.click(caught_only_x, caught_only_y), "other");
  EXPECT_TRUE(run.changed_from(*wheeled, chart, 0.1)) << "\"caught only\" left the chart as it was";
  run.keep("dive-4-caught-only");
  EXPECT_EQ(run.click(sort_next_x, sort_next_y), "other");
  EXPECT_TRUE(run.saved_when([](const Settings& s) { return s.collection_sort == CollectionSort::MostOwned; }))
      << "the sort stepper saved no new order";

  // Wheeled back up, "shark" typed into the search box leaves the whale shark alone in the chart;
  // the strip's clownfish still opens its card, and its › steps into the chart's order.
  ASSERT_TRUE(wheel_sheet(run, 4)) << "the wheel did not move the filter sheet back";
  EXPECT_EQ(run.click(search_x, search_y), "other");
  run.display.tool({"xdotool", "type", "--window", *run.id, "--delay", "150", "shark"});
  const ScreenRect search_box = run.rect(232, 232, 240, 40);
  const ScreenRect chart_top = run.rect(488, 290, 570, 200);
  // The whale shark's cell alone: where a second cell would stand (as it does while "sh" also
  // finds the clownfish and the lionfish) the band is bare.
  const ScreenRect second_cell = run.rect(738, 348, 80, 80);
  ASSERT_TRUE(run.shot_when([&](const Screen& s) {
    return lit_pixels(s, chart_low) < 50 && lit_pixels(s, chart_top) > 300 && lit_pixels(s, search_box) > 60 &&
           lit_pixels(s, second_cell) < 10;
  })) << "the search for sharks left the chart as it was";
  const std::optional<Screen> sharks = run.settled(chart);
  ASSERT_TRUE(sharks);
  EXPECT_EQ(run.click(strip_clownfish_x, strip_y), "other");
  const std::optional<Screen> clownfish = run.changed_from(*sharks, chart, 0.1);
  run.keep("dive-5-clownfish-card");
  ASSERT_TRUE(clownfish) << "the strip's clownfish opened no card";
  EXPECT_EQ(run.click(card_next_x, card_next_y), "other");
  EXPECT_TRUE(run.changed_from(*clownfish, name_line, 0.05)) << "› on a card the filters leave out stepped nowhere";
  run.keep("dive-6-next");
}

}  // namespace
}  // namespace kelvane::test
