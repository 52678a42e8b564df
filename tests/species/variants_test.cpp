/*
 * Tests the colour variants: the table that describes them, the HSL conversions, and the
 * recolouring that turns a species palette into a variant's. species_palette picks a species by
 * index, while recolour_palette takes any palette plus a slug, which lets the tests feed it single
 * colours. Shiny depends on the slug through a hue offset; the expected values for it are built
 * with the same HSL functions that are checked here first by fixed numbers.
 */
#include "species/variants.h"

#include <cmath>

#include <gtest/gtest.h>

namespace kelvane {
namespace {

constexpr std::size_t tuna = 0;
// Runs during static initialisation, so find_species must not rely on an initialiser in another
// source file having run already.
const std::size_t koi = *find_species("koi");

TEST(VariantTable, RowsInWalkOrder) {
  struct Row {
    std::string_view name, code;
    std::uint32_t odds;
    Variant variant;
    bool real, wild, listed;
  };
  // Shiny comes first here but has the highest variant number, so a row's position in the table is
  // not its enum value.
  const Row rows[] = {
      {"shiny", "shn", 147, Variant::Shiny, false, false, false},
      {"albino", "alb", 560, Variant::Albino, true, true, false},
      {"melanistic", "mel", 10000, Variant::Melanistic, true, false, false},
      {"xanthic", "xan", 10000, Variant::Xanthic, true, false, true},
      {"leucistic", "leu", 10000, Variant::Leucistic, true, false, true},
  };
  auto table = variant_table();
  ASSERT_EQ(table.size(), 5u);
  for (std::size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(table[i].name, rows[i].name);
    EXPECT_EQ(table[i].code, rows[i].code);
    EXPECT_EQ(table[i].odds, rows[i].odds);
    EXPECT_EQ(table[i].variant, rows[i].variant);
    EXPECT_EQ(table[i].real, rows[i].real);
    EXPECT_EQ(table[i].wild, rows[i].wild);
    EXPECT_EQ(table[i].species.has_value(), rows[i].listed);
    // Compares addresses: variant_info must hand out the table's own row, not a copy.
    EXPECT_EQ(&variant_info(rows[i].variant), &table[i]);
  }
  EXPECT_EQ(table[3].species->size(), 8u);
  EXPECT_EQ(table[4].species->size(), 4u);
  // Every listed slug names a species of the table.
  for (std::size_t i = 3; i < 5; ++i) {
    for (std::string_view slug : *table[i].species) EXPECT_TRUE(find_species(slug).has_value()) << slug;
  }
}

TEST(VariantTable, AllowsAndWildItems) {
  EXPECT_TRUE(allows(variant_info(Variant::Xanthic), koi));
  EXPECT_FALSE(allows(variant_info(Variant::Xanthic), tuna));
  EXPECT_TRUE(allows(variant_info(Variant::Leucistic), *find_species("whale-shark")));
  // A variant without a species list allows every species, even Zazirav at 107.
  EXPECT_TRUE(allows(variant_info(Variant::Shiny), 107));
  for (std::size_t s : {tuna, koi}) {
    auto items = variant_species_items(s);
    ASSERT_EQ(items.size(), 1u);
    // Koi may be xanthic, but that row is not wild. Albino is the one row marked wild, so it is
    // the one item for both species.
    EXPECT_EQ(items[0]->variant, Variant::Albino);
  }
}

TEST(Hsl, EdgeValues) {
  // Hue wraps around the circle, -30 to 330 and 390 to 30, while saturation and lightness are
  // clamped to 0 and 1. The half-strength channel is 127.5 and rounds up to 0x80.
  EXPECT_EQ(hsl_to_rgb(-30, 1, 0.5), 0xFF0080u);
  EXPECT_EQ(hsl_to_rgb(390, 1, 0.5), 0xFF8000u);
  EXPECT_EQ(hsl_to_rgb(0, 2, 0.5), hsl_to_rgb(0, 1, 0.5));
  EXPECT_EQ(hsl_to_rgb(0, 1, 0.5), 0xFF0000u);
  EXPECT_EQ(hsl_to_rgb(120, 1, 0.5), 0x00FF00u);
  EXPECT_EQ(hsl_to_rgb(240, 1, 0.5), 0x0000FFu);
  EXPECT_EQ(hsl_to_rgb(10, 0.5, -1), 0x000000u);
  EXPECT_EQ(hsl_to_rgb(10, 0.5, 3), 0xFFFFFFu);
  Hsl red = rgb_to_hsl(0xFF0000);
  EXPECT_DOUBLE_EQ(red.hue, 0);
  EXPECT_DOUBLE_EQ(red.saturation, 1);
  EXPECT_DOUBLE_EQ(red.lightness, 0.5);
  Hsl magenta_red = rgb_to_hsl(0xFF0080);  // max is red and g < b: the hue wraps below 360
  // Not quite 330, because 0x80 is 128/255 and slightly more than a half: 360 - 60 * 128 / 255 =
  // 329.88.
  EXPECT_NEAR(magenta_red.hue, 329.88, 0.01);
  Hsl grey = rgb_to_hsl(0x808080);
  EXPECT_EQ(grey.hue, 0);
  EXPECT_EQ(grey.saturation, 0);
  // Going to HSL and back must return the exact colour, otherwise a recolouring that leaves a
  // value alone could still shift it by a step.
  for (std::uint32_t colour : {0x000000u, 0xFFFFFFu, 0x262B44u, 0xFFD541u, 0x7FD4FFu, 0x20D6C7u}) {
    Hsl c = rgb_to_hsl(colour);
    EXPECT_EQ(hsl_to_rgb(c.hue, c.saturation, c.lightness), colour) << std::hex << colour;
  }
}

TEST(Recolour, TunaPalettes) {
  // Shiny can be followed by hand: the back 0x262B44 has hue 230, tuna's offset 169 takes it to
  // 399, which wraps to 39, and the dark blue becomes the brown 0x443926. Saturation and lightness
  // stay as they were.
  struct Case {
    Variant variant;
    Palette palette;
  };
  const Case cases[] = {
      {Variant::Normal, {0x060608, 0x262B44, 0x143464, 0xB3B9D1, 0xDAE0EA, 0x262B44, 0x262B44, 0xFEF3C0, 0xB3B9D1, 0xFFD541}},
      {Variant::Albino, {0x9E5A4A, 0xEBCBBB, 0xECCDBD, 0xF4E3DA, 0xF6E8E1, 0xEBCBBB, 0xEBCBBB, 0xE43B44, 0xF4E3DA, 0xEEE4BD}},
      {Variant::Melanistic, {0x060608, 0x1C1D22, 0x1A1F27, 0x373940, 0x3C4047, 0x1C1D22, 0x1C1D22, 0xFEF3C0, 0x373940, 0x443D25}},
      {Variant::Leucistic, {0x8B93AF, 0xCECFD3, 0xCCD1D7, 0xE9E9EB, 0xEFEFF0, 0xCECFD3, 0xCECFD3, 0xFEF3C0, 0xE9E9EB, 0xE9E6DF}},
      {Variant::Xanthic, {0x5B3A12, 0xF3BD13, 0xF3C019, 0xF9E78C, 0xFAEEA7, 0xF3BD13, 0xE06F0C, 0xFEF3C0, 0xF48B30, 0xF7DE6F}},
      {Variant::Shiny, {0x04060A, 0x443926, 0x643514, 0xD1C5B3, 0xEAE1DA, 0x443926, 0x443926, 0xFEF3C0, 0xD1C5B3, 0x418EFF}},
  };
  for (const Case& c : cases) {
    Palette got = species_palette(tuna, c.variant);
    for (std::size_t role = 0; role < role_count; ++role) {
      EXPECT_EQ(got[role], c.palette[role]) << static_cast<int>(c.variant) << " role " << role;
    }
  }
}

TEST(Recolour, PlainIsTheSpeciesPaletteAndFixedRolesHold) {
  for (const Species& row : species_table()) {
    // The index is recovered from the row's address, which works because the loop holds references
    // into contiguous storage; iterating by copy would break it.
    std::size_t s = static_cast<std::size_t>(&row - species_table().data());
    EXPECT_EQ(species_palette(s, Variant::Normal), row.palette);
    Palette albino = species_palette(s, Variant::Albino);
    EXPECT_EQ(albino[role_outline], 0x9E5A4Au);
    EXPECT_EQ(albino[role_eye], 0xE43B44u);
    EXPECT_EQ(species_palette(s, Variant::Melanistic)[role_outline], 0x060608u);
    EXPECT_EQ(species_palette(s, Variant::Leucistic)[role_outline], 0x8B93AFu);
    EXPECT_EQ(species_palette(s, Variant::Xanthic)[role_outline], 0x5B3A12u);
    // Albino is left out because it replaces the eye with 0xE43B44; the other variants keep the
    // species' own eye.
    for (Variant v : {Variant::Melanistic, Variant::Leucistic, Variant::Xanthic, Variant::Shiny}) {
      EXPECT_EQ(species_palette(s, v)[role_eye], row.palette[role_eye]) << row.slug;
    }
  }
}

TEST(Recolour, PureColours) {
  // Each role is recoloured on its own, so a palette of one colour shows the rule for that colour.
  struct Case {
    std::uint32_t colour;
    Variant variant;
    // Roles 0 and 7 are missing from both groups because the outline and the eye follow rules of
    // their own, tested above. Xanthic is the one variant here whose markings differ from the
    // body.
    std::uint32_t body;  // roles 1 to 5 and 9
    std::uint32_t marking;  // roles 6 and 8
  };
  const Case cases[] = {
      {0xFF0000, Variant::Albino, 0xECB1B1, 0xECB1B1},
      {0x808080, Variant::Albino, 0xF0D8CC, 0xF0D8CC},
      {0x0000FF, Variant::Albino, 0xF0D8CC, 0xF0D8CC},
      {0xFFFFFF, Variant::Melanistic, 0x474747, 0x474747},
      {0x000000, Variant::Leucistic, 0xC7C7C7, 0xC7C7C7},
      {0x000000, Variant::Xanthic, 0xCB980B, 0xCB650B},
      {0xFFFFFF, Variant::Xanthic, 0xFCF4C0, 0xF59847},
  };
  for (const Case& c : cases) {
    Palette pure;
    pure.fill(c.colour);
    Palette got = recolour_palette(pure, c.variant, "tuna");
    for (std::size_t role : {1, 2, 3, 4, 5, 9}) EXPECT_EQ(got[role], c.body) << std::hex << c.colour << " role " << role;
    for (std::size_t role : {6, 8}) EXPECT_EQ(got[role], c.marking) << std::hex << c.colour << " role " << role;
  }
}

TEST(Recolour, ShinyOfGreysTakesTheDominantHue) {
  // All grey: the dominant hue is 0, so greys turn to the offset itself at saturation 0.45.
  Palette grey;
  grey.fill(0x808080);
  Palette got = recolour_palette(grey, Variant::Shiny, "koi");
  // With koi's offset of 264 and a dominant hue of 0, grey lands on hue 264. Shiny recolours the
  // outline like the other roles, where the other variants set a fixed colour.
  EXPECT_EQ(got[role_outline], hsl_to_rgb(264, 0.45, rgb_to_hsl(0x808080).lightness));
  EXPECT_EQ(got[role_eye], 0x808080u);
  // The most saturated role sets the hue for the greys; ties keep the earlier role.
  Palette mixed = grey;
  mixed[role_fin] = 0x00FF00;      // hue 120, saturation 1
  mixed[role_fin_light] = 0x0000FF;  // hue 240, also saturation 1: not strictly greater
  Palette turned = recolour_palette(mixed, Variant::Shiny, "tuna");
  // The back is still grey, so it borrows the dominant hue 120 from the fin and turns by tuna's
  // 169 to 289.
  EXPECT_EQ(turned[role_back], hsl_to_rgb(std::fmod(120.0 + 169.0, 360.0), 0.45, rgb_to_hsl(0x808080).lightness));
  EXPECT_EQ(turned[role_fin], hsl_to_rgb(289, 1, 0.5));
  // A saturated role turns from its own hue instead: 240 + 169 = 409, which wraps to 49.
  EXPECT_EQ(turned[role_fin_light], hsl_to_rgb(49, 1, 0.5));
}

TEST(Recolour, ShinyOffsets) {
  // The offset comes from the slug alone, so renaming a species can change its shiny colours.
  EXPECT_EQ(shiny_hue_offset("tuna"), 169u);
  EXPECT_EQ(shiny_hue_offset("koi"), 264u);
  EXPECT_EQ(shiny_hue_offset("zazirav"), 216u);
  for (const Species& row : species_table()) {
    std::uint32_t d = shiny_hue_offset(row.slug);
    // The range 90 to 269 keeps a shiny hue at least a quarter turn from the original in either
    // direction, since 269 forward is 91 back.
    EXPECT_GE(d, 90u);
    EXPECT_LE(d, 269u);
  }
}

TEST(Recolour, ShinyOfZaziravTurnsByItsOffset) {
  // Zazirav's back 0x3A4466 (saturation above 0.2) keeps its saturation and lightness and turns by 216.
  Hsl back = rgb_to_hsl(0x3A4466);
  Palette shiny = species_palette(107, Variant::Shiny);
  // The back's hue is about 226.4, so adding 216 passes 360 and fmod brings it to about 82.4.
  EXPECT_EQ(shiny[role_back], hsl_to_rgb(std::fmod(back.hue + 216, 360), back.saturation, back.lightness));
  EXPECT_EQ(shiny[role_eye], 0xEAD4AAu);
}

TEST(Keys, KeysAndDisplayNames) {
  // A key is the slug, two dashes and the variant's code; a normal fish is the slug alone. No slug
  // in the table has two dashes in a row, so the two parts can be told apart.
  EXPECT_EQ(variant_key(koi, Variant::Xanthic), "koi--xan");
  EXPECT_EQ(variant_key(koi, Variant::Normal), "koi");
  EXPECT_EQ(variant_key(tuna, Variant::Shiny), "tuna--shn");
  EXPECT_EQ(variant_key(107, Variant::Albino), "zazirav--alb");
  // The variant's name goes in front of the display name, not the slug, and the species keeps its
  // own capitals.
  EXPECT_EQ(variant_display_name(tuna, Variant::Albino), "albino southern bluefin tuna");
  EXPECT_EQ(variant_display_name(koi, Variant::Albino), "albino koi");
  EXPECT_EQ(variant_display_name(koi, Variant::Normal), "koi");
  EXPECT_EQ(variant_display_name(107, Variant::Leucistic), "leucistic Zazirav");
}

TEST(VariantsDeathTest, FaultsStopTheProgram) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // Normal is a valid Variant but has no row in the table, so callers must handle it before asking
  // for variant_info.
  EXPECT_DEATH(variant_info(Variant::Normal), "colour variant 0 has no row");
  EXPECT_DEATH(species_palette(108, Variant::Albino), "species index 108 is out of range \\(the table has 108\\)");
  // The species index is checked even for Normal, where no variant row is needed.
  EXPECT_DEATH(variant_key(200, Variant::Normal), "species index 200 is out of range");
}

}  // namespace
}  // namespace kelvane
