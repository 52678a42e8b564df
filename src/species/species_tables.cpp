/*
 * Turns species rows into derived data: parsed arts, long-body flags, shader records and colours.
 * Art text goes through builtin_species_art, and both the long flags and the Kind records are
 * computed from its result. Colours start from a PaletteRow, are resolved by palette_row_colours,
 * and are either packed into RGBA texels or handed out as menu squares. The one piece of kept
 * state is the flag array, filled on first use. A bad index or a broken art stops the program, so
 * callers get no error value to check.
 */
#include "species/species_tables.h"

#include <algorithm>
#include <limits>

#include <fmt/format.h>

#include "species/home_palette.h"
#include "species/variants.h"

namespace kelvane {

void art_parse_panic(std::size_t species_index, const Error& error) {
  fatal(fmt::format("{}: {}", species(species_index).display_name, error.message));
}

// Recovers the index from the row's address, so the argument must refer to an element of
// species_table() itself, not to a copy of one.
SpeciesArt builtin_species_art(const Species& row) {
  const auto& rows = species_table();
  const auto index = static_cast<std::size_t>(&row - rows.data());
  if (index >= rows.size()) fatal("builtin_species_art takes a row of the species table");
  return builtin_species_art(index);
}

SpeciesArt builtin_species_art(std::size_t species_index) {
  const Species& row = species(species_index);
  // The pixel grid has an art text too, but in another format, so it is refused before the model
  // parser sees it.
  if (row.art.kind != ArtKind::Model) {
    fatal(fmt::format("{} is drawn on a pixel grid and has no model art", row.display_name));
  }
  Result<SpeciesArt> art = parse_species_art(species_art_text(row));
  if (!art) art_parse_panic(species_index, art.error());
  return std::move(*art);
}

// The first call parses every model art, so one broken art stops the program whichever species was
// asked about. Later calls only read the array.
const std::array<bool, species_count>& species_long_flags() {
  static const std::array<bool, species_count> flags = [] {
    std::array<bool, species_count> out{};
    for (std::size_t i = 0; i < species_count; ++i) {
      // The kind test must come first: builtin_species_art stops the program for a pixel grid row.
      out[i] = species(i).art.kind == ArtKind::Model && builtin_species_art(i).long_body;
    }
    return out;
  }();
  return flags;
}

bool species_is_long(std::size_t species_index) {
  if (species_index >= species_count) species(species_index);  // stops with the index and the bound
  return species_long_flags()[species_index];
}

float species_length(std::size_t species_index) {
  // The literal, not 15 * 41 / 17 in f32, which rounds to 36.17647.
  return species_is_long(species_index) ? 36.176468f : 15.0f;
}

// Three long fish of size 0.5 weigh 1 * 3 * 2.4117646, about 7.24, because sizes below 1 count as
// 1. An empty school weighs 0.
float crowd_weight(std::span<const SpeciesCount> school, std::span<const float> sizes) {
  float total = 0.0f;
  for (const SpeciesCount& entry : school) {
    if (entry.species >= sizes.size()) {
      fatal(fmt::format("crowd_weight: species {} has no size (the table has {})", entry.species, sizes.size()));
    }
    const float factor = species_is_long(entry.species) ? long_length_factor : 1.0f;
    total += std::max(sizes[entry.species], 1.0f) * static_cast<float>(entry.count) * factor;
  }
  return total;
}

std::array<Kind, species_count> species_art_for_gpu() {
  std::array<Kind, species_count> kinds{};
  for (std::size_t i = 0; i < species_count; ++i) {
    const Species& row = species(i);
    Kind& kind = kinds[i];
    const std::uint32_t c = row.halo.colour;
    kind.halo = {static_cast<float>((c >> 16) & 0xFF) / 255.0f, static_cast<float>((c >> 8) & 0xFF) / 255.0f,
                 static_cast<float>(c & 0xFF) / 255.0f, row.halo.strength};
    // The grid has no outline to measure, so it gets body (1, 0), a smallest x above the largest,
    // and skips the art parse, which would stop the program.
    if (row.art.kind == ArtKind::PixelGrid) {
      kind.body = {1.0f, 0.0f};
      kind.thick = 3.2f;
      continue;
    }
    const SpeciesArt art = builtin_species_art(i);
    // Starting from the opposite infinities lets the first point set both ends. Back and belly are
    // measured together, so the range spans the whole outline.
    float lo = std::numeric_limits<float>::infinity();
    float hi = -std::numeric_limits<float>::infinity();
    for (const auto* outline : {&art.back, &art.belly}) {
      for (const ArtPoint& p : *outline) {
        lo = std::min(lo, p.x);
        hi = std::max(hi, p.x);
      }
    }
    kind.body = {lo, hi};
    kind.thick = art.thick;
  }
  return kinds;
}

Palette palette_row_colours(const PaletteRow& row) {
  // Called for its range checks alone; the number is dropped.
  palette_row_number(row);  // stops on a species, variant or home palette out of range
  // A variant ignores tinted and home_palette, in step with palette_row_number, which gives it a
  // single row per species.
  if (row.variant != Variant::Normal) return species_palette(row.species, row.variant);
  Palette colours = species(row.species).palette;
  if (row.tinted) {
    const ColourScheme& home = colour_scheme(row.home_palette);
    colours[role_back] = home.colours[scheme_b];
    colours[role_second_band] = home.colours[scheme_u];
  }
  return colours;
}

// Species 0 as albino is row 8640, which sits at column 10, texel row 448. With a width of 20 its
// bytes run from (448 * 20 + 10) * 4 = 35880 up to 35920.
void species_palette_swatch(std::uint32_t width, std::span<std::uint8_t> table, const PaletteRow& row) {
  const PaletteTexel place = palette_row_texel(palette_row_number(row));
  const std::size_t start = (std::size_t{place.row} * width + place.column) * 4;
  const std::size_t end = start + role_count * 4;
  // The column test is needed besides the size test: in a narrow table ten texels could spill into
  // the next texel row and still lie inside the buffer. Both run before the first write.
  if (place.column + role_count > width || end > table.size()) {
    fatal(fmt::format("species_palette_swatch: row at texel ({}, {}) passes the end of a {} x {} table", place.column,
                      place.row, width, table.size() / 4 / std::max<std::uint32_t>(width, 1)));
  }
  const Palette colours = palette_row_colours(row);
  for (std::size_t r = 0; r < role_count; ++r) {
    std::uint8_t* texel = table.data() + start + r * 4;
    texel[0] = static_cast<std::uint8_t>(colours[r] >> 16);
    texel[1] = static_cast<std::uint8_t>(colours[r] >> 8);
    texel[2] = static_cast<std::uint8_t>(colours[r]);
    texel[3] = 255;
  }
}

// The loops write 108 * 80 plain rows and 108 * 5 variant rows, 9180 in all. Texels that belong to
// no row keep the zero fill and stay transparent.
std::vector<std::uint8_t> build_palette_table() {
  std::vector<std::uint8_t> table(std::size_t{palette_table_width} * palette_table_height * 4, 0);
  for (std::size_t s = 0; s < species_count; ++s) {
    for (bool tinted : {false, true}) {
      for (std::size_t home = 0; home < home_palette_count; ++home) {
        species_palette_swatch(palette_table_width, table,
                               PaletteRow{s, Variant::Normal, tinted, static_cast<std::uint8_t>(home)});
      }
    }
    for (std::uint8_t v = 1; v <= 5; ++v) {
      species_palette_swatch(palette_table_width, table, PaletteRow{s, static_cast<Variant>(v), false, 0});
    }
  }
  return table;
}

// Role 0, the outline, is skipped by the i + 1. For x = 10 the squares start at 10, 16, 22 and 28,
// with gaps of 2.
std::array<SwatchSquare, 4> species_colour_rows(const PaletteRow& row, float x, float y) {
  const Palette colours = palette_row_colours(row);
  std::array<SwatchSquare, 4> squares;
  for (std::size_t i = 0; i < squares.size(); ++i) {
    squares[i] = {x + 6.0f * static_cast<float>(i), y - 2.0f, 4.0f, 4.0f, colours[i + 1]};
  }
  return squares;
}

}  // namespace kelvane
