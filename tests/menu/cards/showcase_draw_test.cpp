/*
 * Checks the draw commands, hit regions and switch states that the showcase rows leave in a
 * PanelFrame. Most tests build one row, pass it through drawn and then ask the frame for its
 * texts, hits or switches. A control that can't be used shows by having no hit region for its
 * action. State from the frame before, such as an earlier switch or a running animation, is put
 * into the frame that drawn starts from. The pill button, the stepper width and the whole picker
 * column are checked directly.
 */
#include "menu/cards/showcase_draw.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "ui/canvas_fixture.h"
#include "menu/cards/picker_fixture.h"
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

// Compares the action alone; where the region lies doesn't matter here.
bool has_hit(const PanelFrame& frame, const PanelAction& action) {
  return std::ranges::any_of(frame.hits, [&](const HitRegion& h) { return h.action == action; });
}

TEST(ShowcaseDraw, PillButtonWithoutIdIsDimmedAndDead) {
  PanelFrame frame;
  Canvas canvas = canvas_on(frame);
  const PanelAction clear = act::Picker{PickerAction{PickerAction::Kind::Clear, 0, 0}};
  draw_pill_button(canvas, {0, 0, 120, 32}, "Clear filters", std::nullopt);
  EXPECT_TRUE(frame.hits.empty());
  // Read now, because the next button is drawn into the same frame and back() would then give its
  // label.
  const float dim = commands_of<cmd::Text>(frame).back().colour[3];
  draw_pill_button(canvas, {0, 40, 120, 32}, "Clear filters", clear);
  EXPECT_TRUE(has_hit(frame, clear));
  EXPECT_FLOAT_EQ(commands_of<cmd::Text>(frame).back().colour[3], 1.0f);
  EXPECT_FLOAT_EQ(dim, 0.4f);
}

TEST(ShowcaseDraw, StepperWidthInStepsOfFour) {
  PanelFrame frame;
  Canvas canvas = canvas_on(frame);
  const float w = stepper_width(canvas, "80");
  EXPECT_EQ(std::fmod(w, 4.0f), 0.0f);
  // The text is only part of the width: the stepper needs at least 88 points besides it.
  EXPECT_GE(w, trimmed_width(canvas, "80") + 88.0f);
}

TEST(ShowcaseDraw, PickerColumnDrawsItsControls) {
  test::PickerFixture f;
  const CollectionPage p = f.page();
  PanelFrame frame;
  Canvas canvas = canvas_on(frame);
  // The column is 2000 points tall so that no row is culled and every control can be looked for.
  draw_picker_column(canvas, f.inputs(p), false, {100, 50, 224, 2000}, 0.0f);
  const auto texts = texts_of(frame);
  for (std::string_view want : {"FIND", "CHANGE MANY", "Add all", "Remove all", "Clear filters", "originals"})
    EXPECT_NE(std::ranges::find(texts, want), texts.end()) << want;
  EXPECT_TRUE(has_hit(frame, chip_action(2, 2)));
  EXPECT_TRUE(has_hit(frame, act::Picker{PickerAction{PickerAction::Kind::Shown, 1, 0}}));
  // No filter is set, so the clear button is drawn but has no region.
  EXPECT_FALSE(has_hit(frame, act::Picker{PickerAction{PickerAction::Kind::Clear, 0, 0}}));

  // scrolled past its head, a short column culls the rows out of view
  PanelFrame culled;
  Canvas small = canvas_on(culled);
  // The view is 100 points high at a scroll of 400, well past the find field at the head.
  draw_picker_column(small, f.inputs(p), false, {100, 50, 224, 100}, 400.0f);
  const auto few = texts_of(culled);
  EXPECT_EQ(std::ranges::find(few, "FIND"), few.end());
  EXPECT_LT(few.size(), texts.size());
}

