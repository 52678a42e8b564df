/*
 * Checks the title bar's geometry and fade as plain functions of numbers, with no window opened.
 * Each test walks a table of cases and streams the failing inputs, so a broken row can be found
 * from the message. The hit tests use an 800-point-wide window and put points just inside and just
 * outside each boundary. The last test joins the two subjects: a button counts as hovered only if
 * the fade, the caption's look and the pointer allow it.
 */
#include "window/title_bar.h"

#include <gtest/gtest.h>

namespace kelvane {
namespace {

constexpr std::optional<CaptionButton> no_button;
constexpr std::optional<CaptionButton> minimise = CaptionButton::Minimize, maximise = CaptionButton::Maximize,
                                       close_button = CaptionButton::Close;

// The buttons are 32 points wide with 8-point gaps: 680 to 712, 720 to 752 and 760 to 792, with y
// from 4 up to but not including 36. Maximised, the hit area reaches the window's top and right
// edges, so x 795 or y 2 still finds a button, while y -1 finds none.
TEST(TitleBar, TheThreeButtonsOfAn800PointWindow) {
  struct Case {
    float x, y;
    bool maximised;
    std::optional<CaptionButton> button;
  };
  const Case cases[] = {
      {679.9f, 10, false, no_button}, {680, 10, false, minimise},      {711.9f, 10, false, minimise},
      {712, 10, false, no_button},    {720, 10, false, maximise},      {751.9f, 10, false, maximise},
      {752, 10, false, no_button},    {760, 10, false, close_button},  {791.9f, 10, false, close_button},
      {792, 10, false, no_button},    {795, 10, false, no_button},     {795, 10, true, close_button},
      {799.9f, 10, true, close_button}, {700, 2, false, no_button},    {700, 2, true, minimise},
      {700, 4, false, minimise},      {700, 35.9f, false, minimise},   {700, 36, false, no_button},
      {700, -1, true, no_button},
  };
  for (const Case& c : cases)
    EXPECT_EQ(title_bar_hit(c.x, c.y, 800, c.maximised), c.button) << c.x << "," << c.y << " " << c.maximised;
}

// Corners win over edges and reach further along them: (10, 3) is TopLeft, but (17, 3) is already
// Top. The caption strip ends just before y 40.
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

// The fade moves by four times dt and is held between 0 and 1: 0 + 0.125 * 4 gives 0.5, and 0.1 -
// 0.25 * 4 stops at 0. Under reduced motion it lands on its target even with a dt of zero.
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

// A partly faded bar, 0.3 here, already answers; a fade of zero, the ShortBar look or a pointer
// outside gives no button even at (776, 20), which is over Close.
TEST(TitleBar, TheHoveredCaptionButtonOnlyWhileTheBarShowsItsButtons) {
  using enum CaptionLook;
  struct Case {
    float fade;
    CaptionLook caption;
    bool inside;
    float x, y;
    std::optional<CaptionButton> button;
  };
  const Case cases[] = {
      {1.0f, Normal, true, 776, 20, close_button}, {0.3f, Normal, true, 690, 20, minimise},
      {1.0f, Maximised, true, 795, 2, close_button}, {1.0f, Normal, true, 795, 2, no_button},
      {0.0f, Normal, true, 776, 20, no_button},    {1.0f, ShortBar, true, 776, 20, no_button},
      {1.0f, Normal, false, 776, 20, no_button},   {1.0f, Normal, true, 400, 20, no_button},
  };
  for (const Case& c : cases)
    EXPECT_EQ(caption_button_under(c.fade, c.caption, c.inside, c.x, c.y, 800), c.button) << c.x << "," << c.y;
}

}  // namespace
}  // namespace kelvane
