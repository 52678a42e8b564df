// What a player may press stays pressable and readable in the real window: Zazirav's first-run
// offer and the tour asked for from Advanced stand beside the open menu, not over its side list,
// its page or its corner buttons; with a worm in use the bait chip keeps clear of the quick fan's
// buttons; and the menu button's dot goes with the button, off the open menu's close button. Each
// is seen by taking away what might cover (Escape closes Zazirav's bubble; a run without a worm
// has no chip; the open menu hides the button) and finding what it covered bare.
#include <array>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "settings/settings.h"
#include "settings_file.h"
#include "window/menu_walk.h"
#include "window/page_walk.h"

namespace kelvane::test {
namespace {

// The 800 x 1000 tank keeps the side list beside Settings' narrow panel; the open water left of
// the side list is 240 wide.
constexpr int tank_w = 800;
constexpr int tank_h = 1000;
constexpr Box side_list{240, 100, 176, 884};
constexpr Box page{424, 100, 360, 884};
constexpr Box corner_row{400, 44, 384, 48};
constexpr Box open_water{0, 44, 236, 940};
// Advanced's "ask Zazirav", and the page's own glass below its rows, where nothing presses.
constexpr int ask_x = 696;
constexpr int ask_y = 384;
constexpr int rest_x = 600;
constexpr int rest_y = 900;


struct BubbleCase {
  const char* name;
  Tips tips;
  bool ask;  // the tour asked for with Advanced's button; else the first run's offer
};

TEST(PressableRoomWindow, ZaziravsOfferAndTourStandBesideTheOpenMenu) {
  for (const BubbleCase& c : {BubbleCase{"offer", Tips::Unasked, false}, BubbleCase{"tour", Tips::Off, true}}) {
    SCOPED_TRACE(c.name);
    Settings s;
    s.tips = c.tips;
    s.menu_tab = Place::Settings;
    s.settings_tab = Category::Advanced;
    PageWalk walk(s, tank_w, tank_h);
    ASSERT_TRUE(walk.ready());
    const std::string name = std::string("room-") + c.name;
    const std::optional<Picture> menu =
        walk.shot_when([](const Picture& p) { return box_lit(p, {448, 370, 312, 30}) > 100; }, name + "-0-menu");
    ASSERT_TRUE(menu) << "the menu never showed Advanced";
    std::optional<Picture> with = menu;
    if (c.ask) {
      ASSERT_TRUE(walk.click(ask_x, ask_y, rest_x, rest_y));
      with = walk.shot_when([&](const Picture& p) { return lit_difference(p, *menu, open_water) > 0.01; },
                            name + "-1-with");
      ASSERT_TRUE(with) << "\"ask Zazirav\" showed no tour beside the menu";
    }
    // Escape closes Zazirav's bubble first; the menu stays.
    walk.press_key("Escape");
    const std::optional<Picture> without = walk.shot_when(
        [&](const Picture& p) { return lit_difference(p, *with, {0, 0, tank_w, tank_h}) > 0.002; }, name + "-2-without");
    ASSERT_TRUE(without) << "no bubble of Zazirav's showed to close";
    EXPECT_GT(lit_difference(*with, *without, open_water), 0.003) << "the bubble stood nowhere in the open water";
    EXPECT_LT(lit_difference(*with, *without, side_list), 0.002) << "the bubble covered the side list";
    EXPECT_LT(lit_difference(*with, *without, page), 0.002) << "the bubble covered the page";
    // The corner buttons' badge and glow move on their own by a few dozen pixels; a bubble over the
    // row would change thousands.
    EXPECT_LT(lit_difference(*with, *without, corner_row), 0.05) << "the bubble covered the corner buttons";
  }
}

// The quick fan of the 800 x 600 tank's bottom right menu button, opened by the pointer on the
// button: its first button (Aquarium) stands level with the button, where the chip stands while
// the fan is closed.
constexpr int fan_tank_w = 800;
constexpr int fan_tank_h = 600;
constexpr int cog_x = 760;
constexpr int cog_y = 560;
constexpr Box fan{634, 434, 150, 150};
constexpr Box first_fan_button{634, 538, 44, 44};
constexpr Box above_fan{520, 400, 264, 32};

// The empty tank (Zazirav away, his tips answered) with the fan open: its picture once the fan has
// opened and settled.
std::optional<Picture> open_fan(bool worm_in_use, const std::string& name) {
  Settings s;
  s.tips = Tips::Off;
  s.zazirav_away = true;
  s.visitors = 3;  // the first visitors have come: worms can be used
  std::map<std::string, std::string> files;
  if (worm_in_use) files["bait"] = "quorl bait 2\nheld reef 2\nclock 7200000\nsession 10 0 reef\n";
  PageWalk walk(s, fan_tank_w, fan_tank_h, files, {"--demo", "0"});
  if (!walk.ready()) return std::nullopt;
  walk.display.tool({"xdotool", "mousemove", "--window", *walk.id, std::to_string(cog_x), std::to_string(cog_y)});
  return walk.shot_when([](const Picture& p) { return box_lit(p, fan) > 60; }, name, true, first_fan_button);
}

TEST(PressableRoomWindow, TheBaitChipKeepsClearOfTheOpenQuickFan) {
  const std::optional<Picture> plain = open_fan(false, "fan-0-no-worm");
  ASSERT_TRUE(plain) << "the pointer on the menu button opened no fan";
  const std::optional<Picture> baited = open_fan(true, "fan-1-worm-in-use");
  ASSERT_TRUE(baited) << "the pointer on the menu button opened no fan with a worm in use";
  EXPECT_LT(box_difference(*plain, *baited, first_fan_button), 2.0) << "the bait chip covered the fan's button";
  EXPECT_GT(box_lit(*baited, above_fan), 40) << "the bait chip stood nowhere past the fan";
}

// The dot at the top right of the menu button in the top left corner of the 800 x 1000 tank, where
// the open menu puts its close button; the dot's accent colour.
constexpr ScreenRect dot_box{54, 46, 8, 8};
constexpr std::array<int, 3> accent{135, 229, 209};

TEST(PressableRoomWindow, TheMenuButtonsDotGoesWithTheButtonAndLeavesTheCloseButtonBare) {
  Settings s;
  s.tips = Tips::Off;
  s.cog = MenuCorner::TopLeft;
  s.menu_tab = Place::Settings;
  s.visitors = 3;
  s.banked = {"clownfish"};  // swims in at the start: a tracked visitor
  // Only the corner pip in force: the accent dot while a tracked visitor swims.
  MenuWalk run(settings_text(s), {"--demo", "4"}, {"KELVANE_LAB=f1"});
  ASSERT_TRUE(run.ready()) << run.err();
  const ScreenRect dot = run.rect(dot_box.x, dot_box.y, dot_box.width, dot_box.height);
  const auto dot_pixels = [&](const Screen& shot) {
    return pixels_where(shot, dot, [](const std::array<unsigned char, 3>& p) {
      return std::abs(p[0] - accent[0]) + std::abs(p[1] - accent[1]) + std::abs(p[2] - accent[2]) < 60;
    });
  };
  ASSERT_TRUE(comes_within([&] { return dot_pixels(run.shot()) > 30; }))
      << "no dot on the menu button while the visitor swims";
  run.key("a");
  ASSERT_TRUE(run.panel_becomes(true)) << run.err();
  const Screen open = run.settled(run.rect(16, 100, 360, 400));
  EXPECT_LT(dot_pixels(open), 8) << "the dot sat on the close button's disc";
}

}  // namespace
}  // namespace kelvane::test
