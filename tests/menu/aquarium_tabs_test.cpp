/*
 * Checks that custom_school_items lays out an empty "New school" card and then the saved schools,
 * in order, over rows.
 */
#include "menu/aquarium_tabs.h"

#include <gtest/gtest.h>

#include <vector>

#include "catch/wild_pool.h"
#include "collection/collection.h"

namespace kelvane {
namespace {

TEST(CustomSchoolItems, NewSchoolThenEachSavedSchoolInRowsTheWidthTakes) {
  const Collection collection;
  const std::vector<std::uint64_t> school;
  const CollectionPage page{collection, {}, builtin_wild_pool(), school, {}};
  const std::vector<SavedSchool> saved{{"A", {{1, 2}}}, {"B", {{2, 1}}}, {"C", {{3, 1}}}};
  const std::vector<PageItem> rows = custom_school_items(page, saved, 551.0f);
  // One empty card and three schools make four, two to a row at width 551.
  ASSERT_EQ(rows.size(), 2u);
  for (const PageItem& row : rows) EXPECT_EQ(row.kind, PageItemKind::CustomSchools);
  ASSERT_EQ(rows[0].cards.size(), 2u);
  EXPECT_FALSE(rows[0].cards[0]);  // "New school"
  EXPECT_EQ(rows[0].cards[1]->name, "A");
  EXPECT_EQ(rows[1].cards[1]->name, "C");
  // With nothing saved, the "New school" card still gets its row.
  EXPECT_EQ(custom_school_items(page, {}, 300.0f).size(), 1u);
}

}  // namespace
}  // namespace kelvane
