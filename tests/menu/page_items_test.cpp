/*
 * Checks the arithmetic behind page layout and the table that holds item actions, without drawing
 * anything. The first test fixes the gap and height of an item given the one before it; the height
 * and page-splitting tests then add up those same figures, so changing one row height shifts
 * expectations in several places. The last two cover the life of an action: it is added, found by
 * its place, and taken out once.
 */
#include <gtest/gtest.h>

#include <vector>

#include "menu/page_items.h"
#include "menu/panel_action.h"

namespace kelvane {
namespace {

using K = PageItemKind;

PageItem of(K kind, float height = 0.0f, bool compact = false) {
  PageItem item;
  item.kind = kind;
  item.height = height;
  item.compact = compact;
  return item;
}

struct GapCase {
  PageItem item;
  // Left empty for an item with nothing before it, which reaches the function as a null pointer.
  std::optional<PageItem> before;
  GapHeight want;
};

// The gap depends on both neighbours, so one kind appears with several predecessors. Grid rows,
// set cards and dive views bring their own height; for the other kinds here the height passed in
// stays 0 and a fixed one is expected.
TEST(PageItems, GapsAndHeights) {
  const std::vector<GapCase> cases = {
      {of(K::Tabs, 0, true), of(K::Tabs, 0, false), {12, 40}},  // compact after full
      {of(K::Tabs, 0, true), of(K::Tabs, 0, true), {8, 40}},    // two compact
      {of(K::Tabs), of(K::PageTitle), {4, 48}},
      {of(K::Tabs), std::nullopt, {0, 48}},
      {of(K::Heading), std::nullopt, {0, 32}},
      {of(K::Heading), of(K::Line), {4, 32}},
      {of(K::Line), of(K::Tabs), {16, 24}},
      {of(K::Heading), of(K::BackTitle), {16, 32}},
      {of(K::TierHeader), of(K::Line), {24, 48}},
      {of(K::GridRow, 100), of(K::TierHeader), {0, 100}},
      {of(K::GridRow, 100), of(K::GridRow, 100), {12, 100}},
      {of(K::SetCards, 70), of(K::SetCards, 70), {12, 70}},
      {of(K::SetCards, 70), std::nullopt, {8, 70}},
      {of(K::SchoolGroup), of(K::Heading), {0, 32}},
      {of(K::SchoolGroup), std::nullopt, {8, 32}},
      {of(K::Stacked), of(K::Line), {0, 60}},
      {of(K::WormRow), of(K::Line), {0, 88}},
      {of(K::Button), of(K::Line), {0, 48}},
  };
  for (const GapCase& c : cases) {
    const GapHeight got = page_item_gap_and_height(c.item, c.before ? &*c.before : nullptr);
    EXPECT_EQ(got.gap, c.want.gap) << static_cast<int>(c.item.kind);
    EXPECT_EQ(got.height, c.want.height) << static_cast<int>(c.item.kind);
  }
}

TEST(PageItems, ItemsHeightSkipsTheFirstGap) {
  const std::vector<PageItem> items = {of(K::Heading), of(K::Line), of(K::Heading)};
  // The line adds no gap after the heading, and the second heading adds 4 after the line, which
  // makes 92.
  EXPECT_EQ(items_height(items), 32 + 24 + 4 + 32);
  EXPECT_EQ(items_height({}), 0);
}

TEST(PageItems, ItemTallerThanTheViewGetsAPageOfItsOwn) {
  const std::vector<PageItem> items = {of(K::Line), of(K::DiveView, 500), of(K::Line)};
  const std::vector<PageRange> pages = split_pages(items, 200);
  // Ranges stop before their second number. The 500-point view cannot fit in 200, yet it must
  // still get a page and not be dropped or split.
  EXPECT_EQ(pages, (std::vector<PageRange>{{0, 1}, {1, 2}, {2, 3}}));
}

TEST(PageItems, AHeadingMovesOnWithTheItemItHeads) {
  // Page 2 takes the heading and its line, 32 + 24 = 56, which fills the room exactly; an exact
  // fit counts as fitting.
  std::vector<PageItem> items = {of(K::Line), of(K::Heading), of(K::Line), of(K::Line)};
  // In 104 - 48 = 56: Line (24) + Heading (4 + 32) = 60 does not fit, so page 1 is the line alone.
  EXPECT_EQ(split_pages(items, 104), (std::vector<PageRange>{{0, 1}, {1, 3}, {3, 4}}));
  // In 152 four lines and the heading fit but its 60-point item does not: the heading moves on.
  items = {of(K::Line), of(K::Line), of(K::Line), of(K::Line), of(K::Heading), of(K::Stacked), of(K::Line)};
  // Four lines and the heading take 96 + 36 = 132 of 152, and the next item's 60 would make 192.
  // The heading opens page 2 instead, where 32 + 60 leaves room for the last line.
  const std::vector<PageRange> pages = split_pages(items, 200);
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(pages[0], (PageRange{0, 4}));
  EXPECT_EQ(pages[1], (PageRange{4, 7}));
}

TEST(PageItems, AHeadingStaysWhenItAndTheNextItemDoNotFitTogether) {
  const std::vector<PageItem> items = {of(K::Line), of(K::Heading), of(K::DiveView, 150), of(K::Line)};
  // View 200, split at 152: Line + Heading = 60; the dive view (150) with the heading (182) does not fit.
  const std::vector<PageRange> pages = split_pages(items, 200);
  // Moving the heading on would not keep the pair together, since 182 is more than 152, so it
  // stays at the foot of page 1.
  EXPECT_EQ(pages[0], (PageRange{0, 2}));
}

TEST(PageItems, AnItemHoldsItsActionsPlaceAndItsRegionTakesTheActionOnce) {
  PageActions actions;
  const PageItem button = button_item(actions, "the guide", "ask Zazirav", act::AskZazirav{});
  const ActionRef help = add_action(actions, act::Help{"the guide"});
  ASSERT_EQ(actions.list.size(), 2u);
  // A reference is simply the action's index in the list, in the order of adding; button_item adds
  // its own action before the help is added.
  EXPECT_EQ(static_cast<std::uint32_t>(button.action), 0u);
  EXPECT_EQ(static_cast<std::uint32_t>(help), 1u);
  EXPECT_EQ(PageItem{}.action, no_action);
  EXPECT_EQ(find_action(actions, no_action), nullptr);
  EXPECT_TRUE(is_action<act::AskZazirav>(actions, button.action));
  EXPECT_FALSE(is_action<act::AskZazirav>(actions, no_action));
  EXPECT_EQ(take_action(actions, help), PanelAction(act::Help{"the guide"}));
}

TEST(PageItemsDeathTest, TakingAnActionTwiceOrNoneStopsTheProgram) {
  PageActions actions;
  const ActionRef credits = add_action(actions, act::Credits{});
  (void)take_action(actions, credits);
  // The first take has to happen in the test itself: the death check runs in a child process,
  // whose changes to the table do not come back.
  EXPECT_DEATH((void)take_action(actions, credits), "already taken");
  EXPECT_DEATH((void)take_action(actions, no_action), "never made");
}

}  // namespace
}  // namespace kelvane
