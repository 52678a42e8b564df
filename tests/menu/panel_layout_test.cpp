/*
 * Checks where the panel and its side list are placed for a window size, a menu corner and a
 * place, and what depends on those rectangles. `panel_layout` answers a list whose first entry is
 * the panel and whose second, when there is one, is the side list. The hit test and the figure's
 * spot are then checked against the same geometry, so a changed margin or width shows up in
 * several tests at once.
 */
#include <gtest/gtest.h>

#include <optional>
#include <variant>

#include "menu/link_summary.h"
#include "menu/panel_inputs_fixture.h"
#include "menu/panel_layout.h"
#include "menu/side_list.h"

namespace kelvane {
namespace {

using test::window;

// The menu is opened as well as placed; everything else keeps its default, so a test that needs a
// page on top sets it afterwards.
MenuState on(Place place) {
  MenuState menu;
  menu.open = true;
  menu.place = place;
  return menu;
}

// An empty `side` is an expectation too: the layout must then answer the panel's rectangle alone.
struct LayoutCase {
  const char* name;
  float w;
  float h;
  MenuCorner corner;
  Place place;
  PanelRect panel;
  std::optional<PanelRect> side;
};

TEST(PanelLayout, PanelAndSideListByWindowCornerAndPlace) {
  // The numbers share a 16 margin, an 8 gap and a top of 100. At 576 wide, 16 + 176 + 8 + 360 + 16
  // uses the width exactly, so 575 loses the side list. At 800 by 720 the height is 720 - 100 - 16
  // = 604. Sizes that would go negative stop at 0, as with a window 50 high.
  const LayoutCase cases[] = {
      {"settings beside the side list", 800, 720, MenuCorner::BottomRight, Place::Settings, {424, 100, 360, 604},
       PanelRect{240, 100, 176, 604}},
      // Without the side list the tabs head every page, which then takes the wide panel.
      {"too short for the side list", 800, 600, MenuCorner::BottomRight, Place::Settings, {16, 100, 768, 484},
       std::nullopt},
      {"575 wide never shows it", 575, 720, MenuCorner::BottomRight, Place::Settings, {16, 100, 543, 604},
       std::nullopt},
      {"576 wide may", 576, 720, MenuCorner::BottomRight, Place::Settings, {200, 100, 360, 604},
       PanelRect{16, 100, 176, 604}},
      {"under 32 wide, right", 20, 720, MenuCorner::BottomRight, Place::Settings, {4, 100, 0, 604}, std::nullopt},
      {"under 32 wide, left", 20, 720, MenuCorner::TopLeft, Place::Settings, {16, 100, 0, 604}, std::nullopt},
      {"very short", 800, 50, MenuCorner::BottomRight, Place::Settings, {16, 100, 768, 0}, std::nullopt},
      {"a grid place widens", 1200, 800, MenuCorner::BottomRight, Place::Collection, {256, 100, 928, 684},
       PanelRect{72, 100, 176, 684}},
      {"wide on the left: the side list to its right", 1000, 800, MenuCorner::BottomLeft, Place::Collection,
       {16, 100, 784, 684}, PanelRect{808, 100, 176, 684}},
      {"wide without room for the side list", 500, 400, MenuCorner::BottomRight, Place::Collection,
       {16, 100, 468, 284}, std::nullopt},
  };
  for (const LayoutCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<PanelRect> rects = panel_layout(window(c.w, c.h, c.corner), on(c.place));
    // Stops the test before the first rectangle is read from an empty list.
    ASSERT_FALSE(rects.empty());
    EXPECT_EQ(rects[0], c.panel);
    // Must be an assertion that stops the test, since the second rectangle is read right after it.
    ASSERT_EQ(rects.size(), c.side ? 2u : 1u);
    if (c.side) {
      EXPECT_EQ(rects[1], *c.side);
    }
  }
}

// In a 1200 wide window a grid place gets 928, so 360 here means that something overrode the
// place's own width.
TEST(PanelLayout, PagesOverThePlaceAndTheReportFormKeepItNarrow) {
  MenuState about = on(Place::Collection);
  about.settings_page = SettingsPage::About;
  EXPECT_EQ(panel_layout(window(1200, 800), about)[0].w, 360);
  EXPECT_EQ(panel_layout(window(1200, 800), on(Place::Collection), false)[0].w, 360);
  const LinkSummary link{LinkLevel::Watch, {{1, "agent"}}};
  PanelInputs linked = window(1200, 800);
  // The inputs keep only the address, so `link` has to outlive their use.
  linked.link = &link;
  EXPECT_EQ(panel_layout(linked, on(Place::Agents))[0].w, 360);
  MenuState lab_off = on(Place::Lab);
  EXPECT_EQ(panel_layout(window(1200, 800), lab_off)[0].w, 928) << "shown as the Aquarium, a grid place";
}

// The panel spans x 424 to 784 and y 100 to 704. Its first corner counts as inside, its far edges
// do not. The side list ends at 416, so x 420 falls in the gap and belongs to neither.
TEST(PanelLayout, PointInPanelIsHalfOpen) {
  const PanelInputs in = window(800, 720);
  const MenuState menu = on(Place::Settings);
  EXPECT_TRUE(point_in_panel(in, menu, {424, 100}));
  EXPECT_FALSE(point_in_panel(in, menu, {784, 300}));
  EXPECT_FALSE(point_in_panel(in, menu, {500, 704}));
  EXPECT_TRUE(point_in_panel(in, menu, {240, 300}));
  EXPECT_FALSE(point_in_panel(in, menu, {420, 300}));
}

TEST(PanelLayout, FigureSpotTakesTheWiderFreeStretch) {
  // 44% free on the left of a right-corner panel and its side list: the heart is centred there.
  MenuState menu = on(Place::Settings);
  // The free stretch is 1000 - 16 - 360 - 8 - 176 = 440, so the centre is at 220, and 360 is half
  // the window's height.
  FigureRequest left = figure_spot_beside_panel(ShowFigureKind::Heart, 0, window(1000, 720), menu);
  const auto* at = std::get_if<FigureAnchorPoint>(&left.anchor);
  ASSERT_NE(at, nullptr);
  EXPECT_FLOAT_EQ(at->x, 440.0f / 2.0f);
  EXPECT_FLOAT_EQ(at->y, 360.0f);
  // Only a quarter free: centred in the window.
  FigureRequest middle = figure_spot_beside_panel(ShowFigureKind::Heart, 0, window(500, 300), menu);
  // The pointer must be fetched again: the earlier one looks into `left`, not into this second
  // request.
  at = std::get_if<FigureAnchorPoint>(&middle.anchor);
  ASSERT_NE(at, nullptr);
  EXPECT_FLOAT_EQ(at->x, 250.0f);
}

}  // namespace
}  // namespace kelvane
