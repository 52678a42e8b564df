/*
 * Turns a drawn character grid into a solid body with a role and a half thickness for each texel.
 * The text is parsed into roles, eye cells are lifted out as decals and painted over, and
 * thickness is worked out per cell on the small grid. Only then are the roles enlarged, with the
 * thickness looked up from the cell each texel came from. Painting over the eyes has to come
 * before both later steps, or holes of eye role would remain in the body.
 */
#include "species/pixel_grid.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "base/error.h"
#include "base/text_line.h"
#include "base/utf8.h"

namespace kelvane {
namespace {

bool is_fin_role(std::uint8_t role) {
  return role == role_fin || role == role_fin_marking || role == role_fin_light;
}

// Relies on the band roles being numbered without gaps from back to belly.
bool is_band_role(std::uint8_t role) { return role >= role_back && role <= role_belly; }

struct Grid {
  std::vector<std::uint8_t> roles = std::vector<std::uint8_t>(grid_side * grid_side, role_clear);

  // Signed coordinates let callers step one cell past an edge and read it as empty.
  std::uint8_t at(std::int64_t x, std::int64_t y) const {
    if (x < 0 || y < 0 || x >= grid_side || y >= grid_side) return role_clear;
    return roles[static_cast<std::size_t>(y) * grid_side + static_cast<std::size_t>(x)];
  }
};

Result<Grid> read_grid(std::string_view text) {
  // Every line ends in a line feed, the last one's optional. A carriage return is a character of
  // the grid like any other (and the wrong one), not part of the line end.
  std::vector<std::string_view> lines = split_at(text, '\n');
  // Drops a single empty entry, the one left by a final line feed; a further blank line at the end
  // counts as a line too many.
  if (lines.back().empty()) lines.pop_back();
  if (lines.size() != grid_side) {
    return fail("a pixel grid of {} lines, not {}", lines.size(), grid_side);
  }
  Grid grid;
  for (std::uint32_t y = 0; y < grid_side; ++y) {
    std::string_view line = lines[y];
    // Valid text is counted in characters and broken text in bytes. Either count is at most the
    // byte length, so a line that passes has at least 48 bytes to index below.
    std::size_t count = is_valid_utf8(line) ? utf8_length(line) : line.size();
    if (count != grid_side) {
      return fail("a pixel grid line {} of {} characters, not {}", y + 1, count, grid_side);
    }
    for (std::uint32_t x = 0; x < grid_side; ++x) {
      const char c = line[x];
      std::uint8_t role = role_clear;
      if (c != '.' && c != '#') {
        // Bytes of 0x80 and up are never looked up as letters. The first one met ends the read, so
        // the bytes before it were all ASCII and x stands at the start of its character.
        auto found = static_cast<unsigned char>(c) < 0x80 ? role_of_letter(c) : std::nullopt;
        if (!found) {
          std::size_t pos = x;
          std::string shown;
          if (auto cp = decode_utf8(line, pos)) append_utf8(shown, *cp);
          // Shows the whole character when it decodes, otherwise the single byte.
          return fail("an unknown role {}", shown.empty() ? std::string(1, c) : shown);
        }
        role = *found;
      }
      grid.roles[y * grid_side + x] = role;
    }
  }
  return grid;
}

}  // namespace

// Each cell becomes four, and a corner takes its neighbours' role when the two sides meeting there
// agree and the remaining comparisons show an edge. An empty cell with back above and to the left,
// and nothing right or below, gets back in its top-left quarter only. No role is invented, since
// each output copies an input cell or the empty border.
std::vector<std::uint8_t> scale2x(const std::vector<std::uint8_t>& cells, std::uint32_t side) {
  const std::uint32_t out_side = side * 2;
  std::vector<std::uint8_t> out(std::size_t{out_side} * out_side, role_clear);
  auto at = [&](std::int64_t x, std::int64_t y) -> std::uint8_t {
    if (x < 0 || y < 0 || x >= side || y >= side) return role_clear;
    return cells[static_cast<std::size_t>(y) * side + static_cast<std::size_t>(x)];
  };
  for (std::int64_t y = 0; y < side; ++y) {
    for (std::int64_t x = 0; x < side; ++x) {
      const std::uint8_t p = at(x, y), a = at(x, y - 1), b = at(x + 1, y), c = at(x - 1, y), d = at(x, y + 1);
      const std::size_t row = static_cast<std::size_t>(2 * y) * out_side;
      const std::size_t col = static_cast<std::size_t>(2 * x);
      out[row + col] = (c == a && c != d && a != b) ? a : p;
      out[row + col + 1] = (a == b && a != c && b != d) ? b : p;
      out[row + out_side + col] = (d == c && d != b && c != a) ? c : p;
      out[row + out_side + col + 1] = (b == d && b != a && d != c) ? d : p;
    }
  }
  return out;
}

SpeciesBody build_grid_body(std::string_view text, float thickness, std::string_view display_name) {
  auto read = read_grid(text);
  if (!read) fatal(fmt::format("{} has {}", display_name, read.error().message));
  const Grid& grid = *read;

  // Eyes become decals; under them the body goes on in the colour of a neighbouring band.
  Grid filled = grid;
  std::vector<std::pair<std::uint32_t, std::uint32_t>> eyes;
  for (std::uint32_t y = 0; y < grid_side; ++y) {
    for (std::uint32_t x = 0; x < grid_side; ++x) {
      if (grid.at(x, y) != role_eye) continue;
      eyes.emplace_back(x, y);
      // Used when none of the four neighbours is a band, as in the middle of a large eye.
      std::uint8_t fill = role_back;
      for (auto [dx, dy] : {std::pair{1, 0}, std::pair{-1, 0}, std::pair{0, 1}, std::pair{0, -1}}) {
        // Reads the untouched grid, not the copy being filled, so one eye's fill cannot spread
        // into the next.
        std::uint8_t r = grid.at(std::int64_t{x} + dx, std::int64_t{y} + dy);
        if (is_band_role(r)) {
          fill = r;
          break;
        }
      }
      filled.roles[y * grid_side + x] = fill;
    }
  }

  // Each column's body is an ellipse across its body cells; fin cells are thin sheets.
  std::vector<float> cell_half(grid_side * grid_side, 0.0f);
  for (std::uint32_t x = 0; x < grid_side; ++x) {
    bool has = false;
    std::uint32_t first = 0, last = 0;
    for (std::uint32_t y = 0; y < grid_side; ++y) {
      std::uint8_t r = filled.at(x, y);
      // Only the outermost body cells matter, so gaps between them still count towards the
      // column's height.
      if (r == role_clear || is_fin_role(r)) continue;
      if (!has) first = y;
      has = true;
      last = y;
    }
    for (std::uint32_t y = 0; y < grid_side; ++y) {
      std::uint8_t r = filled.at(x, y);
      if (r == role_clear) continue;
      float half = fin_half_thickness;
      if (!is_fin_role(r) && has) {
        const float h = static_cast<float>(last - first + 1) / 2.0f;
        // Offset of the cell centre from the column's middle, as a fraction of half its height.
        // For rows 10 to 19, h is 5 and the middle 15, so row 10 gives -0.9 and, at thickness 1, a
        // half thickness of about 2.18. Row 14 would give 4.97 and is capped at 3.2.
        const float e = (static_cast<float>(y) + 0.5f - static_cast<float>(first + last + 1) / 2.0f) / h;
        half = std::min(std::max(thickness * h * std::sqrt(std::max(1.0f - e * e, 0.0f)), 0.6f), 3.2f);
      }
      cell_half[y * grid_side + x] = half;
    }
  }

  std::vector<std::uint8_t> roles = filled.roles;
  std::uint32_t side = grid_side;
  // Three doublings take the side from 48 to 384; the loops below index the result with
  // body_columns as its row width.
  for (int pass = 0; pass < 3; ++pass) {
    roles = scale2x(roles, side);
    side *= 2;
  }

  std::vector<float> half(roles.size(), 0.0f);
  for (std::uint32_t j = 0; j < body_rows; ++j) {
    for (std::uint32_t i = 0; i < body_columns; ++i) {
      const std::size_t t = std::size_t{j} * body_columns + i;
      if (roles[t] == role_clear) continue;
      const std::int64_t cx = i / texels_per_pixel, cy = j / texels_per_pixel;
      float h = cell_half[static_cast<std::size_t>(cy) * grid_side + static_cast<std::size_t>(cx)];
      if (h <= 0.0f) {
        // The blow-up filled a texel of an empty cell: as thick as its thickest neighbour.
        h = fin_half_thickness;
        for (std::int64_t y = cy - 1; y <= cy + 1; ++y) {
          for (std::int64_t x = cx - 1; x <= cx + 1; ++x) {
            if (x < 0 || y < 0 || x >= grid_side || y >= grid_side) continue;
            h = std::max(h, cell_half[static_cast<std::size_t>(y) * grid_side + static_cast<std::size_t>(x)]);
          }
        }
      }
      half[t] = h;
    }
  }

  SpeciesBody body;
  body.columns = body_columns;
  for (auto [x, y] : eyes) {
    // The half puts the decal at the centre of its cell, in grid cells rather than texels.
    body.decals.push_back({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f, cell_half[y * grid_side + x],
                           role_eye});
  }
  body.texels = encode_texels(roles, half, std::vector<float>(roles.size(), 0.0f));
  check_decal_count(body.decals.size(), display_name);
  return body;
}

}  // namespace kelvane
