/*
 * Follows text on its way to a figure: characters become rows of dots and marks, marked cells
 * become positions around a centre, and each position becomes several points at different depths.
 * The stages are tested apart, with small inputs whose results can be worked out by hand.
 * Characters that cannot be drawn stop the first stage with a message.
 */
#include "school/figure_glyphs.h"

#include <gtest/gtest.h>

namespace kelvane {
namespace {

TEST(FigureGlyphs, TextBecomesRows) {
  const std::vector<std::string> hello = *text_to_glyph_rows("HELLO");
  ASSERT_EQ(hello.size(), 5u);
  // Five glyphs 3 wide with 4 blank columns between them make 5 * 3 + 4 = 19.
  for (const std::string& row : hello) EXPECT_EQ(row.size(), 19u);
  EXPECT_EQ(hello[0], "#.#.###.#...#....#.");
  EXPECT_EQ(hello[2], "###.##..#...#...#.#");
  EXPECT_EQ(*text_to_glyph_rows("hello"), hello);

  EXPECT_EQ(*text_to_glyph_rows("0"),
            (std::vector<std::string>{"###", "#.#", "#.#", "#.#", "###"}));
  EXPECT_EQ(*text_to_glyph_rows(":"), (std::vector<std::string>{"...", ".#.", "...", ".#.", "..."}));

  // Lines split at line feeds, one empty row between them; an empty line gives empty rows.
  const std::vector<std::string> two = *text_to_glyph_rows("A\n");
  // Each line is 5 rows high, so with the separating row at index 5 the total is 5 + 1 + 5 = 11.
  ASSERT_EQ(two.size(), 11u);
  EXPECT_EQ(two[5], "");
  EXPECT_EQ(two[10], "");
}

TEST(FigureGlyphs, CharactersOutsideTheFont) {
  const std::pair<const char*, const char*> cases[] = {
      {"%", "text can draw A to Z, 0 to 9, space and : . ! ? -, not '%'"},
      {"ab\xc3\xa9", "text can draw A to Z, 0 to 9, space and : . ! ? -, not '\xc3\xa9'"},
      {"A\rB", "text can draw A to Z, 0 to 9, space and : . ! ? -, not '\\r'"},
      {"'", "text can draw A to Z, 0 to 9, space and : . ! ? -, not '\\''"},
  };
  // The message quotes the first character that cannot be drawn: a two-byte letter is shown whole,
  // while a control character or a quote is escaped.
  for (const auto& [text, message] : cases) {
    EXPECT_EQ(text_to_glyph_rows(text).error().message, message);
  }
}

TEST(FigureGlyphs, CellsAreCentred) {
  const std::vector<std::string> rows{"#.#", "", "x"};
  const std::vector<FigureCell> cells = layout_glyph_rows(rows, 10.0f);
  // Each row is centred on its own width, so the lone mark lands at x = 0 and not under the left
  // one. The empty row still takes up height, which puts the third row at y = 10.
  EXPECT_EQ(cells, (std::vector<FigureCell>{{-10, -10}, {10, -10}, {0, 10}}));
  EXPECT_TRUE(layout_glyph_rows({}, 10.0f).empty());
}

TEST(FigureGlyphs, LayersAroundEachCell) {
  const std::vector<FigureCell> cells{{0, 0}, {10, 0}};
  const std::vector<FigurePoint> three = figure_cells_to_points(cells, 3, 10.0f);
  ASSERT_EQ(three.size(), 6u);
  EXPECT_EQ(three[0], (FigurePoint{0, 0, 0, 1}));
  // Sideways offsets grow with the gap but depth does not: -0.6 stays as it is at a gap of 10.
  EXPECT_EQ(three[1], (FigurePoint{-0.2f * 10.0f, -0.14f * 10.0f, -0.6f, 1}));
  EXPECT_EQ(three[2], (FigurePoint{0.2f * 10.0f, 0.14f * 10.0f, 0.45f, 1}));
  // Points are grouped by cell, so index 3 is the first layer of the second cell.
  EXPECT_EQ(three[3].x, 10.0f);
  EXPECT_EQ(figure_cells_to_points(cells, 4, 1.0f)[3], (FigurePoint{0.04f, 0.24f, -0.3f, 1}));
  // Layers stop at 4, so asking for 9 gives 2 * 4 = 8 points.
  EXPECT_EQ(figure_cells_to_points(cells, 9, 1.0f).size(), 8u);
}

}  // namespace
}  // namespace kelvane
