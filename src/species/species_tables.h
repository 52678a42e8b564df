#pragma once
// Tables derived from the species rows once their arts parse: long-bodied flags and base length,
// crowd weight, the fish shader's Kind records, the palette table and its swatches, and the one
// stop for a built-in art that does not parse.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "base/error.h"
#include "species/art.h"
#include "species/species_table.h"

namespace kelvane {

// A built-in art that does not parse is broken built-in data: stops with "<display name>: <message>".
[[noreturn]] void art_parse_panic(std::size_t species_index, const Error& error);

// The parsed model art of a species row (art kind 0); a parse failure stops through art_parse_panic.
SpeciesArt builtin_species_art(const Species& row);
SpeciesArt builtin_species_art(std::size_t species_index);

// The long flag of every species, built once on first use (false for the pixel grid).
const std::array<bool, species_count>& species_long_flags();
bool species_is_long(std::size_t species_index);

inline constexpr float long_length_factor = 2.4117646f;  // 82 / 34: a long body's length over a normal one's

// A species' base length in art pixels: 15, or 36.176468 for a long body.
float species_length(std::size_t species_index);

struct SpeciesCount {
  std::size_t species = 0;
  std::uint64_t count = 0;
};

// How much of the screen a school takes: the sum of max(size, 1) * count, long species counted
// 2.4117646 times. `sizes` is the species size table (one factor per species).
float crowd_weight(std::span<const SpeciesCount> school, std::span<const float> sizes);

// One species' record for the fish shader (a std140 uniform array element, 32 bytes).
struct Kind {
  std::array<float, 4> halo{};  // red, green, blue (0 to 1) and strength
  std::array<float, 2> body{};  // smallest and largest art x of the outline; (1, 0) for the grid
  float thick = 3.2f;
  float unused = 0.0f;
};
static_assert(sizeof(Kind) == 32);

// The 108 Kind records in species order.
std::array<Kind, species_count> species_art_for_gpu();

// The ten colours of a palette row: a variant's recoloured palette, or the species palette with
// roles 1 and 2 from the home palette when tinted.
Palette palette_row_colours(const PaletteRow& row);

inline constexpr std::uint32_t palette_table_width = 20;  // texels: two columns of ten roles

// Writes the ten colours of `row` into an RGBA table `width` texels wide at the row's place.
// A write past the end of the table stops the program (a caller's fault).
void species_palette_swatch(std::uint32_t width, std::span<std::uint8_t> table, const PaletteRow& row);

// The whole palette table: 20 x 8192 RGBA texels, every row a fish can be drawn with.
std::vector<std::uint8_t> build_palette_table();

// One opaque square of a colour swatch, in menu points.
struct SwatchSquare {
  float x = 0.0f;
  float y = 0.0f;
  float w = 4.0f;
  float h = 4.0f;
  std::uint32_t colour = 0;  // 0xRRGGBB
};

// A species' colour swatch: four squares at (x + 6i, y - 2) in the colours of roles 1 to 4.
// The menu appends them to its draw list.
std::array<SwatchSquare, 4> species_colour_rows(const PaletteRow& row, float x, float y);

}  // namespace kelvane