// An empty result means that the frame has no switch with this id, which is not the same as a
// switch that is off.
std::optional<bool> switch_of(const PanelFrame& frame, ControlId id) {
  for (const SwitchState& s : frame.switches)
    if (s.id == id) return s.on;
  return std::nullopt;
}

std::optional<bool> switch_of(const PanelFrame& frame, const PanelAction& action) {
  return switch_of(frame, control_id(action));
}

// Draws one row with its top at y = 100 and its left at x = 0, with the height that its spacing
// asks for and no gap above. The frame is taken by value, so a test can seed it with last frame's
// state and keep its own copy unchanged.
PanelFrame drawn(const ShowcaseRow& r, float right = 500.0f, PanelFrame frame = {}) {
  Canvas canvas = canvas_on(frame);
  const RowSpacing s = showcase_row_spacing(r, nullptr);
  draw_showcase_row(canvas, {0, 100, right, s.height}, 0.0f, right, r);
  return frame;
}

// In a School All action the first number is the direction: 0 lowers the count and 1 raises it.
const PanelAction all_down = act::School{SchoolAction{SchoolAction::Kind::All, 0, 0}};
const PanelAction all_up = act::School{SchoolAction{SchoolAction::Kind::All, 1, 0}};

TEST(ShowcaseDraw, GroupToggleIsOnWhenAllAreInEvenZeroOfZero) {
  const PanelAction originals = act::Run{command::Group{GroupKey{GroupKey::Kind::Originals, Rarity::Common}}};
  struct Case {
    std::uint64_t in, total;
    bool on;
  };
  // The switch is on when in equals total, so an empty group counts as complete. A partly filled
  // group is off, and the row can be pressed in all four cases.
  for (const Case c : {Case{0, 0, true}, Case{3, 3, true}, Case{2, 3, false}, Case{0, 4, false}}) {
    const PanelFrame frame = drawn(row::GroupToggle{c.in, c.total, 5});
    EXPECT_EQ(switch_of(frame, originals), std::optional(c.on)) << c.in << " of " << c.total;
    EXPECT_TRUE(has_hit(frame, originals));
  }
}

TEST(ShowcaseDraw, CountApplyArrowsStopAtZeroAndEighty) {
  const PanelAction apply = act::School{SchoolAction{SchoolAction::Kind::Apply, 0, 0}};
  struct Case {
    std::uint64_t count;
    bool down, up;
  };
  // Down needs a count above 0 and up a count below 80. A count already past the limit, such as
  // 200, can still be lowered.
  for (const Case c : {Case{0, false, true}, Case{1, true, true}, Case{79, true, true}, Case{80, true, false},
                       Case{200, true, false}}) {
    const PanelFrame frame = drawn(row::CountApply{apply, c.count});
    EXPECT_EQ(has_hit(frame, all_down), c.down) << c.count;
    EXPECT_EQ(has_hit(frame, all_up), c.up) << c.count;
    EXPECT_TRUE(has_hit(frame, apply));
  }
  EXPECT_EQ(drawn(row::CountApply{std::nullopt, 3}).hits.size(), 2u);  // the arrows; Apply is dimmed
}

TEST(ShowcaseDraw, RarityHeaderShowsItsWordAndCountAndTakesNoPress) {
  const PanelFrame frame = drawn(row::RarityHeader{5, 2, 2}, 212.0f);
  const auto texts = texts_of(frame);
  EXPECT_NE(std::ranges::find(texts, "rare"), texts.end());
  EXPECT_NE(std::ranges::find(texts, "2 of 5 in"), texts.end());
  EXPECT_TRUE(frame.hits.empty());
  const auto marks = commands_of<cmd::GlassRect>(frame);
  EXPECT_TRUE(std::ranges::any_of(marks, [](const cmd::GlassRect& g) {
    return g.rect.y == 100.0f + 48.0f - 1.0f && g.rect.h == 1.0f && g.rect.w == 212.0f;
  }));
}

