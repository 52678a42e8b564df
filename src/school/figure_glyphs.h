#pragma once
// The figure font and the steps that turn text or glyph rows into the places of a figure: a 3 x 5
// pixel font of 42 characters, glyph rows of '#' and '.', the cells they light, and the layered
// places that fish take around each cell.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/error.h"

namespace kelvane {

// One place of a figure, relative to its middle (y down). `layer` is the depth of the place
// against the figure's plane (-1 to 1); `spin` is the place's own factor on the figure's spin.
struct FigurePoint {
  float x = 0;
  float y = 0;
  float layer = 0;
  float spin = 1;
  friend bool operator==(const FigurePoint&, const FigurePoint&) = default;
};

// The centre of one lit cell, relative to the figure's middle.
struct FigureCell {
  float x = 0;
  float y = 0;
  friend bool operator==(const FigureCell&, const FigureCell&) = default;
};

// What the font can draw, as the refusal names it.
inline constexpr std::string_view figure_font_description = "A to Z, 0 to 9, space and : . ! ? -";

// Each line of the text (split at line feeds) becomes five rows of '#' and '.', its glyphs one
// '.' apart; an empty row stands between lines. Lower-case letters draw as capitals. The first
// character outside the font is refused: "text can draw A to Z, 0 to 9, space and : . ! ? -, not 'é'".
Result<std::vector<std::string>> text_to_glyph_rows(std::string_view text);

// How many cells layout_glyph_rows gives the rows, counted without laying them out.
std::size_t lit_cell_count(std::span<const std::string> rows);

// A cell for every character of the rows that is neither a space nor '.', `cell` points apart,
// each row centred on the widest and the block on (0, 0); row by row, left to right.
std::vector<FigureCell> layout_glyph_rows(std::span<const std::string> rows, float cell);

// Each cell gives `layers` places (at most 4), one per fixed layer offset scaled by `scale`:
// on the plane, up-left behind, down-right in front, and below behind.
std::vector<FigurePoint> figure_cells_to_points(std::span<const FigureCell> cells,
                                                std::uint32_t layers, float scale);

}  // namespace kelvane
