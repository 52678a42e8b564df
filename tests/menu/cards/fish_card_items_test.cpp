/*
 * Checks that an open fish card becomes one page item for each row of its layout, with the height
 * and heading flag of that row and the same card details in all of them.
 */
#include "menu/cards/fish_card_items.h"

#include <gtest/gtest.h>

#include <vector>

#include "ui/canvas_fixture.h"
#include "catch/wild_pool.h"
#include "collection/collection.h"

namespace kelvane {
namespace {

using test::canvas_on;

TEST(FishCardItems, OneItemARowSharingTheDetails) {
  Collection collection;
  const std::uint64_t species = builtin_wild_pool()[0].species;
  record_catch(collection, species, Variant::Normal, 1);
  const std::vector<std::uint64_t> school;
  const CollectionPage page{collection, {}, builtin_wild_pool(), school, {}};
  MenuState menu;
  PanelFrame frame;
  const Canvas canvas = canvas_on(frame);
  // With no card chosen in the menu there is no list at all, as opposed to an empty one.
  EXPECT_FALSE(open_card_items(canvas, menu, page, std::nullopt, 712.0f, 500.0f));
  menu.card = species;
  const std::optional<std::vector<PageItem>> items = open_card_items(canvas, menu, page, std::nullopt, 712.0f, 500.0f);
  ASSERT_TRUE(items);
  // The layout is repeated with the same canvas, width and height as the items; rows wrap and
  // change kind with the page size, so other values would not match.
  const std::vector<CardRow> rows = layout_fish_card(canvas, *tile_details(page, species), 712.0f, 500.0f);
  ASSERT_EQ(items->size(), rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const PageItem& item = (*items)[i];
    EXPECT_EQ(item.kind, PageItemKind::FishCard);
    EXPECT_EQ(item.height, card_row_height(rows[i]));
    EXPECT_EQ(item.card, items->front().card);
    EXPECT_EQ(item.section_heading, rows[i].kind == CardRowKind::SectionHeading);
  }
}

}  // namespace
}  // namespace kelvane