// A strip of two tiles (the first the card's species) over a card.
row::SpeciesStrip strip_of(std::uint64_t count, std::uint32_t caught, bool in = true) {
  row::SpeciesStrip s;
  const std::uint64_t clown = test::S("clownfish"), tang = test::S("blue-tang");
  // The second tile starts at 88, the full width of the first one's hit region. Only the first
  // tile follows the in argument; the second is always in.
  s.strip = {{clown, count, 0, in, false, 0.0f}, {tang, 2, 1, true, false, 88.0f}};
  s.card_species = clown;
  s.count = count;
  s.caught = caught;
  s.in = in;
  s.strip_height = 100.0f;
  return s;
}

PanelAction each(std::uint64_t species, Step step) { return act::Run{command::Each{species, step}}; }

TEST(ShowcaseDraw, CardCountArrowsStopAtCaughtAndEighty) {
  const std::uint64_t clown = test::S("clownfish");
  struct Case {
    std::uint64_t count;
    std::uint32_t caught;
    bool down, up;
  };
  // Down needs a count above 1, and up a count below both caught and 80. With 1 of 3 only up is
  // live, with 3 of 3 only down; at 79 of 300 both are, and at 80 the limit stops up although more
  // are caught.
  for (const Case c : {Case{1, 0, false, false}, Case{1, 1, false, false}, Case{1, 3, false, true},
                       Case{3, 3, true, false}, Case{79, 300, true, true}, Case{80, 300, true, false}}) {
    const PanelFrame frame = drawn(strip_of(c.count, c.caught), 1000.0f);
    EXPECT_EQ(has_hit(frame, each(clown, Step::Back)), c.down) << c.count << " of " << c.caught;
    EXPECT_EQ(has_hit(frame, each(clown, Step::Next)), c.up) << c.count << " of " << c.caught;
    EXPECT_TRUE(has_hit(frame, act::Run{command::Pick{clown}}));
    EXPECT_EQ(switch_of(frame, act::Run{command::Pick{clown}}), std::optional(true));
  }
  // left out: no stepper, the switch off
  const PanelFrame out = drawn(strip_of(2, 5, false), 1000.0f);
  EXPECT_FALSE(has_hit(out, each(clown, Step::Back)));
  EXPECT_EQ(switch_of(out, act::Run{command::Pick{clown}}), std::optional(false));
  const auto texts = texts_of(out);
  EXPECT_NE(std::ranges::find(texts, "left out"), texts.end());
}

TEST(ShowcaseDraw, SchoolCardRaisesSchoolIds) {
  const std::uint64_t clown = test::S("clownfish");
  row::SpeciesStrip s = strip_of(2, 5);
  // The flag changes the actions the card raises: pick and count go to the school, and the Run
  // action for picking must be gone. The count of 2 of 5 keeps both arrows live so that both can
  // be checked.
  s.school = true;
  const PanelFrame frame = drawn(s, 1000.0f);
  EXPECT_TRUE(has_hit(frame, act::School{SchoolAction{SchoolAction::Kind::Pick, clown, 0}}));
  EXPECT_TRUE(has_hit(frame, act::School{SchoolAction{SchoolAction::Kind::Count, clown, 1}}));
  EXPECT_TRUE(has_hit(frame, act::School{SchoolAction{SchoolAction::Kind::Count, clown, 0}}));
  EXPECT_FALSE(has_hit(frame, act::Run{command::Pick{clown}}));
  const auto texts = texts_of(frame);
  EXPECT_NE(std::ranges::find(texts, "in the school"), texts.end());
}

