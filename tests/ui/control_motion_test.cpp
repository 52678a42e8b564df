/*
 * Exercises apply_control_motion, which rewrites the rects and opacities of finished quads in
 * place from the presses and opening slide held in a frame. The stretch functions are also called
 * directly, both for their own limits and to supply an expected width.
 */
#include "ui/control_motion.h"

#include <gtest/gtest.h>

#include "ui/ui_action_fixture.h"

#include "panel_quad_fixture.h"

namespace kelvane {
namespace {

const PanelRect sheet{0, 0, 400, 300};
const PanelRect button{100, 100, 80, 40};

// A frame whose one button was pressed the given number of seconds ago. The press holds just an
// id; the button's rect is in controls and hits, where its region follows the sheet's and so lies
// over it.
PanelFrame pressed(float seconds) {
  PanelFrame frame;
  frame.sheets = {sheet};
  frame.controls = {button};
  frame.hits = {{sheet, test::panel_glass()}, {button, test::control("Tile(1)")}};
  frame.presses = {{test::id_of("Tile(1)"), seconds}};
  return frame;
}

TEST(ControlMotion, ABounceScalesTheButtonButNotItsText) {
  std::vector<Quad> quads{test_quad({100, 100, 80, 40}, quad_pane), test_quad({130, 112, 8, 16}, quad_glyph)};
  std::vector<Quad> before = quads;
  apply_control_motion(pressed(0.08f), quads, 1.0f, glass_look_liquid, {});
  EXPECT_GT(quads[0].rect[2], 80.0f);
  EXPECT_LT(quads[0].rect[3], 40.0f);
  EXPECT_EQ(quads[1].rect, before[1].rect);
}

// A glass quad with lens values at the button's place holds the whole control still, including the
// plain quad that would otherwise bounce.
TEST(ControlMotion, ShapedGlassKeepsItsControlStill) {
  Quad lens = test_quad({100, 100, 80, 40}, quad_glass);
  lens.lens = {40, 20, 10, 0.6f};
  std::vector<Quad> quads{test_quad({100, 100, 80, 40}, quad_plain), lens};
  std::vector<Quad> before = quads;
  apply_control_motion(pressed(0.08f), quads, 1.0f, glass_look_liquid, {});
  EXPECT_EQ(quads[0].rect, before[0].rect);
  EXPECT_EQ(quads[1].rect, before[1].rect);
}

// Both presses have the same age, so the width is scaled by the same factor twice.
TEST(ControlMotion, TwoPressesMultiply) {
  Stretch one = bounce_stretch(0.08f, 80, 40);
  std::vector<Quad> quads{test_quad({100, 100, 80, 40}, quad_plain)};
  PanelFrame frame = pressed(0.08f);
  frame.presses.push_back({test::id_of("Tile(1)"), 0.08f});
  apply_control_motion(frame, quads, 1.0f, glass_look_liquid, {});
  EXPECT_NEAR(quads[0].rect[2], 80.0f * one.kx * one.kx, 1e-3f);
}

// Each pass has a single reason to stay still: first the look, then reduced motion under the
// liquid look. The unchanged opacity shows that the opening slide is held back as well as the
// bounce.
TEST(ControlMotion, NothingMovesInLookZeroOrUnderReducedMotion) {
  for (bool reduced : {false, true}) {
    PanelFrame frame = pressed(0.08f);
    frame.reduced_motion = reduced;
    frame.slide = {true, 0.0f};
    std::vector<Quad> quads{test_quad({100, 100, 80, 40}, quad_plain)};
    apply_control_motion(frame, quads, 1.0f, reduced ? glass_look_liquid : glass_look_today, {});
    EXPECT_EQ(quads[0].rect, (Vec4f{100, 100, 80, 40}));
    EXPECT_EQ(quads[0].fill[3], 1.0f);
  }
}

// The fourth argument of -1 means no jiggle is running. At 0.05 seconds a jiggle widens and
// flattens the control; by 0.6 it is over.
TEST(ControlMotion, RestSwellAndJiggle) {
  EXPECT_FALSE(swell_stretch(false, 0, -1, 80, 40).moves);
  Stretch full = swell_stretch(true, 1.0f, -1, 80, 40);
  EXPECT_GT(full.kx, 1.0f);
  Stretch jiggle = swell_stretch(false, 0, 0.05f, 80, 40);
  EXPECT_GT(jiggle.kx, 1.0f);
  EXPECT_LT(jiggle.ky, 1.0f);
  EXPECT_FALSE(swell_stretch(false, 0, 0.6f, 80, 40).moves);
}

TEST(ControlMotion, TheOpeningSlideDelaysTheRightHalf) {
  PanelFrame frame;
  frame.sheets = {sheet};
  frame.slide = {true, 0.1f};
  std::vector<Quad> quads{test_quad({190, 50, 20, 10}, quad_plain), test_quad({300, 50, 20, 10}, quad_plain),
                          test_quad({0, 0, 400, 300}, quad_frost), test_quad({190, 150, 20, 10}, quad_plain)};
  // The group owns the quads from index 3 up to, but not including, 4. For the first quad f is
  // 0.25, so k is 0.578125 and its top is at 60.125.
  std::vector<GroupQuads> groups{{{3, 4}, {}, {}, 0}};
  apply_control_motion(frame, quads, 1.0f, glass_look_liquid, groups);
  // On the middle (200) counts as the left half: f = (0.1 - 0.06) / 0.16.
  float k = 1.0f - 0.75f * 0.75f * 0.75f;
  EXPECT_FLOAT_EQ(quads[0].rect[1], 50 + 24 * (1 - k));
  EXPECT_FLOAT_EQ(quads[0].fill[3], k);
  EXPECT_GT(quads[1].rect[1], quads[0].rect[1]);
  EXPECT_EQ(quads[2].rect[1], 0.0f);  // frost stays
  EXPECT_EQ(quads[3].rect[1], 150.0f);  // a group's quads are the transitions' business
}

}  // namespace
}  // namespace kelvane
