/*
 * Turns text into a cloud of places in three stages that can be used separately: text to glyph
 * rows, rows to cell centres, cells to layered places. The row stages read any text, since rows
 * may come straight from a caller and not from the font. Counting and layout share one rule for
 * what is lit, so a caller can check the size of a figure before building it. Nothing is kept
 * between calls.
 */
#include "school/figure_glyphs.h"

#include <algorithm>
#include <array>
#include <optional>

#include <fmt/format.h>

#include "base/text_line.h"
#include "base/utf8.h"

namespace kelvane {

namespace {

// Rows run from top to bottom, three characters wide; a row of another width would push the glyphs
// after it out of line.
struct Glyph {
  char32_t character;
  std::array<std::string_view, 5> rows;
};

// Searched from front to back, so the order is free. Letters are stored as capitals because the
// lookup folds to them. A character added here must also be named in `figure_font_description`,
// which the refusal quotes.
constexpr std::array<Glyph, 42> font{{
    {U' ', {"...", "...", "...", "...", "..."}},
    {U'!', {".#.", ".#.", ".#.", "...", ".#."}},
    {U'-', {"...", "...", "###", "...", "..."}},
    {U'.', {"...", "...", "...", "...", ".#."}},
    {U'0', {"###", "#.#", "#.#", "#.#", "###"}},
    {U'1', {".#.", "##.", ".#.", ".#.", "###"}},
    {U'2', {"###", "..#", "###", "#..", "###"}},
    {U'3', {"###", "..#", "###", "..#", "###"}},
    {U'4', {"#.#", "#.#", "###", "..#", "..#"}},
    {U'5', {"###", "#..", "###", "..#", "###"}},
    {U'6', {"###", "#..", "###", "#.#", "###"}},
    {U'7', {"###", "..#", "..#", "..#", "..#"}},
    {U'8', {"###", "#.#", "###", "#.#", "###"}},
    {U'9', {"###", "#.#", "###", "..#", "###"}},
    {U':', {"...", ".#.", "...", ".#.", "..."}},
    {U'?', {"##.", "..#", ".#.", "...", ".#."}},
    {U'A', {".#.", "#.#", "###", "#.#", "#.#"}},
    {U'B', {"##.", "#.#", "##.", "#.#", "##."}},
    {U'C', {".##", "#..", "#..", "#..", ".##"}},
    {U'D', {"##.", "#.#", "#.#", "#.#", "##."}},
    {U'E', {"###", "#..", "##.", "#..", "###"}},
    {U'F', {"###", "#..", "##.", "#..", "#.."}},
    {U'G', {".##", "#..", "#.#", "#.#", ".##"}},
    {U'H', {"#.#", "#.#", "###", "#.#", "#.#"}},
    {U'I', {"###", ".#.", ".#.", ".#.", "###"}},
    {U'J', {"..#", "..#", "..#", "#.#", ".#."}},
    {U'K', {"#.#", "#.#", "##.", "#.#", "#.#"}},
    {U'L', {"#..", "#..", "#..", "#..", "###"}},
    {U'M', {"#.#", "###", "###", "#.#", "#.#"}},
    {U'N', {"##.", "#.#", "#.#", "#.#", "#.#"}},
    {U'O', {".#.", "#.#", "#.#", "#.#", ".#."}},
    {U'P', {"##.", "#.#", "##.", "#..", "#.."}},
    {U'Q', {".#.", "#.#", "#.#", "##.", ".##"}},
    {U'R', {"##.", "#.#", "##.", "#.#", "#.#"}},
    {U'S', {".##", "#..", ".#.", "..#", "##."}},
    {U'T', {"###", ".#.", ".#.", ".#.", ".#."}},
    {U'U', {"#.#", "#.#", "#.#", "#.#", "###"}},
    {U'V', {"#.#", "#.#", "#.#", "#.#", ".#."}},
    {U'W', {"#.#", "#.#", "###", "###", "#.#"}},
    {U'X', {"#.#", "#.#", ".#.", "#.#", "#.#"}},
    {U'Y', {"#.#", "#.#", ".#.", ".#.", ".#."}},
    {U'Z', {"###", "..#", ".#.", "#..", "###"}},
}};

// The shifts are fractions of the scale given by the caller, while the depth is used unscaled.
struct LayerOffset {
  float dx;
  float dy;
  float layer;
};

constexpr std::array<LayerOffset, 4> layer_offsets{{
    {0.0f, 0.0f, 0.0f},
    {-0.2f, -0.14f, -0.6f},
    {0.2f, 0.14f, 0.45f},
    {0.04f, 0.24f, -0.3f},
}};

// Folds a to z alone, so an accented letter finds no glyph. The pointer leads into the static font
// and stays valid.
const Glyph* glyph_of(char32_t c) {
  if (c >= U'a' && c <= U'z') c = c - U'a' + U'A';
  for (const Glyph& g : font) {
    if (g.character == c) return &g;
  }
  return nullptr;
}

// The character as a quoted character literal: control characters escaped, the rest as is.
std::string quoted_character(char32_t c) {
  std::string out = "'";
  switch (c) {
    case U'\t': out += "\\t"; break;
    case U'\r': out += "\\r"; break;
    case U'\n': out += "\\n"; break;
    case U'\0': out += "\\0"; break;
    case U'\'': out += "\\'"; break;
    case U'\\': out += "\\\\"; break;
    default:
      if (c < 0x20 || (c >= 0x7f && c < 0xa0)) {
        out += fmt::format("\\u{{{:x}}}", static_cast<std::uint32_t>(c));
      } else {
        append_utf8(out, c);
      }
  }
  out += '\'';
  return out;
}

// The characters of a text; a byte that is not UTF-8 is one U+FFFD, so any text can be walked.
std::vector<char32_t> characters(std::string_view text) {
  // The loop relies on the decoder moving `pos` past a character it could read; after a failure
  // the step by one byte here keeps it from standing still.
  std::vector<char32_t> chars;
  for (std::size_t pos = 0; pos < text.size();) {
    std::optional<char32_t> c = decode_utf8(text, pos);
    if (!c) {
      c = U'\uFFFD';
      ++pos;
    }
    chars.push_back(*c);
  }
  return chars;
}

}  // namespace

Result<std::vector<std::string>> text_to_glyph_rows(std::string_view text) {
  // Lines end only at a line feed, and one at the very end starts an empty line: a carriage
  // return is a character the font refuses.
  std::vector<std::string> rows;
  bool first_line = true;
  for (std::string_view line : split_at(text, '\n')) {
    // Placed before every line but the first, so two lines give 5 + 1 + 5 = 11 rows, with no empty
    // row at the end.
    if (!first_line) rows.emplace_back();
    first_line = false;
    std::vector<const Glyph*> glyphs;
    // A byte that is not text at all is refused like any other stranger.
    for (char32_t c : characters(line)) {
      // The whole line is looked up before its rows are written, as each row needs a slice of
      // every glyph. A refusal drops the rows already built.
      const Glyph* g = glyph_of(c);
      if (!g) {
        return fail("text can draw {}, not {}", figure_font_description, quoted_character(c));
      }
      glyphs.push_back(g);
    }
    // "AB" starts with ".#." and "##.", joined to ".#..##.": seven columns for two glyphs. An
    // empty line still gives five empty rows.
    for (std::size_t k = 0; k < 5; ++k) {
      std::string row;
      for (std::size_t i = 0; i < glyphs.size(); ++i) {
        if (i > 0) row += '.';
        row += glyphs[i]->rows[k];
      }
      rows.push_back(std::move(row));
    }
  }
  return rows;
}

std::size_t lit_cell_count(std::span<const std::string> rows) {
  std::size_t count = 0;
  for (const std::string& row : rows) {
    // This test must match the one in `layout_glyph_rows`, or a size checked by count would differ
    // from the figure built.
    for (const char32_t c : characters(row)) count += c != U' ' && c != U'.' ? 1 : 0;
  }
  return count;
}

std::vector<FigureCell> layout_glyph_rows(std::span<const std::string> rows, float cell) {
  // Rows handed in by an agent may hold any text: columns count characters, not bytes.
  std::vector<std::vector<char32_t>> decoded;
  // Decoded in a pass of its own, because centring any row needs the width of the widest.
  decoded.reserve(rows.size());
  std::size_t widest = 0;
  for (const std::string& row : rows) {
    decoded.push_back(characters(row));
    widest = std::max(widest, decoded.back().size());
  }
  const float n = static_cast<float>(rows.size());
  const float w_all = static_cast<float>(widest);
  std::vector<FigureCell> cells;
  for (std::size_t r = 0; r < decoded.size(); ++r) {
    const float w = static_cast<float>(decoded[r].size());
    for (std::size_t k = 0; k < decoded[r].size(); ++k) {
      const char32_t c = decoded[r][k];
      if (c == U' ' || c == U'.') continue;
      // A row of 3 in a block 7 wide is shifted by 2, and the block's middle column is 3, so its
      // first character lands at -1 cell and its second at 0. An odd difference in width shifts a
      // row by half a cell.
      const float x = (static_cast<float>(k) + (w_all - w) / 2.0f - (w_all - 1.0f) / 2.0f) * cell;
      // With five rows the first lies 2 cells above the middle and the third on it.
      const float y = (static_cast<float>(r) - (n - 1.0f) / 2.0f) * cell;
      cells.push_back({x, y});
    }
  }
  return cells;
}

std::vector<FigurePoint> figure_cells_to_points(std::span<const FigureCell> cells,
                                                std::uint32_t layers, float scale) {
  // More than four layers are cut to four, and zero layers give no places.
  const std::size_t count = std::min<std::size_t>(layers, layer_offsets.size());
  std::vector<FigurePoint> points;
  points.reserve(cells.size() * count);
  for (const FigureCell& cell : cells) {
    // The places of one cell stay together, its unshifted one first.
    for (std::size_t i = 0; i < count; ++i) {
      const LayerOffset& o = layer_offsets[i];
      points.push_back({cell.x + o.dx * scale, cell.y + o.dy * scale, o.layer, 1.0f});
    }
  }
  return points;
}

}  // namespace kelvane
