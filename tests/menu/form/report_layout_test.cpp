/*
 * Checks how a window's size picks the form's layout and rectangle. The layouts are tried from the
 * roomiest to the tightest in the page rectangle, then the taller rectangle serves as the
 * fallback. Expected heights are computed from form_layouts with the same text wrapping, so the
 * tests follow changes to the notes.
 */
#include "menu/form/report_layout.h"

#include <gtest/gtest.h>

#include "ui/canvas_fixture.h"
#include "text/text_layout.h"

namespace kelvane {
namespace {

using test::canvas_on;

TEST(ReportLayout, EachWindowHeightTakesItsLayoutAndRectangle) {
  PanelFrame frame;
  const Canvas canvas = canvas_on(frame);
  const float pw = 360.0f;
  const auto lines = [&](std::size_t i) {
    return wrap_text(canvas.fonts, canvas.look, form_layouts[i].note, BODY, pw - 48.0f, no_line_limit).size();
  };
  // Counts no item rows, matching the 0 items in the ReportSpace below.
  const auto needs = [&](std::size_t i) {
    return report_fixed_height(form_layouts[i], lines(i), 0) + 24.0f * static_cast<float>(form_layouts[i].least_text_rows);
  };
  // A page rectangle of exactly a layout's need takes that layout; one point less the next.
  struct Case {
    float page_height;
    std::size_t layout;
    bool tall;
  } cases[] = {
      {needs(0), 0, false},
      {needs(0) - 1, 1, false},
      {needs(2), 2, false},
      {needs(3), 3, false},
      {needs(3) - 1, 3, true},   // the tall rectangle is 56 points taller: only the tightest fits
      {40.0f, 3, true},          // too small for any: tall with the tightest layout
  };
  for (const Case& c : cases) {
    // Adds the top of 100 and the bottom margin of 16, so the page rectangle comes out at exactly
    // page_height.
    ReportSpace space{400.0f, c.page_height + 100.0f + 16.0f, false, false, 0};
    const ReportPlace place = choose_report_place(canvas, space);
    EXPECT_EQ(place.layout, c.layout) << c.page_height;
    EXPECT_EQ(place.tall, c.tall) << c.page_height;
    EXPECT_EQ(report_form_height(canvas, space), c.tall);
    EXPECT_EQ(place.rect.x, 400.0f - 16.0f - pw);
    EXPECT_EQ(place.rect.y, c.tall ? 44.0f : 100.0f);
  }
}

TEST(ReportLayout, ItemRowsCountUpToTheLayoutsMostAndTheCompactPanelMovesTheTops) {
  const FormLayout& third = form_layouts[2];
  // Five items still add only two rows of 36 points, the most this layout shows.
  EXPECT_EQ(report_fixed_height(third, 4, 5) - report_fixed_height(third, 4, 0), 2 * 36.0f);
  PanelFrame frame;
  const Canvas canvas = canvas_on(frame);
  const ReportPlace place = choose_report_place(canvas, {300.0f, 20.0f, true, true, 0});
  EXPECT_EQ(place.rect.x, 16.0f);
  // A 300-point window cannot hold 360, so the width becomes 300 - 2 * 16 = 268.
  EXPECT_EQ(place.rect.w, 268.0f);
  EXPECT_EQ(place.rect.y, 32.0f);
  EXPECT_EQ(place.rect.h, 88.0f - 32.0f);
}

}  // namespace
}  // namespace kelvane
