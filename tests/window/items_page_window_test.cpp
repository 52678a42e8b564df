// The Items place in the real window, played with clicks: the worm picker lists the worms held, a
// click chooses a kind, its "use" puts a worm of it to use (the bait file keeps the session, the
// picker says "in use"), and with the menu closed the chip beside the menu button counts the
// session down.
#include <gtest/gtest.h>

#include "settings/settings.h"
#include "window/page_walk.h"

namespace kelvane::test {
namespace {

// The 1100 x 700 window keeps the side list beside the Items panel; its picker lists the kinds
// held from x 224, the chosen kind's detail pane from x 480.
constexpr int reef_entry_x = 340;
constexpr int reef_entry_y = 280;
// The Reef worm's "use", left of "use as plain" in the detail pane's button row.
constexpr int use_x = 877;
constexpr int use_y = 484;
// The panel's own glass (presses nothing), and open water once the menu is closed.
constexpr int rest_x = 1070;
constexpr int rest_y = 110;
constexpr int water_x = 600;
constexpr int water_y = 400;
// The corner button that closes the menu.
constexpr int close_x = 1060;
constexpr int close_y = 68;
// The pane's "in use" row, and the chip's place left of the menu button in the bottom right corner.
constexpr Box in_use_row{800, 424, 250, 24};
constexpr Box chip{840, 646, 190, 28};

TEST(ItemsPageWindow, AWormUsedFromThePickerRunsItsSessionAndTheChipCountsIt) {
  Settings settings;
  settings.tips = Tips::Off;
  settings.menu_tab = Place::Items;
  settings.visitors = 3;  // the first visitors have come: worms can be used
  PageWalk walk(settings, 1100, 700,
                {{"bait", "quorl bait 2\nheld plain 2\nheld reef 3\nheld glow 1\nclock 7200000\n"}});
  ASSERT_TRUE(walk.ready());
  const std::optional<Picture> plain = walk.shot_when([](const Picture& p) { return box_lit(p, {224, 190, 240, 180}) > 300; },
                                                      "items-0-plain");
  ASSERT_TRUE(plain) << "the picker never showed the worms held";

  ASSERT_TRUE(walk.click(reef_entry_x, reef_entry_y, rest_x, rest_y));
  const std::optional<Picture> reef = walk.shot_when(
      [&](const Picture& p) { return box_difference(p, *plain, {480, 190, 580, 60}) > 2.0; }, "items-1-reef");
  ASSERT_TRUE(reef) << "a click on the Reef worm did not choose it";

  ASSERT_TRUE(walk.click(use_x, use_y, rest_x, rest_y));
  EXPECT_TRUE(walk.file_when("bait", [](const std::string& bait) {
    return bait.find("session 10 ") != std::string::npos && bait.find(" reef\n") != std::string::npos &&
           bait.find("held reef 2\n") != std::string::npos;
  })) << "\"use\" put no Reef worm to use: " << file_bytes(walk.state.path() / "bait");
  EXPECT_TRUE(walk.shot_when([&](const Picture& p) { return box_difference(p, *reef, in_use_row) > 4.0; },
                             "items-2-in-use"))
      << "the pane's \"in use\" row still says none";

  // With the menu closed the chip beside the menu button says what runs.
  ASSERT_TRUE(walk.click(close_x, close_y, water_x, water_y));
  EXPECT_TRUE(walk.shot_when([&](const Picture& p) { return box_lit(p, chip) > 150; }, "items-3-chip"))
      << "no bait chip beside the menu button";
}

}  // namespace
}  // namespace kelvane::test
