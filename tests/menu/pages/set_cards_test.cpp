#include "menu/pages/set_cards.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ui/canvas_fixture.h"
#include "collection/collection.h"
#include "menu/cards/collection_tile.h"
#include "species/species_table.h"
#include "species/theme_sets.h"
#include "menu/panel_action.h"

namespace kelvane {
namespace {

using test::canvas_on;
using test::commands_of;

std::vector<std::string> texts_of(const PanelFrame& frame) {
  std::vector<std::string> out;
  for (const cmd::Text& t : commands_of<cmd::Text>(frame)) out.push_back(t.text);
  return out;
}

bool shows(const PanelFrame& frame, std::string_view text) {
  const auto texts = texts_of(frame);
  return std::ranges::find(texts, text) != texts.end();
}

// A set row over the first set's members: the first `had` of them caught, wild.
SetRow row_of(std::size_t set, std::size_t had, MemberStatus kind = MemberStatus::CaughtWild) {
  SetRow row;
  row.set_index = set;
  for (const ThemeMember& m : theme_sets()[set].members)
    row.member_states.push_back({row.member_states.size() < had ? kind : MemberStatus::Missing, m.species});
  row.any_caught = had > 0;
  return row;
}

std::size_t largest_set() {
  std::size_t at = 0;
  for (std::size_t i = 0; i < theme_sets().size(); ++i)
    if (theme_sets()[i].members.size() > theme_sets()[at].members.size()) at = i;
  return at;
}

TEST(SetCards, WidthsAndHeights) {
  EXPECT_FLOAT_EQ(set_card_width(811.0f), 811.0f);
  EXPECT_EQ(set_cards_per_row(811.0f), 1u);
  EXPECT_FLOAT_EQ(set_card_width(812.0f), 400.0f);
  EXPECT_EQ(set_cards_per_row(812.0f), 2u);
  EXPECT_FLOAT_EQ(set_grid_height(812.0f), 158.0f);  // 9 cells a line: 2 lines of 40 and 78
  EXPECT_FLOAT_EQ(set_grid_height(811.0f), 118.0f);  // 19 cells: more than 16
  EXPECT_FLOAT_EQ(set_grid_height(300.0f), 198.0f);  // 7 cells: 3 lines
  EXPECT_FLOAT_EQ(set_grid_height(20.0f), 16.0f * 40.0f + 78.0f);  // at least one cell a line
}

// 400 wide: a 16-member set's cells wrap after 9.
TEST(SetCards, NineCellsALine) {
  const std::size_t set = largest_set();
  ASSERT_EQ(theme_sets()[set].members.size(), 16u);
  PanelFrame frame;
  Canvas canvas = canvas_on(frame);
  const SetRow row = row_of(set, 16);
  build_set_cards(canvas, 24.0f, 10.0f, 812.0f, std::span(&row, 1));
  const auto fish = commands_of<cmd::FishPicture>(frame);
  ASSERT_EQ(fish.size(), 16u);
  EXPECT_EQ(fish[8].rect, (PanelRect{24.0f + 12.0f + 320.0f, 52.0f, 32.0f, 32.0f}));
  EXPECT_EQ(fish[9].rect, (PanelRect{36.0f, 92.0f, 32.0f, 32.0f}));
  const auto cards = commands_of<cmd::GlassRect>(frame);
  EXPECT_EQ(cards[0].rect, (PanelRect{24.0f, 10.0f, 400.0f, 158.0f}));
}

// With nothing of the set caught: no Swim button, "0 of {m} caught", every member a silhouette.
TEST(SetCards, NothingCaught) {
  PanelFrame frame;
  Canvas canvas = canvas_on(frame);
  const SetRow row = row_of(0, 0);
  build_set_cards(canvas, 0.0f, 0.0f, 600.0f, std::span(&row, 1));
  EXPECT_TRUE(shows(frame, fmt::format("0 of {} caught", row.member_states.size())));
  EXPECT_FALSE(shows(frame, "Swim"));
  EXPECT_TRUE(frame.hits.empty());
  for (const cmd::FishPicture& f : commands_of<cmd::FishPicture>(frame)) EXPECT_EQ(f.flags, cmd::picture_unknown);
}

// A complete set: "done {date}" in the accent with a 2-point accent border, every member in colour.
TEST(SetCards, CompleteSet) {
  for (const bool light : {false, true}) {
    PanelFrame frame;
    Canvas canvas = canvas_on(frame, light);
    SetRow row = row_of(1, 99);
    row.completed = "16 Oct 2026";
    row.current = true;
    build_set_cards(canvas, 0.0f, 0.0f, 600.0f, std::span(&row, 1));
    const auto texts = commands_of<cmd::Text>(frame);
    const auto done = std::ranges::find(texts, std::string("done 16 Oct 2026"), &cmd::Text::text);
    ASSERT_NE(done, texts.end());
    EXPECT_EQ(done->colour, role_colour(canvas, theme_role::accent));
    const auto card = commands_of<cmd::GlassRect>(frame).front();
    EXPECT_FLOAT_EQ(card.rim_width, 2.0f);
    EXPECT_EQ(card.rim, role_colour(canvas, theme_role::accent));
    for (const cmd::FishPicture& f : commands_of<cmd::FishPicture>(frame)) EXPECT_EQ(f.flags, 0);
    EXPECT_TRUE(shows(frame, "Swimming"));
    EXPECT_TRUE(std::ranges::any_of(frame.hits, [](const HitRegion& h) { return (h.action == act::Swim{1}); }));
  }
}

// Pack species are had from the start: drawn in colour, but they open no fish card.
TEST(SetCards, PackSpeciesOpenNoCard) {
  PanelFrame frame;
  Canvas canvas = canvas_on(frame);
  SetRow row = row_of(0, 2, MemberStatus::Pack);
  row.member_states[2].status = MemberStatus::CaughtWild;
  build_set_cards(canvas, 0.0f, 0.0f, 600.0f, std::span(&row, 1));
  const auto fish = commands_of<cmd::FishPicture>(frame);
  EXPECT_EQ(fish[0].flags, 0);
  EXPECT_EQ(fish[1].flags, 0);
  EXPECT_EQ(fish[3].flags, cmd::picture_unknown);
  std::vector<std::uint64_t> opened;
  for (const HitRegion& h : frame.hits)
    if (const auto* tile = game_action(h.action).get_if<act::Tile>()) opened.push_back(tile->index);
  EXPECT_EQ(opened, std::vector<std::uint64_t>{row.member_states[2].species});
}

// A name too long for a narrow card pushes the kind word out rather than under the progress text.
TEST(SetCards, KindWordLeftOutWhenItWouldNotFit) {
  const std::size_t set = 0;
  const std::string kind(theme_kind_label(theme_sets()[set].kind));
  for (const auto& [width, drawn] : {std::pair{600.0f, true}, std::pair{280.0f, false}}) {
    PanelFrame frame;
    Canvas canvas = canvas_on(frame);
    const SetRow row = row_of(set, 1);
    build_set_cards(canvas, 0.0f, 0.0f, width, std::span(&row, 1));
    EXPECT_EQ(shows(frame, kind), drawn) << width;
  }
}

// Compact lines: "{n} of {m} caught" even when complete; the short name when the full one does not fit.
TEST(SetCards, CompactLines) {
  const ThemeSet& set = theme_sets()[largest_set()];
  ASSERT_NE(set.name, set.short_name);
  SetRow row = row_of(largest_set(), 16);
  row.completed = "1 Jan 2027";
  auto line_at = [&](float width) {
    PanelFrame frame;
    Canvas canvas = canvas_on(frame);
    draw_set_card(canvas, {0.0f, 0.0f, width, 40.0f}, 0.0f, width, row);
    return frame;
  };
  const PanelFrame wide = line_at(800.0f);
  EXPECT_TRUE(shows(wide, "16 of 16 caught"));
  EXPECT_TRUE(shows(wide, set.name));
  EXPECT_TRUE(shows(wide, "Swim"));
  PanelFrame probe;
  const Canvas canvas = canvas_on(probe);
  const float tight = trimmed_width(canvas, "16 of 16 caught") + trimmed_width(canvas, set.name) +
                      round_up4(trimmed_width(canvas, "Swim") + 24.0f) + 8.0f;
  EXPECT_TRUE(shows(line_at(tight), set.short_name));
}

TEST(SetCards, PillButton) {
  for (const bool active : {false, true}) {
    PanelFrame frame;
    Canvas canvas = canvas_on(frame);
    draw_set_card_frame(canvas, {10.0f, 20.0f, 80.0f, 32.0f}, "Swim", active, act::Swim{3});
    const auto box = commands_of<cmd::GlassRect>(frame).front();
    EXPECT_FLOAT_EQ(box.radius, 16.0f);
    EXPECT_FLOAT_EQ(box.rim_width, active ? 2.0f : 1.0f);
    const auto label = commands_of<cmd::Text>(frame).front();
    EXPECT_FLOAT_EQ(label.top, 24.0f);
    EXPECT_EQ(label.colour, role_colour(canvas, active ? theme_role::ink : theme_role::muted));
    ASSERT_EQ(frame.hits.size(), 1u);
    EXPECT_TRUE((frame.hits[0].action == act::Swim{3}));
  }
}

// The rows from the menu's had species and aquarium choice: nothing counts as caught before the
// roster says which aquarium swims.
TEST(SetCards, ListSets) {
  MenuState menu;
  Collection collection;
  const std::uint64_t first = theme_sets()[0].members[0].species;
  const std::vector<std::uint64_t> owned{first};
  std::vector<SetRow> rows = list_sets(menu, owned, collection, {});
  ASSERT_EQ(rows.size(), theme_sets().size());
  EXPECT_EQ(rows[3].set_index, 3u);
  EXPECT_FALSE(rows[0].any_caught);
  menu.school.aquarium_choice = AquariumKind{AquariumMember::Theme, 0};
  rows = list_sets(menu, owned, collection, {});
  EXPECT_TRUE(rows[0].any_caught);
  EXPECT_TRUE(rows[0].current);
  EXPECT_FALSE(rows[1].current);
}

}  // namespace
}  // namespace kelvane
