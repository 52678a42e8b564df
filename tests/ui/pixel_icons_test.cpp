/*
 * Checks that draw_icon turns rows of characters into filled rectangles, and that the built-in
 * bitmaps are well formed. Neighbouring lit cells in a row are joined into one rectangle, and each
 * row is handled by itself. The tests read the rectangles straight from the draw list, so they fix
 * the order of drawing too.
 */
#include "ui/pixel_icons.h"

#include <gtest/gtest.h>

namespace kelvane {
namespace {

// Draws at (10, 20) and returns the rectangles in drawing order. It also checks on the way that
// each is a plain fill, with no rim and square corners.
std::vector<PanelRect> runs(std::span<const std::string_view> rows, std::size_t count, float scale = 2.0f) {
  std::vector<DrawCommand> draw;
  draw_icon(draw, PixelIcon{rows}, count, 10, 20, scale, {1, 0, 0, 1});
  std::vector<PanelRect> out;
  for (const DrawCommand& c : draw) {
    const auto& glass = std::get<cmd::GlassRect>(c);
    EXPECT_EQ(glass.fill, (Vec4f{1, 0, 0, 1}));
    EXPECT_EQ(glass.rim, (Vec4f{}));
    EXPECT_EQ(glass.rim_width, 0.0f);
    EXPECT_EQ(glass.radius, 0.0f);
    out.push_back(glass.rect);
  }
  return out;
}

TEST(PixelIcon, EachRunOfLitCellsIsOneRectangle) {
  const std::string_view full[] = {"#########"};
  // Nine cells at scale 2 make one rectangle 18 wide.
  EXPECT_EQ(runs(full, 1), (std::vector<PanelRect>{{10, 20, 18, 2}}));
  const std::string_view ends[] = {"#.....#"};
  // The gap splits the row: the last cell is column 6, at 10 + 6 * 2 = 22.
  EXPECT_EQ(runs(ends, 1), (std::vector<PanelRect>{{10, 20, 2, 2}, {22, 20, 2, 2}}));
  // Only "#" is lit: any other character, one outside ASCII too, is a clear cell of its own.
  const std::string_view other[] = {".x#"};
  // The lit cell is column 2, so at scale 3 it starts at 10 + 6 = 16.
  EXPECT_EQ(runs(other, 1, 3.0f), (std::vector<PanelRect>{{16, 20, 3, 3}}));
  const std::string_view clear[] = {".......", "##....."};
  EXPECT_EQ(runs(clear, 2), (std::vector<PanelRect>{{10, 22, 4, 2}}));
  // The count limits the rows drawn from the top; with 1, the lit second row is left out.
  EXPECT_TRUE(runs(clear, 1).empty());
}

TEST(PixelIcon, BitmapsHaveTheirSizesAndEvenRows) {
  struct Case {
    const PixelIcon& icon;
    std::size_t width;
    std::size_t height;
  };
  const Case cases[] = {
      {icon::aquarium, 12, 6},     {icon::collection, 8, 8},   {icon::items, 6, 7},     {icon::agents, 5, 7},
      {icon::settings, 11, 11},    {icon::lab, 6, 7},          {icon::close, 7, 7},     {icon::report_bug, 9, 10},
      {icon::send_feedback, 11, 10}, {icon::back, 9, 7},       {icon::quit, 11, 11},    {icon::restart, 11, 11},
      {icon::auto_resize, 11, 11}, {icon::minimise, 7, 7},     {icon::maximise, 7, 7},  {icon::restore, 7, 7},
      {icon::caption_close, 7, 7}, {icon::clock, 9, 8},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.icon.width(), c.width);
    EXPECT_EQ(c.icon.height(), c.height);
    // Every row is compared with the icon's width, since one short or long row would put its cells
    // out of line without any error.
    for (std::string_view row : c.icon.rows) EXPECT_EQ(row.size(), c.width) << row;
  }
  EXPECT_TRUE(std::ranges::equal(icon::caption_close.rows, icon::close.rows));
}

TEST(PixelIcon, TheLabsQuestionMarkHasItsDotApart) {
  EXPECT_EQ(icon::lab.rows[5], "......");
  std::vector<DrawCommand> draw;
  draw_icon(draw, icon::lab, icon::lab.height(), 0, 0, 2, {1, 1, 1, 1});
  // Rows are drawn from top to bottom, so the dot in the last row is the last command. Column 3 of
  // row 6 at scale 2 lands at (6, 12).
  EXPECT_EQ(std::get<cmd::GlassRect>(draw.back()).rect, (PanelRect{6, 12, 2, 2}));
}

TEST(PixelIcon, SevenCellsAtScaleTwoCoverFourteenPoints) {
  std::vector<DrawCommand> draw;
  draw_icon(draw, icon::maximise, 7, 0, 0, 2, {1, 1, 1, 1});
  // The furthest right and bottom edges over all runs give the drawn size, as no single run need
  // reach both.
  float right = 0, bottom = 0;
  for (const DrawCommand& c : draw) {
    const PanelRect& r = std::get<cmd::GlassRect>(c).rect;
    right = std::max(right, r.x + r.w);
    bottom = std::max(bottom, r.y + r.h);
  }
  EXPECT_EQ(right, 14.0f);
  EXPECT_EQ(bottom, 14.0f);
  // Rows past the icon's height are not there to draw.
  std::vector<DrawCommand> more;
  draw_icon(more, icon::maximise, 50, 0, 0, 2, {1, 1, 1, 1});
  // Asking for 50 rows of a 7-row icon must stop at the seventh instead of reading past the end.
  EXPECT_EQ(more.size(), draw.size());
}

}  // namespace
}  // namespace kelvane
