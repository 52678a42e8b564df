/*
 * Pins the panel's motion curves at their ends, knees and overshoots, each a plain function of the
 * seconds passed. Other panel code compares and resumes times along these curves, so the end
 * values are mostly checked exactly.
 */
#include "ui/panel_curves.h"

#include <gtest/gtest.h>

namespace kelvane {
namespace {

TEST(PanelCurves, BounceIsContinuousAtItsKnee) {
  // Two pieces meet at 0.08 s, and both must give 0.06 there or the bounce would jump.
  EXPECT_NEAR(press_bounce(0.0799999f), 0.06f, 1e-5f);
  EXPECT_FLOAT_EQ(press_bounce(0.08f), 0.06f);
  EXPECT_EQ(press_bounce(0.98f), 0.0f);
  EXPECT_EQ(press_bounce(-0.01f), 0.0f);
}

TEST(PanelCurves, OpeningScaleRunsFromNothingToWhole) {
  EXPECT_EQ(opening_scale(0.0f), 0.0f);
  EXPECT_EQ(opening_scale(0.9f), 1.0f);
  EXPECT_GT(opening_scale(0.4f), 1.0f);  // the overshoot
  EXPECT_FLOAT_EQ(closing_scale(0.21f), 0.875f);
  // The inverse of the opening curve: the time found has reached 0.875, and 0.001 s earlier has
  // not.
  float t = opening_time_for(0.875f);
  EXPECT_GE(opening_scale(t), 0.875f);
  EXPECT_LT(opening_scale(t - 0.001f), 0.875f);
}

TEST(PanelCurves, DropCurve) {
  // The lift reaches the full 40 at 0.75 s and holds it afterwards.
  EXPECT_FLOAT_EQ(ui_wave(0.75f, 40, 0, 0, 1, false).lift, 40.0f);
  EXPECT_FLOAT_EQ(ui_wave(2.0f, 40, 0, 0, 1, false).lift, 40.0f);
  EXPECT_NEAR(ui_wave(0.465f, 40, 0, 0, 1, false).wobble, -0.1f, 1e-6f);
  EXPECT_NEAR(ui_wave(0.4649f, 40, 0, 0, 1, false).wobble, -0.1f, 1e-3f);
  Wave still = ui_wave(0.3f, 40, 0, 0, 1, true);
  EXPECT_EQ(still.stretch, 1.0f);
  EXPECT_EQ(still.lift, 0.0f);
  EXPECT_NEAR(ui_wave(0.465f + 0.22f, 40, 0, 0, 1, false).stretch, 1.0f, 1e-5f);
}

TEST(PanelCurves, HoverFlash) {
  EXPECT_FLOAT_EQ(hover_flash(0.0f, false), 0.6f);
  EXPECT_EQ(hover_flash(0.6f, false), 0.0f);
  EXPECT_EQ(hover_flash(0.1f, true), 0.0f);
}

TEST(PanelCurves, SlideStartsAtTheStartAndEndsExactly) {
  PanelRect from{0, 0, 40, 20};
  PanelRect to{100, 50, 60, 20};
  EXPECT_EQ(slide_between(from, to, 0.0f), from);
  EXPECT_EQ(slide_between(from, to, 0.22f), to);
  PanelRect mid = slide_between(from, to, 0.05f);
  EXPECT_GT(mid.w, 40.0f);  // the leading edge runs ahead
}

TEST(PanelCurves, SlideEasingPair) {
  EXPECT_EQ(slide_fast(0.0f), 0.0f);
  EXPECT_EQ(slide_slow(0.0f), 0.0f);
  // Halfway through its 0.11 s, this is 1 - 0.5³ = 0.875.
  EXPECT_FLOAT_EQ(slide_fast(0.055f), 0.875f);
  EXPECT_EQ(slide_fast(0.11f), 1.0f);
  // The slow one overshoots in its second half and lands on 1.
  EXPECT_GT(slide_slow(0.176f), 1.0f);
  EXPECT_FLOAT_EQ(slide_slow(0.22f), 1.0f);
}

}  // namespace
}  // namespace kelvane
