/*
 * Checks the collection grid at three levels: how many columns fit and how high a row is, which
 * page items the tab is made of, and what one drawn row puts in the frame. GridPage supplies a
 * collection with no catches over the built-in pool. Items name their actions by id, and the tests
 * look these up in the PageActions that was filled while the items were built.
 */
#include "menu/pages/grid_row.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "ui/canvas_fixture.h"
#include "catch/wild_pool.h"
#include "collection/collection.h"
#include "render/species_pictures.h"
#include "menu/panel_action.h"

namespace kelvane {
namespace {

using test::canvas_on;
using test::commands_of;

// A tile needs 180 points and the gap is 12, so two need 180 + 12 + 180 = 372 and 371 falls back
// to one. At 3000 points fifteen would fit, but the count stops at six.
TEST(GridColumns, HeldWithinOneAndSix) {
  struct Case {
    float width;
    std::size_t columns;
  };
  for (const Case c : {Case{180.0f, 1}, Case{372.0f, 2}, Case{371.0f, 1}, Case{1200.0f, 6}, Case{3000.0f, 6}})
    EXPECT_EQ(grid_columns(c.width), c.columns) << c.width;
}

TEST(GridRowHeight, EmptyIs176ElseTheFrameAndNinetySix) {
  EXPECT_EQ(grid_row_height({}), 176.0f);
  const std::vector<GridTile> one{GridTile{TileStatus::Caught, 0}};
  const float h = 2.0f * picture_frame(0).height;
  // The picture frame is the doubled picture plus 44, rounded up to a multiple of 4 and at least
  // 80; the other 96 points are added below that rule. A doubled picture of 58 gives 104 + 96 =
  // 200. The least is 80 + 96 = 176, the same as for an empty row.
  EXPECT_EQ(grid_row_height(one), std::max(4.0f * std::ceil((h + 44.0f) / 4.0f), 80.0f) + 96.0f);
  EXPECT_GE(grid_row_height(one), 176.0f);
}

struct GridPage {
  Collection collection;
  std::vector<std::uint64_t> school;
  CollectionPage page() const { return CollectionPage{collection, {}, builtin_wild_pool(), school, {}}; }
};

TEST(GridTabItems, SortStepperThenTierHeadsAndRowsOrOneTileALine) {
  GridPage g;
  PanelFrame frame;
  const Canvas canvas = canvas_on(frame);
  PageActions actions;
  const std::vector<PageItem> rows = grid_tab_items(actions, canvas, g.page(), CollectionSort::Rarity, 1200.0f, 400.0f);
  ASSERT_FALSE(rows.empty());
  EXPECT_EQ(rows[0].kind, PageItemKind::Stepper);
  EXPECT_EQ(rows[0].text, "sort");
  EXPECT_EQ(rows[0].word, "rarity");
  // The id has to resolve before the action behind it is compared, since the next line
  // dereferences the result.
  ASSERT_TRUE(find_action(actions, rows[0].back));
  EXPECT_EQ(*find_action(actions, rows[0].back), PanelAction(act::Run{command::Sort{Step::Back}}));
  ASSERT_EQ(rows[1].kind, PageItemKind::TierHeader);
  EXPECT_EQ(rows[1].tier, 0);
  EXPECT_EQ(rows[1].count, 0u);
  EXPECT_TRUE(rows[1].school);  // no caught tile: the switch shows on
  // The tiles of the grid rows are added up and compared with the totals of the tier heads, so a
  // species dropped or repeated while cutting rows shows up even though nothing is caught.
  std::uint64_t listed = 0;
  for (const PageItem& item : rows) {
    if (item.kind != PageItemKind::GridRow) continue;
    EXPECT_LE(item.tiles.size(), 6u);
    EXPECT_EQ(item.height, grid_row_height(item.tiles));
    listed += item.tiles.size();
  }
  std::uint64_t total = 0;
  for (const PageItem& item : rows)
    if (item.kind == PageItemKind::TierHeader) total += item.total;
  EXPECT_EQ(listed, total);

  // The last argument, 175, is one point less than the lowest possible grid row, so the tab gives
  // single tiles instead of rows.
  const std::vector<PageItem> lines = grid_tab_items(actions, canvas, g.page(), CollectionSort::Depth, 1200.0f, 175.0f);
  EXPECT_FALSE(std::ranges::any_of(lines, [](const PageItem& i) { return i.kind == PageItemKind::GridRow; }));
  for (const PageItem& item : lines) {
    if (item.kind == PageItemKind::CollectionGrid) {
      EXPECT_EQ(item.tiles.size(), 1u);
    }
  }
}

TEST(DrawGridRow, UnseenHasNoHitsAndCaughtOpensItsCardAndSwitch) {
  PanelFrame frame;
  Canvas canvas = canvas_on(frame);
  GridTile caught{TileStatus::Caught, 3};
  caught.in_school = true;
  caught.caught = 4;
  const std::vector<GridTile> tiles{GridTile{TileStatus::NeverSeen, 1}, caught};
  draw_grid_row(canvas, 24.0f, 0.0f, 600.0f, 3, 0, {1, 1, 1, 1}, tiles);
  const auto texts = commands_of<cmd::Text>(frame);
  const auto shows = [&](std::string_view t) {
    return std::ranges::any_of(texts, [&](const cmd::Text& c) { return c.text == t; });
  };
  EXPECT_TRUE(shows("×4"));
  EXPECT_TRUE(shows("school"));
  // Both regions belong to the caught tile: first its card, then the switch that puts species 3 in
  // or out of the school. The unseen tile adds none.
  ASSERT_EQ(frame.hits.size(), 2u);
  EXPECT_EQ(frame.hits[0].action, PanelAction(act::Tile{3}));
  EXPECT_EQ(frame.hits[1].action, PanelAction(act::Run{command::Pick{3}}));
  // Three columns over 600: tiles 192 wide, the second from 24 + 204.
  EXPECT_EQ(frame.hits[0].rect.x, 228.0f);
  EXPECT_EQ(frame.hits[0].rect.w, 192.0f);
}

}  // namespace
}  // namespace kelvane
