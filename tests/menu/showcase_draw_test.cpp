/*
 * Checks the drawing of the showcase's buttons, steppers and picker column without a screen.
 * Drawing through a Canvas records text commands and hit regions in its PanelFrame, and the tests
 * read both back: the commands tell what is seen, the hits what can be clicked.
 */
#include "menu/showcase_draw.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "canvas_fixture.h"
#include "picker_fixture.h"

namespace kelvane {
namespace {

using test::canvas_on;
using test::commands_of;

// In drawing order, including text drawn dimmed.
std::vector<std::string> texts_of(const PanelFrame& frame) {
  std::vector<std::string> out;
  for (const cmd::Text& t : commands_of<cmd::Text>(frame)) out.push_back(t.text);
  return out;
}

bool has_hit(const PanelFrame& frame, const PanelAction& action) {
  return std::ranges::any_of(frame.hits, [&](const HitRegion& h) { return h.action == action; });
}

TEST(ShowcaseDraw, PillButtonWithoutIdIsDimmedAndDead) {
  PanelFrame frame;
  Canvas canvas = canvas_on(frame);
  const PanelAction clear = act::Picker{PickerAction{PickerAction::Kind::Clear, 0, 0}};
  // Without an action the button is still drawn, at 0.4 opacity, but adds no hit region.
  draw_pill_button(canvas, {0, 0, 120, 32}, "Clear filters", std::nullopt);
  EXPECT_TRUE(frame.hits.empty());
  // Read before the second button is drawn, since back() would then give that one's text.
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
  // For example, a text 17 points wide needs 105, so the smallest width that passes both checks is
  // 108.
  EXPECT_GE(w, trimmed_width(canvas, "80") + 88.0f);
}

TEST(ShowcaseDraw, PickerColumnDrawsItsControls) {
  test::PickerFixture f;
  const CollectionPage p = f.page();
  PanelFrame frame;
  Canvas canvas = canvas_on(frame);
  // Tall enough that no row is culled, which makes this the full list to compare with.
  draw_picker_column(canvas, f.inputs(p), false, {100, 50, 224, 2000}, 0.0f);
  const auto texts = texts_of(frame);
  for (std::string_view want : {"FIND", "CHANGE MANY", "Add all", "Remove all", "Clear filters", "originals"})
    EXPECT_NE(std::ranges::find(texts, want), texts.end()) << want;
  EXPECT_TRUE(has_hit(frame, chip_action(2, 2)));
  EXPECT_TRUE(has_hit(frame, act::Picker{PickerAction{PickerAction::Kind::Shown, 1, 0}}));
  // "Clear filters" is among the texts above yet has no hit: no filter is set, so the button is
  // dead.
  EXPECT_FALSE(has_hit(frame, act::Picker{PickerAction{PickerAction::Kind::Clear, 0, 0}}));

  // scrolled past its head, a short column culls the rows out of view
  PanelFrame culled;
  Canvas small = canvas_on(culled);
  draw_picker_column(small, f.inputs(p), false, {100, 50, 224, 100}, 400.0f);
  const auto few = texts_of(culled);
  EXPECT_EQ(std::ranges::find(few, "FIND"), few.end());
  EXPECT_LT(few.size(), texts.size());
}

}  // namespace
}  // namespace kelvane
