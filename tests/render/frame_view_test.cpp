/*
 * Checks how the look settings and the dials become the one View handed to drawing. Each test sets
 * a few settings, builds a View through frame_view and compares its colours with panel_colour of
 * the expected value, so the comparisons are exact and need no drawing.
 */
#include "render/frame_view.h"

#include <gtest/gtest.h>

#include "render/panel_colour.h"
#include "theme/palette.h"

namespace kelvane {
namespace {

// All zeros stands for a line, fringe, ink or lens that is off.
const Vec4f none{0, 0, 0, 0};

View view_with(FishOutline outlines, bool ink = false) {
  LookState look;
  look.fish_outline = outlines;
  look.blue_ink = ink;
  return frame_view(800, 600, 2, look, ViewDials{});
}

// The line and the fringe are set apart from each other: Light and Dark have a line and no fringe.
// In the fringe, panel_colour's second argument is the ring's width in points, 1 for TwoTone and 2
// for Halo.
TEST(FrameView, LineAndFringeFollowTheOutlinesSetting) {
  struct Case {
    FishOutline outlines;
    Vec4f line, fringe;
  };
  const Case cases[] = {
      {FishOutline::Natural, none, none},  // the species' own colours
      {FishOutline::TwoTone, panel_colour(0x06141B), panel_colour(0xF4FBFA, 1)},  // a one-point ring
      {FishOutline::Light, panel_colour(0xF4FBFA), none},
      {FishOutline::Dark, panel_colour(0x06141B), none},
      {FishOutline::Halo, panel_colour(0x06141B), panel_colour(0xFFFFFF, 2)},
  };
  for (const Case& c : cases) {
    const View v = view_with(c.outlines);
    EXPECT_EQ(v.line, c.line) << int(c.outlines);
    EXPECT_EQ(v.fringe, c.fringe) << int(c.outlines);
  }
}

// Ink wins over every outline setting, so all five must give the same paper and no line or fringe.
TEST(FrameView, TheInkPackTurnsTheTankToPaper) {
  for (FishOutline outlines :
       {FishOutline::Natural, FishOutline::TwoTone, FishOutline::Light, FishOutline::Dark, FishOutline::Halo}) {
    const View v = view_with(outlines, true);
    EXPECT_EQ(v.vignette, 0.0f);
    EXPECT_EQ(v.water_top, panel_colour(0xF6F5EF));
    EXPECT_EQ(v.water_bottom, panel_colour(0xF6F5EF));
    EXPECT_EQ(v.far, panel_colour(0xF6F5EF));
    EXPECT_EQ(v.line, none);
    EXPECT_EQ(v.fringe, none);
    EXPECT_EQ(v.ink, panel_colour(0x1F3CA6));
  }
  const View plain = view_with(FishOutline::Natural);
  EXPECT_EQ(plain.vignette, 0.35f);
  EXPECT_EQ(plain.far, (Vec4f{0, 0, 0, 1}));
  EXPECT_EQ(plain.ink, none);
}

// The light flag picks shade, outline and shadow, while aquarium_look picks the palette of the
// marks. The two are set to differ here, so a mix-up of them would show.
TEST(FrameView, TheMenuLookAndTheTankLookAreSeparate) {
  LookState look;
  look.light = true;
  look.aquarium_look = Look::Depth;
  const View v = frame_view(10, 20, 1.5f, look, ViewDials{});
  EXPECT_EQ(v.size, (Vec2f{10, 20}));
  EXPECT_EQ(v.dpr, 1.5f);
  EXPECT_EQ(v.shade, panel_colour(0xD3E2EF));
  EXPECT_EQ(v.outline, panel_colour(0x1D3146));
  EXPECT_EQ(v.shadow, panel_colour(0x24507A, 0.15f));
  EXPECT_EQ(v.marks[0], panel_colour(theme_colour(depth_palette(), theme_role::ink)));
  EXPECT_EQ(v.marks[4], panel_colour(theme_colour(depth_palette(), theme_role::legendary)));
  look.aquarium_look = Look::Light;
  EXPECT_EQ(frame_view(10, 20, 1, look, ViewDials{}).marks[2],
            panel_colour(theme_colour(light_palette(), theme_role::rare)));
}

TEST(FrameView, TheLensShowsOnlyWhileOn) {
  ViewDials dials;
  EXPECT_EQ(frame_view(1, 1, 1, LookState{}, dials).lens, none);
  dials.lens = Vec4f{12.0f, 1.9f, 0.04f, 1.0f};
  EXPECT_EQ(frame_view(1, 1, 1, LookState{}, dials).lens, *dials.lens);
  EXPECT_EQ(frame_view(1, 1, 1, LookState{}, dials).liquid, dials.liquid);
  // The bend dial travels in the first value of liquid2, and the other three stay zero.
  EXPECT_EQ(frame_view(1, 1, 1, LookState{}, dials).liquid2, (Vec4f{dials.bend, 0, 0, 0}));
}

}  // namespace
}  // namespace kelvane
