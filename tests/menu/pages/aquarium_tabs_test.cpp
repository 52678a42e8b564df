/*
 * Checks how saved schools become cards and page items. build_custom_school_cards makes the flat
 * list, with an empty entry standing for "New school"; custom_school_items and custom_schools_tab
 * lay such entries out for a width and, for the tab, a view height. The menu state supplies the
 * saved schools and the aquarium choice, which decides which card is marked as swimming.
 */
#include "menu/pages/aquarium_tabs.h"

#include <gtest/gtest.h>

#include <vector>

#include "catch/wild_pool.h"
#include "collection/collection.h"
#include "ui/canvas_fixture.h"

namespace kelvane {
namespace {

// Three saved schools and "New school" make four cards, and a width of 551 takes two a row. "New
// school" comes first, so A shares its row and C ends the second. The choice holds index 2,
// counted among the saved schools alone, which is C. With no saved schools one row is left for
// "New school".
TEST(CustomSchoolItems, NewSchoolThenEachSavedSchoolInRowsTheWidthTakes) {
  const Collection collection;
  const std::vector<std::uint64_t> school, owned{1, 2};
  const CollectionPage page{collection, {}, builtin_wild_pool(), school, owned};
  MenuState menu;
  menu.school.book.saved_schools = {{"A", {{1, 2}}}, {"B", {{2, 1}}}, {"C", {{3, 1}}}};
  menu.school.aquarium_choice = AquariumKind{AquariumMember::Saved, 2};
  const std::vector<PageItem> rows = custom_school_items(menu, page, 551.0f);
  ASSERT_EQ(rows.size(), 2u);
  for (const PageItem& row : rows) EXPECT_EQ(row.kind, PageItemKind::CustomSchools);
  ASSERT_EQ(rows[0].cards.size(), 2u);
  EXPECT_FALSE(rows[0].cards[0]);  // "New school"
  EXPECT_EQ(rows[0].cards[1]->name, "A");
  EXPECT_FALSE(rows[0].cards[1]->swimming);
  EXPECT_EQ(rows[1].cards[1]->name, "C");
  EXPECT_TRUE(rows[1].cards[1]->swimming);
  menu.school.book.saved_schools.clear();
  EXPECT_EQ(custom_school_items(menu, page, 300.0f).size(), 1u);
}

TEST(CustomSchoolsTab, IntroThenCardRowsOrCompactRowsOnAShortView) {
  const Collection collection;
  const std::vector<std::uint64_t> school;
  const CollectionPage page{collection, {}, builtin_wild_pool(), school, {}};
  PanelFrame frame;
  const Canvas canvas = test::canvas_on(frame);
  MenuState menu;
  menu.school.book.saved_schools = {{"A", {{1, 2}}}, {"B", {{2, 1}}}};
  // A view of 200 is the smallest here that still gets cards, as 200 - 48 = 152 is enough for one.
  const std::vector<PageItem> tall = custom_schools_tab(canvas, menu, page, 551.0f, 200.0f);
  ASSERT_FALSE(tall.empty());
  EXPECT_EQ(tall.front().kind, PageItemKind::Note);
  EXPECT_EQ(tall.front().text, "Your own schools: which fish swim, and how many.");
  EXPECT_EQ(tall.back().kind, PageItemKind::CustomSchools);
  // 199 - 48 = 151 leaves no room for a card: one row a card, "New school" last.
  const std::vector<PageItem> short_view = custom_schools_tab(canvas, menu, page, 551.0f, 199.0f);
  // The four items are the note, A, B and the empty "New school" entry.
  ASSERT_EQ(short_view.size(), 4u);
  EXPECT_EQ(short_view[1].kind, PageItemKind::CustomSchoolRow);
  EXPECT_EQ(short_view[1].cards.front()->name, "A");
  EXPECT_FALSE(short_view[3].cards.front());
}

TEST(CustomSchoolCards, SwimmingFollowsTheChoiceAndTheShowcaseOwnsNothing) {
  const Collection collection;
  const std::vector<std::uint64_t> school, owned{1, 2};
  const CollectionPage page{collection, {}, builtin_wild_pool(), school, owned};
  MenuState menu;
  menu.school.book.saved_schools = {{"A", {{1, 2}}}, {"B", {{5, 1}}}};
  std::vector<SchoolCardEntry> cards = build_custom_school_cards(menu, page);
  ASSERT_EQ(cards.size(), 3u);
  // With no aquarium choice set, A is not marked as owned although 1 and 2 are in the owned list.
  // Once saved school 0 is chosen the same list counts: A's fish 1 is in it, while B's fish 5 is
  // not.
  EXPECT_FALSE(cards[0]->has_owned);
  EXPECT_FALSE(cards[0]->swimming);
  menu.school.aquarium_choice = AquariumKind{AquariumMember::Saved, 0};
  cards = build_custom_school_cards(menu, page);
  EXPECT_TRUE(cards[0]->has_owned);
  EXPECT_TRUE(cards[0]->swimming);
  EXPECT_FALSE(cards[1]->has_owned);
  EXPECT_FALSE(cards[2]);
}

}  // namespace
}  // namespace kelvane