TEST(ShowcaseDraw, CardOnHoldAndStripOnly) {
  const std::uint64_t clown = test::S("clownfish");
  row::SpeciesStrip s = strip_of(2, 5);
  // A card on hold keeps its place but loses its switch and stepper, so only the strip can be
  // pressed.
  s.card_mode = StripCard::OnHold;
  const PanelFrame hold = drawn(s, 1000.0f);
  const auto texts = texts_of(hold);
  EXPECT_NE(std::ranges::find(texts, "on hold"), texts.end());
  EXPECT_FALSE(has_hit(hold, act::Run{command::Pick{clown}}));
  EXPECT_FALSE(switch_of(hold, act::Run{command::Pick{clown}}).has_value());
  EXPECT_EQ(hold.hits.size(), 2u);  // the two tiles

  s.card_mode = StripCard::StripOnly;
  const PanelFrame strip = drawn(s, 1000.0f);
  EXPECT_EQ(strip.hits.size(), 2u);
  EXPECT_TRUE(commands_of<cmd::Card>(strip).empty());  // no tile is selected
  // The tiles don't write the species' name, so its absence shows that the card itself was not
  // drawn.
  const auto names = texts_of(strip);
  EXPECT_EQ(std::ranges::find(names, std::string(species(clown).display_name)), names.end());
}

TEST(ShowcaseDraw, StripTileLabelsAndPictureAlpha) {
  const std::uint64_t clown = test::S("clownfish"), tang = test::S("blue-tang");
  struct Case {
    bool in, is_new;
    float alpha;
    std::optional<std::string> label;
  };
  // The label is the count, or "new" in its place for a new species. A tile that is left out has
  // no label even when new, and its picture is at half opacity.
  for (const Case& c : {Case{true, false, 1.0f, "\u00D73"}, Case{true, true, 1.0f, "new"},
                        Case{false, true, 0.5f, std::nullopt}, Case{false, false, 0.5f, std::nullopt}}) {
    row::SpeciesStrip s = strip_of(1, 1);
    s.card_mode = StripCard::StripOnly;
    // Replaces the usual two tiles by one, so that there is a single picture and a single hit
    // region to check.
    s.strip = {{tang, 3, 1, c.in, c.is_new, 0.0f}};
    const PanelFrame frame = drawn(s, 300.0f);
    const auto pictures = commands_of<cmd::FishPicture>(frame);
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_FLOAT_EQ(pictures[0].opacity, c.alpha);
    // Strip pictures are drawn at 2 points a cell.
    EXPECT_EQ(pictures[0].rect.w, 2.0f * picture_frame(tang).width);
    const auto texts = texts_of(frame);
    EXPECT_EQ(texts.size(), c.label ? 1u : 0u) << c.in << c.is_new;
    if (c.label && !texts.empty()) {
      EXPECT_EQ(texts[0], *c.label);
    }
    const PanelAction select = act::Picker{PickerAction{PickerAction::Kind::Select, tang, 0}};
    ASSERT_EQ(frame.hits.size(), 1u);
    EXPECT_EQ(frame.hits[0].action, select);
    // The region is larger than the tile: 4 points on the left and right and 8 above and below
    // turn 80 by 100 into 88 by 116, leaving no dead space between neighbours.
    EXPECT_EQ(frame.hits[0].rect, (PanelRect{0, 100, 88, 116}));
  }
  (void)clown;
}

