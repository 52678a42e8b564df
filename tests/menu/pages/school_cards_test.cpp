/*
 * Checks the page of saved school cards: the column rule, the texts, pictures and presses of a
 * card, and the scale of its fish. Entries are optional rows, where an empty one stands for the
 * card that starts a new school. The tests build the page on a canvas and then read its texts,
 * fish pictures and hit regions from the frame.
 */
#include "menu/pages/school_cards.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ui/canvas_fixture.h"
#include "render/species_pictures.h"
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

// Compares whole texts, so "5 fish" is not found within "15 fish".
bool shows(const PanelFrame& frame, std::string_view text) {
  const auto texts = texts_of(frame);
  return std::ranges::find(texts, text) != texts.end();
}

// The number 4 differs from the place the row takes in the tests' entry lists, so an action that
// carried the place instead of the number would be noticed.
SchoolEditorRow school(std::vector<EditorMember> members, bool owned_member = true) {
  SchoolEditorRow row;
  row.number = 4;
  row.name = "Reef";
  row.members = std::move(members);
  row.has_owned = owned_member;
  return row;
}

// A card needs 264 points and the gap is 12: two need 540 and three need 816. The width left after
// the gaps is shared out and rounded down, so 815 gives (815 - 12) / 2 = 401.5, cut to 401, and
// 2000 gives 658.
TEST(SchoolCards, OneTwoOrThreeColumns) {
  struct Case {
    float width;
    std::size_t columns;
    float card;
  };
  for (const Case& c : std::vector<Case>{{100, 1, 100}, {263, 1, 263}, {539, 1, 539}, {540, 2, 264}, {552, 2, 270},
                                         {815, 2, 401}, {816, 3, 264}, {828, 3, 268}, {2000, 3, 658}}) {
    EXPECT_EQ(school_card_columns(c.width), c.columns) << c.width;
    EXPECT_FLOAT_EQ(school_card_width(c.width), c.card) << c.width;
  }
}

TEST(SchoolCards, NewSchoolCardAndAnEmptySchool) {
  PanelFrame frame;
  Canvas canvas = canvas_on(frame);
  const std::vector<SchoolCardEntry> entries{std::nullopt, school({})};
  build_custom_schools_page(canvas, 0, 0, 600, entries);
  for (std::string_view want : {"New school", "choose fish and how many", "Reef", "0 fish", "edit", "delete", "Swim"})
    EXPECT_TRUE(shows(frame, want)) << want;
  EXPECT_TRUE(commands_of<cmd::FishPicture>(frame).empty());
  const PanelAction compose = act::SubTab{SubTabChoice{SubTabChoice::Kind::Collection, Category::Window, PlaceTab::Compose}};
  EXPECT_TRUE(std::ranges::any_of(frame.hits, [&](const HitRegion& h) { return h.action == compose; }));
  // Delete must carry the school's number, 4, and not its position on the page, 1.
  EXPECT_TRUE(std::ranges::any_of(frame.hits, [](const HitRegion& h) {
    return h.action == PanelAction(act::School{SchoolAction{SchoolAction::Kind::Delete, 4, 0}});
  }));
}

TEST(SchoolCards, SummaryCountsFishOrCaughtMembers) {
  PanelFrame frame;
  Canvas canvas = canvas_on(frame);
  // With each member caught the summary adds up the fish, 3 + 2 = 5. The second school has an
  // uncaught member, so it counts members instead: 1 of 2, whatever the number of fish.
  const std::vector<SchoolCardEntry> entries{school({{1, 3, false, true}, {2, 2, false, true}}),
                                             school({{1, 1, false, true}, {3, 2, false, false}})};
  build_custom_schools_page(canvas, 0, 0, 900, entries);
  EXPECT_TRUE(shows(frame, "5 fish"));
  EXPECT_TRUE(shows(frame, "1/2 caught"));
  const auto pictures = commands_of<cmd::FishPicture>(frame);
  ASSERT_EQ(pictures.size(), 4u);
  // Pictures come in the order of entries and members, so the last one is species 3, the uncaught
  // one.
  EXPECT_EQ(pictures[3].flags, cmd::picture_unknown);  // not caught: a silhouette
  EXPECT_EQ(pictures[0].flags, 0);
}

TEST(SchoolCards, TooManyMembersEndInACounter) {
  PanelFrame frame;
  Canvas canvas = canvas_on(frame);
  std::vector<EditorMember> members;
  for (std::uint64_t s = 0; s < 30; ++s) members.push_back({s, 1, false, true});
  const std::vector<SchoolCardEntry> entries{school(members)};
  build_custom_schools_page(canvas, 0, 0, 300, entries);
  const auto pictures = commands_of<cmd::FishPicture>(frame);
  // This also keeps the unsigned subtraction below from wrapping.
  ASSERT_LT(pictures.size(), 30u);
  // The counter names exactly the members without a picture, so pictures and counter together make
  // 30.
  EXPECT_TRUE(shows(frame, fmt::format("+{}", 30 - pictures.size())));
  // The card is 300 wide and keeps 8 points free at its right edge.
  for (const cmd::FishPicture& p : pictures) EXPECT_LE(p.rect.x + p.rect.w, 292.0f);
}

TEST(SchoolCards, OneTallMemberPutsTheCardAtScaleOne) {
  std::optional<std::uint64_t> tall, small;
  for (std::uint64_t s = 0; s < 107; ++s) {
    if (!tall && picture_frame(s).height > 24.0f) tall = s;
    // Among the low pictures the narrowest is taken, so that width does not decide the scale.
    if (picture_frame(s).height <= 24.0f && (!small || picture_frame(s).width < picture_frame(*small).width)) small = s;
  }
  ASSERT_TRUE(tall && small);
  PanelFrame frame;
  Canvas canvas = canvas_on(frame);
  EXPECT_EQ(school_member_scale(canvas, school({{*small, 1, false, true}}), 400.0f), 2.0f);
  // The scale belongs to the card, not the fish: the small one drops from 2 to 1 as soon as a tall
  // one is beside it.
  EXPECT_EQ(school_member_scale(canvas, school({{*small, 1, false, true}, {*tall, 1, false, true}}), 400.0f), 1.0f);
}

}  // namespace
}  // namespace kelvane
