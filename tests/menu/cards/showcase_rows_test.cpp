/*
 * Checks how much room a showcase row asks for and how its chips are labelled. The spacing is a
 * pair, the gap above the row and then its height, worked out from the row and a pointer to the
 * row before it, which is null for the first row. Chip labels come from a group, a value and a
 * flag.
 */
#include "menu/cards/showcase_rows.h"

#include <gtest/gtest.h>

#include "render/species_pictures.h"

namespace kelvane {
namespace {

// The previous row changes the gap and leaves the height alone: chips take 8 after a caption, but
// 0 after a heading or at the top. A note grows with its lines, from 24 when empty to 72 with two.
TEST(ShowcaseRows, SpacingByKindAndPreviousRow) {
  const ShowcaseRow caption = row::Caption{"x"}, heading = row::Heading{"FIND"}, chips = row::Chips{},
                    search = row::Search{}, group = row::GroupToggle{}, rarity = row::RarityHeader{};
  struct Case {
    ShowcaseRow row;
    const ShowcaseRow* previous;
    RowSpacing want;
  };
  const std::vector<Case> cases{
      {caption, &heading, {0, 24}},          {row::Line{"x"}, nullptr, {0, 24}},
      {heading, nullptr, {0, 36}},           {heading, &caption, {16, 36}},
      {search, &heading, {0, 48}},           {group, nullptr, {0, 48}},
      {row::CountApply{}, &caption, {0, 48}}, {chips, &caption, {8, 32}},
      {chips, &heading, {0, 32}},            {row::Buttons{}, &chips, {8, 32}},
      {row::Buttons{}, &search, {8, 32}},    {chips, nullptr, {0, 32}},
      {rarity, nullptr, {0, 48}},            {rarity, &chips, {16, 48}},
      {row::Note{}, nullptr, {8, 24}},       {row::Note{{"a", "b"}}, &caption, {8, 72}},
  };
  // The cases have no names, so a failure prints its index in the table.
  for (std::size_t i = 0; i < cases.size(); ++i)
    EXPECT_EQ(showcase_row_spacing(cases[i].row, cases[i].previous), cases[i].want) << i;
}

TEST(ShowcaseRows, StripHeightWithAndWithoutCard) {
  row::SpeciesStrip strip;
  strip.card_species = 3;
  strip.strip_height = 100.0f;
  strip.card_mode = StripCard::StripOnly;
  EXPECT_EQ(showcase_row_spacing(strip, nullptr), (RowSpacing{8, 116}));
  const float h = picture_frame(3).height;
  strip.card_mode = StripCard::Open;
  EXPECT_EQ(showcase_row_spacing(strip, nullptr), (RowSpacing{0, 124 + 96 + 3 * h + 24}));
  strip.compact = true;
  // The row before is a strip too, which turns the gap of 0 into 16. Compact drops the 96, and the
  // picture's share is then held to at least 48.
  const ShowcaseRow before = strip;
  EXPECT_EQ(showcase_row_spacing(strip, &before).height, 124 + std::max(3 * h, 48.0f) + 24);
  EXPECT_EQ(showcase_row_spacing(strip, &before).gap, 16.0f);
}

TEST(ShowcaseRows, ChipLabelsAndIds) {
  EXPECT_EQ(showcase_chip_label(0, 4, false), "the deep");
  EXPECT_EQ(showcase_chip_label(1, 2, false), "sea");  // bit 0 clear
  EXPECT_EQ(showcase_chip_label(1, 3, false), "fresh water");
  EXPECT_EQ(showcase_chip_label(3, 0, true), "in the school");
  EXPECT_EQ(showcase_chip_label(4, 0, true), "left out");
  // Swapped arguments must give different actions; an id that merely added the two would be 1 for
  // both.
  EXPECT_NE(chip_action(0, 1), chip_action(1, 0));
}

}  // namespace
}  // namespace kelvane
