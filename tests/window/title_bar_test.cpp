#include "window/title_bar.h"

#include <gtest/gtest.h>

namespace kelvane {
namespace {

TEST(TitleBar, TheThreeButtonsOfAn800PointWindow) {
  struct Case {
    float x, y;
    bool maximised;
    std::uint8_t button;
  };
  const Case cases[] = {
      {679.9f, 10, false, 255}, {680, 10, false, 0},   {711.9f, 10, false, 0}, {712, 10, false, 255},
      {720, 10, false, 1},      {751.9f, 10, false, 1}, {752, 10, false, 255}, {760, 10, false, 2},
      {791.9f, 10, false, 2},   {792, 10, false, 255},  {795, 10, false, 255}, {795, 10, true, 2},
      {799.9f, 10, true, 2},    {700, 2, false, 255},   {700, 2, true, 0},     {700, 4, false, 0},
      {700, 35.9f, false, 0},   {700, 36, false, 255},  {700, -1, true, 255},
  };
  for (const Case& c : cases)
    EXPECT_EQ(title_bar_hit(c.x, c.y, 800, c.maximised), c.button) << c.x << "," << c.y << " " << c.maximised;
}

TEST(TitleBar, EdgesCornersAndTheDraggableStrip) {
  struct Case {
    float x, y;
    bool maximised;
    WindowHit hit;
  };
  const Case cases[] = {
      {10, 3, false, WindowHit::TopLeft},   {10, 20, false, WindowHit::Caption},
      {3, 10, false, WindowHit::TopLeft},   {3, 300, false, WindowHit::Left},
      {17, 3, false, WindowHit::Top},       {400, 597, false, WindowHit::Bottom},
      {797, 300, false, WindowHit::Right},  {797, 590, false, WindowHit::BottomRight},
      {790, 597, false, WindowHit::BottomRight}, {785, 3, false, WindowHit::TopRight},
      {3, 590, false, WindowHit::BottomLeft}, {400, 300, false, WindowHit::Normal},
      {400, 39.9f, false, WindowHit::Caption}, {400, 40, false, WindowHit::Normal},
      // The panel takes the three buttons; a maximised window has no resize edges.
      {700, 10, false, WindowHit::Normal},  {770, 10, false, WindowHit::Normal},
      {3, 3, true, WindowHit::Caption},     {3, 300, true, WindowHit::Normal},
  };
  for (const Case& c : cases)
    EXPECT_EQ(window_hit(c.x, c.y, 800, 600, c.maximised), c.hit) << c.x << "," << c.y << " " << c.maximised;
}

TEST(TitleBar, TheCaptionFadesInAQuarterSecondAndAtOnceUnderReducedMotion) {
  struct Case {
    float fade;
    bool wanted;
    double dt;
    bool reduced;
    float after;
  };
  const Case cases[] = {
      {0.0f, true, 0.125, false, 0.5f}, {0.5f, true, 0.25, false, 1.0f}, {1.0f, false, 0.0625, false, 0.75f},
      {0.1f, false, 0.25, false, 0.0f}, {0.0f, true, 0.0, true, 1.0f},   {1.0f, false, 0.0, true, 0.0f},
      {1.0f, true, 1.0, false, 1.0f},
  };
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(step_caption_fade(c.fade, c.wanted, c.dt, c.reduced), c.after) << c.fade << " " << c.wanted;
}

TEST(TitleBar, TheHoveredCaptionButtonOnlyWhileTheBarShowsItsButtons) {
  struct Case {
    float fade;
    std::uint8_t caption;
    bool inside;
    float x, y;
    std::uint8_t button;
  };
  const Case cases[] = {
      {1.0f, 0, true, 776, 20, 2},   {0.3f, 0, true, 690, 20, 0}, {1.0f, 1, true, 795, 2, 2},
      {1.0f, 0, true, 795, 2, 255},  {0.0f, 0, true, 776, 20, 255}, {1.0f, 2, true, 776, 20, 255},
      {1.0f, 0, false, 776, 20, 255}, {1.0f, 0, true, 400, 20, 255},
  };
  for (const Case& c : cases)
    EXPECT_EQ(caption_button_under(c.fade, c.caption, c.inside, c.x, c.y, 800), c.button) << c.x << "," << c.y;
}

}  // namespace
}  // namespace kelvane
