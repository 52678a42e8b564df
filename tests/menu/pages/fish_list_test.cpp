/*
 * Checks the rows that build_fish_list makes for the fish list, both for the caught fish and for
 * composing a school. ListFixture joins the picker fixture to a menu state; a test sets the menu
 * or the fixture, calls list and then sorts through the returned rows by their variant type.
 * Captions are joined into one text and searched for phrases, while buttons are judged by the
 * action in their id. Two tests stand apart from the list: the label of an aquarium choice, and
 * the column and row size rules.
 */
#include "menu/pages/fish_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/canvas_fixture.h"
#include "menu/cards/picker_fixture.h"
#include "render/species_pictures.h"
#include "species/theme_sets.h"
#include "menu/panel_action.h"

namespace kelvane {
namespace {

using test::canvas_on;

// Joins the caption rows with single spaces and passes over other kinds of row, so a test can look
// for a phrase without knowing which caption holds it.
std::string captions(std::span<const ShowcaseRow> rows) {
  std::string out;
  for (const ShowcaseRow& r : rows)
    if (const auto* c = std::get_if<row::Caption>(&r)) out += (out.empty() ? "" : " ") + c->text;
  return out;
}

struct ListFixture : test::PickerFixture {
  PanelFrame frame;
  // The canvas is made on frame, so frame has to be declared, and thereby constructed, before it.
  Canvas canvas = canvas_on(frame);
  MenuState menu;
  // Wide enough that the picker stands in its pane and nothing of it is in the list.
  std::vector<ShowcaseRow> list(FishListMode mode, float width = 1000.0f) {
    const CollectionPage p = page();
    // The picker fixture has its own aquarium and picker state. Both are set from the menu before
    // inputs is called, so that the inputs and the menu passed beside them agree.
    aquarium = menu.school.aquarium_choice;
    state = menu.school.picker;
    return build_fish_list(canvas, menu, inputs(p), mode, width);
  }
};

// A menu without a choice reads as the showcase. Saved index 4 lies past the single saved school,
// so the label falls back to a general wording instead of reading beyond the list.
TEST(AquariumChoiceLabel, NamesEachChoice) {
  MenuState menu;
  EXPECT_EQ(aquarium_choice_label(menu), "showcase");
  menu.school.book.saved_schools = {{"Reef", {{3, 1}}}};
  const std::vector<std::pair<AquariumKind, std::string>> cases{
      {{AquariumMember::Caught, 0}, "My fish"},
      {{AquariumMember::Mine, 0}, "your new school"},
      {{AquariumMember::Saved, 0}, "Reef"},
      {{AquariumMember::Saved, 4}, "a saved school"},
      {{AquariumMember::Demo, 0}, "Demo"},
      {{AquariumMember::Theme, 0}, theme_sets()[0].name},
  };
  for (const auto& [kind, label] : cases) {
    menu.school.aquarium_choice = kind;
    EXPECT_EQ(aquarium_choice_label(menu), label);
  }
}

TEST(FishList, ColumnsAndRowHeights) {
  EXPECT_EQ(fish_list_columns(400.0f), 4u);
  EXPECT_EQ(fish_list_columns(60.0f), 1u);
  EXPECT_EQ(fish_list_columns(1000.0f), 10u);
  // Species are looked up by the height of their picture at double size, so the test does not hang
  // on particular fish.
  std::optional<std::uint64_t> sixty, small;
  for (std::uint64_t s = 0; s < species_count; ++s) {
    const float h = 2.0f * picture_frame(s).height;
    if (h > 56.0f && h <= 60.0f && !sixty) sixty = s;  // rounds up to 104 as 60 does
    if (h <= 36.0f && !small) small = s;
  }
  // Both must be found before they are dereferenced below.
  ASSERT_TRUE(sixty);
  ASSERT_TRUE(small);
  // The height is the doubled picture plus 44, rounded up to a multiple of 4: a picture of 58
  // gives 102 and so 104. One of exactly 56 would give 100, which is why the search leaves it out.
  EXPECT_EQ(fish_row_height(std::vector<StripTile>{{*sixty, 1, 0, true, false, 0.0f}}), 104.0f);
  // A picture of 36 or less needs at most 36 + 44 = 80, and 80 is also the least a row can be.
  EXPECT_EQ(fish_row_height(std::vector<StripTile>{{*small, 1, 0, true, false, 0.0f}}), 80.0f);
}

TEST(FishList, OpenListCountsTiersButtonsAndTheSelectedCard) {
  ListFixture f;
  f.menu.school.aquarium_choice = AquariumKind{AquariumMember::Caught, 0};
  const std::vector<ShowcaseRow> rows = f.list(FishListMode::MyFish);
  EXPECT_NE(captions(rows).find("species in the Aquarium"), std::string::npos) << captions(rows);
  EXPECT_NE(captions(rows).find("Zazirav always swims"), std::string::npos);
  std::size_t heads = 0, cards = 0;
  for (const ShowcaseRow& r : rows) {
    heads += std::holds_alternative<row::RarityHeader>(r);
    if (const auto* s = std::get_if<row::SpeciesStrip>(&r)) {
      // The rows are cut by column count, yet a single row in the whole list may carry the
      // selected card.
      cards += s->card_mode != StripCard::StripOnly;
      EXPECT_LE(s->strip.size(), 8u);  // 760 points: 8 columns
    }
    if (const auto* b = std::get_if<row::Buttons>(&r))
      for (const RowButton& button : b->buttons)
        if (button.id) {
          // A button without an id cannot be pressed and is passed over. Those that have one must
          // send picker actions in this mode.
          EXPECT_TRUE(action_is<act::Picker>(*button.id));
        }
  }
  EXPECT_GE(heads, 2u);
  EXPECT_EQ(cards, 1u);
}

// While a saved school swims, edits to the caught school would not show in the tank. The rows
// therefore name the school that swims, the buttons lose their ids and no strip has an open card.
TEST(FishList, OnHoldNamesTheSchoolLocksTheButtonsAndTheCard) {
  ListFixture f;
  f.menu.school.book.saved_schools = {{"Reef Team", {{test::S("kingfish"), 2}}}};
  f.menu.school.aquarium_choice = AquariumKind{AquariumMember::Saved, 0};
  const std::vector<ShowcaseRow> rows = f.list(FishListMode::MyFish);
  const std::string text = captions(rows);
  EXPECT_NE(text.find("The tank swims Reef Team, so your caught school is on hold"), std::string::npos) << text;
  EXPECT_NE(text.find("Press Swimming on its card"), std::string::npos);
  for (const ShowcaseRow& r : rows) {
    if (const auto* b = std::get_if<row::Buttons>(&r)) {
      for (const RowButton& button : b->buttons) EXPECT_FALSE(button.id) << button.label;
    }
    if (const auto* s = std::get_if<row::SpeciesStrip>(&r)) {
      EXPECT_NE(s->card_mode, StripCard::Open);
    }
  }
  // For a saved school the caption points to the card to press; for the demo it points to the
  // settings instead.
  f.menu.school.aquarium_choice = AquariumKind{AquariumMember::Demo, 0};
  EXPECT_NE(captions(f.list(FishListMode::MyFish)).find("Set Settings, School, aquarium back to Caught"),
            std::string::npos);
}

TEST(FishList, ComposeModeCountsTheSchoolAndItsButtonsAreSchoolActions) {
  ListFixture f;
  // One species with three fish: the caption counts species, so it must begin with 1 and not 3.
  f.members = {{test::S("kingfish"), 3}};
  const std::vector<ShowcaseRow> rows = f.list(FishListMode::Compose);
  EXPECT_NE(captions(rows).find("1 of "), std::string::npos) << captions(rows);
  EXPECT_NE(captions(rows).find("species in the school"), std::string::npos);
  bool school_button = false;
  for (const ShowcaseRow& r : rows)
    if (const auto* b = std::get_if<row::Buttons>(&r))
      for (const RowButton& button : b->buttons)
        if (button.id) school_button |= action_is<act::School>(*button.id);
  EXPECT_TRUE(school_button);
}

TEST(FishList, NoMatchLeavesTheIntroAndTheNote) {
  ListFixture f;
  f.find = "no such fish at all";
  const std::vector<ShowcaseRow> rows = f.list(FishListMode::MyFish);
  ASSERT_FALSE(rows.empty());
  ASSERT_TRUE(std::holds_alternative<row::Note>(rows.back()));
  // With no fish left there must be no tier head, strip or button, for they would have nothing to
  // act on.
  for (const ShowcaseRow& r : rows) EXPECT_TRUE(std::holds_alternative<row::Caption>(r) || std::holds_alternative<row::Note>(r));
  // A narrow page begins with the picker's own rows.
  const std::vector<ShowcaseRow> narrow = f.list(FishListMode::MyFish, 400.0f);
  // At 400 points there is no separate pane for the picker, so its heading leads the list even
  // when the search finds nothing.
  EXPECT_TRUE(std::holds_alternative<row::Heading>(narrow.front()));
}

TEST(FishList, ShowcaseItemsPinTierHeads) {
  ListFixture f;
  const std::vector<PageItem> items = showcase_items(f.list(FishListMode::MyFish));
  ASSERT_FALSE(items.empty());
  for (const PageItem& item : items) {
    EXPECT_EQ(item.kind, PageItemKind::Showcase);
    ASSERT_TRUE(item.showcase);
    // The flag must be set for rarity headers and for no other row, or the wrong rows would be
    // pinned.
    EXPECT_EQ(item.tier_head, std::holds_alternative<row::RarityHeader>(*item.showcase));
  }
}

}  // namespace
}  // namespace kelvane
