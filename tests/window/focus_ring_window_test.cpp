// The keyboard's focus ring in the real window: Tab's first stop is the open panel's first control
// (not a caption bar button, where Enter would maximise the window), and a confirmation opened by
// Enter shows the ring on its "no", which Tab moves to its "yes": a keyboard player sees what Enter
// will do.
#include <string>

#include <gtest/gtest.h>

#include "settings/settings.h"
#include "window/page_walk.h"

namespace kelvane::test {
namespace {

// The 800 x 1000 tank keeps the side list beside Advanced's narrow panel.
constexpr int tank_w = 800;
constexpr int tank_h = 1000;
constexpr Box advanced_rows{448, 370, 312, 30};
// The side list's first entry (Aquarium) and the caption bar's buttons, each with room for a ring.
constexpr Box first_entry{244, 116, 168, 48};
constexpr Box caption_buttons{672, 0, 128, 40};
// "reset all" on the "all settings" row, with room for its ring; the confirmation card it opens
// about its middle.
constexpr Box reset_all{626, 280, 140, 40};
constexpr Box card{290, 200, 390, 200};
constexpr int rest_x = 600;
constexpr int rest_y = 900;


TEST(FocusRingWindow, TabStartsInThePanelAndAConfirmationOpenedByEnterShowsItsRing) {
  Settings s;
  s.tips = Tips::Off;
  s.menu_tab = Place::Settings;
  s.settings_tab = Category::Advanced;
  PageWalk walk(s, tank_w, tank_h);
  ASSERT_TRUE(walk.ready());
  walk.display.tool({"xdotool", "mousemove", "--window", *walk.id, std::to_string(rest_x), std::to_string(rest_y)});
  const std::optional<Picture> menu =
      walk.shot_when([](const Picture& p) { return box_lit(p, advanced_rows) > 100; }, "ring-0-menu");
  ASSERT_TRUE(menu) << "the menu never showed Advanced";

  walk.press_key("Tab");
  std::optional<Picture> tabbed = walk.shot_when(
      [&](const Picture& p) { return lit_difference(p, *menu, first_entry) > 0.02; }, "ring-1-first-tab");
  ASSERT_TRUE(tabbed) << "the first Tab put no ring on the side list's first entry";
  EXPECT_LT(lit_difference(*tabbed, *menu, caption_buttons), 0.005) << "the first Tab went to the caption bar";

  // Tab on to "reset all", a settled picture after each press (a row's help may fade in).
  bool on_reset = false;
  for (int i = 0; i < 30 && !on_reset; ++i) {
    walk.press_key("Tab");
    tabbed = walk.shot_when([](const Picture&) { return true; }, "ring-2-tab");
    ASSERT_TRUE(tabbed) << "the window never settled after a Tab";
    on_reset = lit_difference(*tabbed, *menu, reset_all) > 0.01;
  }
  ASSERT_TRUE(on_reset) << "Tab never reached \"reset all\"";

  walk.press_key("Return");
  const std::optional<Picture> asked = walk.shot_when(
      [&](const Picture& p) { return lit_difference(p, *tabbed, card) > 0.05; }, "ring-4-asked");
  ASSERT_TRUE(asked) << "Enter on \"reset all\" asked nothing";
  walk.press_key("Tab");
  const std::optional<Picture> on_yes = walk.shot_when(
      [&](const Picture& p) { return lit_difference(p, *asked, card) > 0.003; }, "ring-5-yes");
  EXPECT_TRUE(on_yes) << "no ring moved between the confirmation's \"no\" and \"yes\"";
}

}  // namespace
}  // namespace kelvane::test
