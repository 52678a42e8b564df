/*
 * Checks the data derived from the species table: lengths, crowd weights, per-species GPU records,
 * the palette texture and the small colour squares. The palette tests start from a PaletteRow or
 * its row number and read the bytes back through table_colour, so numbering, texel placing and
 * recolouring are tested together. The death tests cover buffers too small for the requested row
 * and values out of range.
 */
#include "species/species_tables.h"

#include <gtest/gtest.h>

#include <vector>

#include "species/variants.h"

namespace kelvane {
namespace {

TEST(SpeciesTables, OnlyTheGreenMorayIsLong) {
  for (std::size_t i = 0; i < species_count; ++i) {
    // Index 105 is the green moray; inserting a row before it would shift the number here and in
    // the tests below.
    EXPECT_EQ(species_is_long(i), i == 105) << species(i).slug;
    EXPECT_EQ(species_length(i), i == 105 ? 36.176468f : 15.0f);
  }
  // Recomputing 15 * 41 / 17 in float gives a slightly different value, so replacing the stored
  // literal with the formula would break the exact comparison above.
  EXPECT_NE(species_length(105), 15.0f * 41.0f / 17.0f);  // the literal, not recomputed
}

TEST(SpeciesTables, CrowdWeight) {
  std::vector<float> sizes(species_count, 1.0f);
  sizes[0] = 2.4f;
  sizes[105] = 1.5f;
  sizes[31] = 0.8f;
  const std::vector<SpeciesCount> school = {{0, 2}, {105, 1}, {31, 3}};
  // A fish weighs its size times its length over the usual 15, and neon tetra's 0.8 counts as 1.
  // That gives 2.4 * 2 + 1.5 * 2.4117646 + 1 * 3, about 11.42.
  EXPECT_FLOAT_EQ(crowd_weight(school, sizes), 2.4f * 2 + 1.5f * 2.4117646f + 1.0f * 3);
  EXPECT_EQ(crowd_weight({}, sizes), 0.0f);
}

TEST(SpeciesTables, KindRecords) {
  const auto kinds = species_art_for_gpu();
  const Kind& lantern = kinds[35];
  // Halo colour bytes become fractions of 255 with the strength in the fourth place: 0x7FD4FF at
  // 0.25 gives 0.498, 0.831, 1 and 0.25.
  EXPECT_FLOAT_EQ(lantern.halo[0], 0x7F / 255.0f);
  EXPECT_NEAR(lantern.halo[0], 0.498f, 1e-3f);
  EXPECT_NEAR(lantern.halo[1], 0.831f, 1e-3f);
  EXPECT_FLOAT_EQ(lantern.halo[2], 1.0f);
  EXPECT_FLOAT_EQ(lantern.halo[3], 0.25f);
  EXPECT_EQ(kinds[0].halo, (std::array<float, 4>{0, 0, 0, 0}));
  const Kind& guide = kinds[zazirav_species];
  // Low above high: a pair that no outline with points could produce, unlike the range worked out
  // for tuna below.
  EXPECT_EQ(guide.body, (std::array<float, 2>{1.0f, 0.0f}));
  EXPECT_FLOAT_EQ(guide.thick, 3.2f);
  // A model art's body runs from the smallest to the largest x of its outline.
  const SpeciesArt tuna = builtin_species_art(0);
  // Starting values far outside the art, so the first point replaces both.
  float lo = 1e9f, hi = -1e9f;
  for (const auto& points : {tuna.back, tuna.belly}) {
    for (ArtPoint p : points) lo = std::min(lo, p.x), hi = std::max(hi, p.x);
  }
  EXPECT_EQ(kinds[0].body, (std::array<float, 2>{lo, hi}));
  EXPECT_FLOAT_EQ(kinds[0].thick, tuna.thick);
  EXPECT_FLOAT_EQ(kinds[105].body[1], 89.5f);
}

std::uint32_t table_colour(const std::vector<std::uint8_t>& table, std::uint32_t column, std::uint32_t row) {
  // Four bytes to a texel in the order red, green, blue, alpha, stored row by row. A written texel
  // has alpha 255. EXPECT is used because ASSERT cannot return from a function that yields a
  // value.
  const std::uint8_t* p = table.data() + (std::size_t{row} * palette_table_width + column) * 4;
  EXPECT_EQ(p[3], 255);
  return (std::uint32_t{p[0]} << 16) | (std::uint32_t{p[1]} << 8) | p[2];
}

TEST(SpeciesTables, PaletteTableLayout) {
  const std::vector<std::uint8_t> table = build_palette_table();
  ASSERT_EQ(table.size(), std::size_t{20} * 8192 * 4);
  // Tuna, tinted, home palette 0 (slate): row 40, roles 1 and 2 from the home palette.
  const std::vector<std::uint32_t> tinted = {0x060608, 0x3A4466, 0x5A6988, 0xB3B9D1, 0xDAE0EA,
                                             0x262B44, 0x262B44, 0xFEF3C0, 0xB3B9D1, 0xFFD541};
  for (std::uint32_t role = 0; role < role_count; ++role) EXPECT_EQ(table_colour(table, role, 40), tinted[role]);
  EXPECT_EQ(table_colour(table, 1, 39), 0x262B44);  // untinted: the species' own
  // The last row, 9179 (Zazirav shiny), at texel row 987 of the second column.
  const Palette shiny = species_palette(zazirav_species, Variant::Shiny);
  for (std::uint32_t role = 0; role < role_count; ++role) EXPECT_EQ(table_colour(table, 10 + role, 987), shiny[role]);
  // Row 988 of the second block would be palette row 9180, one past the last, and its alpha is
  // still 0.
  EXPECT_EQ(table[(std::size_t{988} * palette_table_width + 10) * 4 + 3], 0);  // nothing past it
}

TEST(SpeciesTables, ColourSwatchSquares) {
  const auto squares = species_colour_rows(PaletteRow{0, Variant::Normal, true, 0}, 100.0f, 50.0f);
  const std::uint32_t want[4] = {0x3A4466, 0x5A6988, 0xB3B9D1, 0xDAE0EA};
  for (std::size_t i = 0; i < 4; ++i) {
    // Squares are 4 wide with a gap of 2, hence steps of 6, and are centred on the given y: 50 - 2
    // = 48.
    EXPECT_FLOAT_EQ(squares[i].x, 100.0f + 6.0f * static_cast<float>(i));
    EXPECT_FLOAT_EQ(squares[i].y, 48.0f);
    EXPECT_FLOAT_EQ(squares[i].w, 4.0f);
    EXPECT_FLOAT_EQ(squares[i].h, 4.0f);
    EXPECT_EQ(squares[i].colour, want[i]);
  }
  const Palette albino = species_palette(3, Variant::Albino);
  // Square i shows role i + 1, so the outline at role 0 is skipped and square 2 takes albino role
  // 3.
  EXPECT_EQ(species_colour_rows(PaletteRow{3, Variant::Albino, false, 0}, 0, 0)[2].colour, albino[3]);
}

TEST(SpeciesTablesDeathTest, BrokenInputsStop) {
  // Four rows of 20 texels, so palette row 5 lies below the buffer.
  std::vector<std::uint8_t> small(20 * 4 * 4);
  EXPECT_DEATH(species_palette_swatch(20, small, PaletteRow{0, Variant::Normal, false, 5}), "passes the end");
  // Albino row 8640 starts at column 10 and needs ten texels, but the table is 15 wide. Its byte
  // offset would still fall inside the buffer, so the column must be checked by itself.
  std::vector<std::uint8_t> narrow(15 * 8192 * 4);
  EXPECT_DEATH(species_palette_swatch(15, narrow, PaletteRow{0, Variant::Albino, false, 0}), "passes the end");
  EXPECT_DEATH(species_colour_rows(PaletteRow{0, Variant::Normal, true, 40}, 0, 0), "home palette 40 is out of range");
  EXPECT_DEATH(art_parse_panic(0, Error{"line 3: unknown keyword x"}),
               "southern bluefin tuna: line 3: unknown keyword x");
}

}  // namespace
}  // namespace kelvane