// The card species' picture and its card, on a narrow and a wide column.
TEST(ShowcaseDraw, CompactCardDropsStatusWordAndCaughtFirst) {
  const std::uint64_t clown = test::S("clownfish");
  row::SpeciesStrip s = strip_of(2, 5);
  s.compact = true;
  // At 300 points the status word and the caught text make way, while the switch, the stepper and
  // the rarity word must stay.
  const PanelFrame narrow = drawn(s, 300.0f);
  auto texts = texts_of(narrow);
  EXPECT_EQ(std::ranges::find(texts, "in the Aquarium"), texts.end());
  EXPECT_TRUE(has_hit(narrow, act::Run{command::Pick{clown}}));
  EXPECT_TRUE(has_hit(narrow, each(clown, Step::Back)));
  EXPECT_TRUE(std::ranges::none_of(texts, [](const std::string& t) { return t.starts_with(" \u00B7 caught"); }));
  EXPECT_NE(std::ranges::find(texts, "common"), texts.end());

  const PanelFrame wide = drawn(s, 1000.0f);
  texts = texts_of(wide);
  EXPECT_NE(std::ranges::find(texts, "in the Aquarium"), texts.end());
  EXPECT_NE(std::ranges::find(texts, " \u00B7 caught 5"), texts.end());
  EXPECT_NE(std::ranges::find(texts, std::string(species(clown).display_name)), texts.end());
  // the card picture at 3 points a cell, from the card's left edge
  const auto pictures = commands_of<cmd::FishPicture>(wide);
  EXPECT_TRUE(std::ranges::any_of(pictures, [&](const cmd::FishPicture& p) {
    // The strip draws this species too, so the left edge and the scale are needed to pick out the
    // card's picture. The width is the rounded right edge less the left edge of 12.
    return p.species == clown && p.rect.x == 12.0f && p.rect.w == std::round(12.0f + 3.0f * picture_frame(clown).width) - 12.0f;
  }));
}

// The selected tile is plain for its first 0.08 s (and on the frame it is chosen), then springs
// into its card; with no animation it stands settled, grown by 2 on every side.
TEST(ShowcaseDraw, SelectedTileWaitsThenSprings) {
  const std::uint64_t clown = test::S("clownfish");
  const ControlId select = control_id(act::Picker{PickerAction{PickerAction::Kind::Select, clown, 0}});
  // The row starts at y = 100 and the tile is inset by 4 and 8, which gives (4, 108). Growing it
  // by 2 on each side moves the corner to (2, 106) and adds 4 to both sizes.
  const PanelRect tile{4, 108, 80, 100};
  const PanelRect settled{2, 106, 84, 104};
  // Draws the same row from a given starting frame and returns the rectangle of its first card, or
  // nothing while the tile is still plain. The selection is on in every case, so it also checks
  // the switch.
  const auto card_of = [&](PanelFrame start) -> std::optional<PanelRect> {
    const PanelFrame frame = drawn(strip_of(2, 5), 500.0f, std::move(start));
    EXPECT_EQ(switch_of(frame, select), std::optional(true));
    const auto cards = commands_of<cmd::Card>(frame);
    if (cards.empty()) return std::nullopt;
    return cards[0].rect;
  };
  EXPECT_EQ(card_of({}), settled);  // no animation for it

  PanelFrame chosen_now;
  // The last frame had this switch off and the row now draws it on, which marks the frame as the
  // one where the tile is chosen.
  chosen_now.last_switches.push_back({select, false});
  EXPECT_EQ(card_of(chosen_now), std::nullopt);
  // The earlier call got a copy, so the same seeded frame can be used again; without animation
  // even the frame of choosing shows the settled card.
  chosen_now.no_animation = true;
  EXPECT_EQ(card_of(chosen_now), settled);

  PanelFrame young;
  young.switch_animations.push_back({select, 0.05f, true});
  EXPECT_EQ(card_of(young), std::nullopt);

  PanelFrame springing;
  // The first 0.08 s are the wait, so this is 0.2 s into the spring. The exact shape isn't fixed
  // here, just that the card has left the tile and not yet settled.
  springing.switch_animations.push_back({select, 0.08f + 0.2f, true});
  const std::optional<PanelRect> mid = card_of(springing);
  ASSERT_TRUE(mid.has_value());
  EXPECT_NE(*mid, settled);
  EXPECT_NE(*mid, tile);

  PanelFrame done;
  // At 0.9 s into the spring the card must match the settled rectangle exactly, though the
  // animation is still listed in the frame.
  done.switch_animations.push_back({select, 0.08f + 0.9f, true});
  EXPECT_EQ(card_of(done), settled);
}

}  // namespace
}  // namespace kelvane
