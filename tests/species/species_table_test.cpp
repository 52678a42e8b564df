/*
 * Pins the species table to known values: 108 rows in a set order, each with a slug, display name,
 * art, palette, swim wave, gait and halo. Rows are reached by index, by slug and by walking the
 * whole table, and the three routes must agree. Later tests follow a palette choice from its
 * PaletteRow to a single row number and on to a texel column and row, then compare the shader
 * constants that carry the same sizes. The tests share no state, so they can run in any order.
 */
#include "species/species_table.h"

#include <set>

#include <gtest/gtest.h>

namespace kelvane {
namespace {

TEST(SpeciesTable, HoldsExactly108RowsWithZaziravLast) {
  ASSERT_EQ(species_table().size(), 108u);
  // Index 107 is written out because the row's place matters as well as its content: palette row
  // numbers are computed from the species index, so moving this row would renumber its colours.
  const Species& zazirav = species(107);
  EXPECT_EQ(zazirav.art.kind, ArtKind::PixelGrid);
  EXPECT_FLOAT_EQ(zazirav.art.thickness, 0.8f);
  EXPECT_EQ(zazirav.display_name, "Zazirav");
  EXPECT_EQ(zazirav.slug, "zazirav");
  EXPECT_EQ(zazirav.art.path, "assets/species/art/zazirav.txt");
  EXPECT_TRUE(zazirav.art.provenance.find("licence own work\n") != std::string_view::npos);
  // The 107 rows before the last are all model art with empty provenance, so a second pixel-grid
  // species, or a model with a provenance text, needs this loop changed.
  for (std::size_t i = 0; i < 107; ++i) {
    EXPECT_EQ(species(i).art.kind, ArtKind::Model) << i;
    EXPECT_TRUE(species(i).art.provenance.empty()) << i;
  }
}

// Looks up the art text for each row, so a species added to the table without its art fails here
// with its slug in the message.
TEST(SpeciesTable, EveryArtIsBuiltIn) {
  for (const Species& row : species_table()) {
    EXPECT_FALSE(species_art_text(row).empty()) << row.slug;
  }
}

TEST(SpeciesTable, SlugsAreUniqueLowerCaseLettersDigitsAndDashes) {
  std::set<std::string_view> seen;
  for (const Species& row : species_table()) {
    EXPECT_FALSE(row.slug.empty());
    // The allowed set excludes upper case, spaces, dots and slashes. The slug is used as a lookup
    // key and to form the art path, as in assets/species/art/zazirav.txt.
    for (char c : row.slug) {
      EXPECT_TRUE((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-') << row.slug;
    }
    // insert reports false in second when the slug is already in the set, so the later of two
    // equal slugs is the one named in the failure.
    EXPECT_TRUE(seen.insert(row.slug).second) << row.slug;
    EXPECT_FALSE(row.display_name.empty()) << row.slug;
  }
}

// Every row in index order: the index is what every record stores, the slug what every file and
// tool names, and the display name what the cards and the collection show.
TEST(SpeciesTable, EveryRowsIndexSlugAndDisplayName) {
  struct Row {
    std::string_view slug;
    std::string_view name;
  };
  const Row rows[] = {
      {"tuna", "southern bluefin tuna"},
      {"snapper", "Australasian snapper"},
      {"mackerel", "Atlantic mackerel"},
      {"kingfish", "yellowtail kingfish"},
      {"trout", "rainbow trout"},
      {"blue-tang", "palette surgeonfish"},
      {"blue-gold-fusilier", "blue-and-gold fusilier"},
      {"emperor-angelfish", "emperor angelfish"},
      {"threadfin-butterflyfish", "threadfin butterflyfish"},
      {"sergeant-major", "Indo-Pacific sergeant"},
      {"coral-trout", "common coral trout"},
      {"dusky-flathead", "dusky flathead"},
      {"ocean-sunfish", "ocean sunfish"},
      {"lionfish", "red lionfish"},
      {"moorish-idol", "Moorish idol"},
      {"clownfish", "orange clownfish"},
      {"mahi-mahi", "mahi-mahi"},
      {"whale-shark", "whale shark"},
      {"great-white-shark", "great white shark"},
      {"bumphead-parrotfish", "green humphead parrotfish"},
      {"yellow-boxfish", "yellow boxfish"},
      {"napoleon-wrasse", "humphead wrasse"},
      {"leafy-sea-dragon", "leafy seadragon"},
      {"yellowfin-tuna", "yellowfin tuna"},
      {"sailfish", "sailfish"},
      {"great-barracuda", "great barracuda"},
      {"giant-trevally", "giant trevally"},
      {"australian-salmon", "Australian salmon"},
      {"sea-mullet", "sea mullet"},
      {"barramundi", "barramundi"},
      {"yellow-tang", "yellow tang"},
      {"neon-tetra", "neon tetra"},
      {"atlantic-salmon", "Atlantic salmon"},
      {"king-george-whiting", "King George whiting"},
      {"koi", "koi"},
      {"lanternfish", "lanternfish"},
      {"blue-marlin", "blue marlin"},
      {"flying-fish", "flying fish"},
      {"john-dory", "John Dory"},
      {"mandarinfish", "mandarinfish"},
      {"picasso-triggerfish", "Picasso triggerfish"},
      {"harlequin-tuskfish", "harlequin tuskfish"},
      {"murray-cod", "Murray cod"},
      {"betta", "betta"},
      {"anglerfish", "anglerfish"},
      {"coelacanth", "coelacanth"},
      {"achilles-tang", "Achilles tang"},
      {"bicolor-angelfish", "bicolor angelfish"},
      {"bluespine-unicornfish", "bluespine unicornfish"},
      {"bluestreak-cleaner-wrasse", "bluestreak cleaner wrasse"},
      {"clarks-anemonefish", "Clark's anemonefish"},
      {"copperband-butterflyfish", "copperband butterflyfish"},
      {"coral-beauty", "coral beauty"},
      {"firefish", "firefish"},
      {"flame-angelfish", "flame angelfish"},
      {"longnose-hawkfish", "longnose hawkfish"},
      {"lyretail-anthias", "lyretail anthias"},
      {"orchid-dottyback", "orchid dottyback"},
      {"powder-blue-tang", "powder blue tang"},
      {"raccoon-butterflyfish", "raccoon butterflyfish"},
      {"regal-angelfish", "regal angelfish"},
      {"royal-gramma", "royal gramma"},
      {"sixline-wrasse", "sixline wrasse"},
      {"yellowtail-blue-damsel", "yellowtail blue damsel"},
      {"albacore", "albacore"},
      {"atlantic-bluefin-tuna", "Atlantic bluefin tuna"},
      {"atlantic-bonito", "Atlantic bonito"},
      {"bigeye-trevally", "bigeye trevally"},
      {"black-dragonfish", "black dragonfish"},
      {"black-scabbardfish", "black scabbardfish"},
      {"cobia", "cobia"},
      {"fangtooth", "common fangtooth"},
      {"hatchetfish", "hatchetfish"},
      {"opah", "opah"},
      {"orange-roughy", "orange roughy"},
      {"pilotfish", "pilotfish"},
      {"rainbow-runner", "rainbow runner"},
      {"remora", "remora"},
      {"skipjack-tuna", "skipjack tuna"},
      {"spanish-mackerel", "Atlantic Spanish mackerel"},
      {"viperfish", "Sloane's viperfish"},
      {"wahoo", "wahoo"},
      {"swordfish", "swordfish"},
      {"atlantic-cod", "Atlantic cod"},
      {"australian-herring", "Australian herring"},
      {"boesemans-rainbowfish", "Boeseman's rainbowfish"},
      {"cardinal-tetra", "cardinal tetra"},
      {"discus", "discus"},
      {"european-seabass", "European seabass"},
      {"freshwater-angelfish", "freshwater angelfish"},
      {"golden-perch", "golden perch"},
      {"goldfish", "goldfish"},
      {"guppy", "guppy"},
      {"largemouth-bass", "largemouth bass"},
      {"luderick", "luderick"},
      {"red-mullet", "red mullet"},
      {"sand-whiting", "sand whiting"},
      {"tailor", "tailor"},
      {"tiger-barb", "tiger barb"},
      {"yellowfin-bream", "yellowfin bream"},
      {"zebra-danio", "zebra danio"},
      {"blacktip-reef-shark", "blacktip reef shark"},
      {"whitetip-reef-shark", "whitetip reef shark"},
      {"scalloped-hammerhead", "scalloped hammerhead"},
      {"nurse-shark", "nurse shark"},
      {"green-moray", "green moray"},
      {"southern-rock-lobster", "southern rock lobster"},
      {"zazirav", "Zazirav"},
  };
  // ASSERT rather than EXPECT: a length mismatch ends the test here, before the loop can index
  // past the end of rows.
  ASSERT_EQ(std::size(rows), species_count);
  for (std::size_t i = 0; i < species_count; ++i) {
    EXPECT_EQ(species(i).slug, rows[i].slug) << i;
    EXPECT_EQ(species(i).display_name, rows[i].name) << i;
    // Closes the circle from slug back to index. With a duplicated slug, a lookup that returns one
    // index could not satisfy both rows.
    EXPECT_EQ(find_species(rows[i].slug), i) << i;
    EXPECT_EQ(species(i).art.path, species_art_path(rows[i].slug)) << i;
  }
  // Lookup is exact and case-sensitive: "tuna" is row 0 but "Tuna" finds nothing, and an empty
  // slug gives an empty optional instead of some default row.
  EXPECT_EQ(find_species("Tuna"), std::nullopt);
  EXPECT_EQ(find_species(""), std::nullopt);
}

TEST(SpeciesTable, GivenPalettes) {
  // Palette entries stand in role order, so position 1 is the back, 4 the belly, 5 the fin, 6 the
  // body marking, 7 the eye, 8 the fin marking and 9 the light fin colour. Tuna's eye is therefore
  // 0xFEF3C0.
  struct Case {
    std::string_view slug;
    Palette palette;
  };
  const Case cases[] = {
      {"tuna", {0x060608, 0x262B44, 0x143464, 0xB3B9D1, 0xDAE0EA, 0x262B44, 0x262B44, 0xFEF3C0, 0xB3B9D1, 0xFFD541}},
      {"lanternfish", {0x0A1018, 0x1C2A3C, 0x3D5D78, 0x8EA8BA, 0xB9C9D3, 0x2C3C4C, 0x7FD4FF, 0x05070A, 0x1A2432, 0xD6E4EE}},
      {"southern-rock-lobster",
       {0x2A0A06, 0xB4321E, 0xD0502A, 0xE07A3A, 0xF0C090, 0xC04A26, 0x7A1A10, 0x0A0A0A, 0xA83A20, 0xF0D0A0}},
      {"zazirav", {0x181425, 0x3A4466, 0x3A4466, 0x5A6988, 0x5A6988, 0x5A6988, 0xEAD4AA, 0xEAD4AA, 0xEAD4AA, 0x8B9BB4}},
  };
  for (const Case& c : cases) EXPECT_EQ(species(*find_species(c.slug)).palette, c.palette) << c.slug;
  for (const Species& row : species_table()) {
    // Colours are packed as 0xRRGGBB, so the top byte must stay zero; there is no alpha in a
    // species palette.
    for (std::uint32_t colour : row.palette) EXPECT_LE(colour, 0xFFFFFFu) << row.slug;
  }
}

TEST(SpeciesTable, SwimWavesHalosAndGaits) {
  const SwimWave plain{-17, 6, 0.8f, 1.0f, 0, 0};
  const SwimWave moray{-17, 18, 1.6f, 1.3f, 0, 0.87266463f};
  const SwimWave lobster{-14, -3, 0, 0, 1.0f, 0};
  const std::size_t moray_index = *find_species("green-moray");
  const std::size_t lobster_index = *find_species("southern-rock-lobster");
  struct Glow {
    std::string_view slug;
    std::uint32_t colour;
    float strength;
  };
  const Glow glows[] = {{"lanternfish", 0x7FD4FF, 0.25f},
                        {"black-dragonfish", 0x5AFFC8, 0.2f},
                        {"hatchetfish", 0x7FD4FF, 0.2f},
                        {"viperfish", 0x6FE0D0, 0.2f}};
  for (std::size_t i = 0; i < species_count; ++i) {
    const Species& row = species(i);
    // The moray and the lobster are picked out by index and every other row must have the plain
    // wave. A species given its own wave needs its own branch here.
    const SwimWave& wave = i == moray_index ? moray : i == lobster_index ? lobster : plain;
    EXPECT_EQ(row.swim_wave, wave) << row.slug;
    EXPECT_EQ(row.gait, i == lobster_index ? Gait::Walks : Gait::Swims) << row.slug;
    // Starts from the default Halo, which is what a species absent from glows must carry; a match
    // by slug replaces it. A new glowing species therefore has to be added to glows, or its row
    // fails.
    Halo halo;
    for (const Glow& glow : glows) {
      if (glow.slug == row.slug) halo = {glow.colour, glow.strength};
    }
    EXPECT_EQ(row.halo.colour, halo.colour) << row.slug;
    EXPECT_EQ(row.halo.strength, halo.strength) << row.slug;
  }
}

// Letters map to role numbers and are case-sensitive: 'b' is the back while 'B' is no role. A
// character without a role gives an empty optional, which keeps it distinct from role 0, the value
// of '#'.
TEST(SpeciesTable, RoleLetters) {
  EXPECT_EQ(role_of_letter('#'), 0);
  EXPECT_EQ(role_of_letter('b'), role_back);
  EXPECT_EQ(role_of_letter('v'), role_belly);
  EXPECT_EQ(role_of_letter('e'), role_eye);
  EXPECT_EQ(role_of_letter('g'), role_fin_light);
  EXPECT_EQ(role_of_letter('.'), std::nullopt);
  EXPECT_EQ(role_of_letter('B'), std::nullopt);
}

TEST(PaletteRows, NumbersAtTheEdges) {
  // Normal rows come first, 80 to a species: index * 80, plus 40 if tinted, plus the home palette.
  // So {107, tinted, 39} is 8560 + 40 + 39 = 8639. The home palette counts even when the row is
  // untinted, as the case numbered 39 shows. Variant rows follow from 8640, five to a species with
  // Albino first and Shiny last, so species 107 Shiny is 8640 + 535 + 4 = 9179.
  struct Case {
    PaletteRow row;
    std::uint32_t number;
  };
  const Case cases[] = {
      {{0, Variant::Normal, false, 0}, 0},
      {{0, Variant::Normal, false, 39}, 39},
      {{0, Variant::Normal, true, 0}, 40},
      {{1, Variant::Normal, false, 0}, 80},
      {{107, Variant::Normal, true, 39}, 8639},
      {{0, Variant::Albino, false, 0}, 8640},
      {{0, Variant::Albino, true, 17}, 8640},  // tint and home palette do not apply to variants
      {{0, Variant::Shiny, false, 0}, 8644},
      {{1, Variant::Albino, false, 0}, 8645},
      {{107, Variant::Shiny, false, 0}, 9179},
  };
  for (const Case& c : cases) EXPECT_EQ(palette_row_number(c.row), c.number);
  // One more than the highest number above: 108 * 80 normal rows plus 108 * 5 variant rows is 8640
  // + 540.
  EXPECT_EQ(palette_row_total, 9180u);
}

// Rows are stacked 8192 high and then continue in a second block ten texels to the right, one
// texel per role. Row 8191 is the bottom of the first block, 8192 starts the second at column 10,
// and 9179 lands at 9179 - 8192 = 987.
TEST(PaletteRows, TexelPlaces) {
  EXPECT_EQ(palette_row_texel(39).column, 0u);
  EXPECT_EQ(palette_row_texel(39).row, 39u);
  EXPECT_EQ(palette_row_texel(8191).column, 0u);
  EXPECT_EQ(palette_row_texel(8191).row, 8191u);
  EXPECT_EQ(palette_row_texel(8192).column, 10u);
  EXPECT_EQ(palette_row_texel(8192).row, 0u);
  EXPECT_EQ(palette_row_texel(9179).column, 10u);
  EXPECT_EQ(palette_row_texel(9179).row, 987u);
}

TEST(PaletteRowsDeathTest, OutOfRangeStopsTheProgram) {
  // The threadsafe style starts the test program afresh for each death check instead of continuing
  // from a fork, which matters if other threads are running.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The expected text is a regular expression matched against standard error, so the literal
  // parentheses are escaped. Index 108 is the first one past the end.
  EXPECT_DEATH(palette_row_number({108, Variant::Normal, false, 0}), "species index 108 is out of range \\(the table has 108\\)");
  EXPECT_DEATH(palette_row_number({0, Variant::Normal, true, 40}), "home palette 40 is out of range");
  // The cast builds a value just above the variants in use, which run from Normal at 0 to Shiny at
  // 5.
  EXPECT_DEATH(palette_row_number({0, static_cast<Variant>(6), false, 0}), "colour variant 6 is out of range");
  EXPECT_DEATH(species(108), "species index 108 is out of range");
}

TEST(ShaderConsts, ExactText) {
  // Compares the whole string, so order, spacing, the u suffixes and the final newline all count.
  // The numbers have to match the C++ side: ten roles to a row, a table 8192 texels high, and the
  // same role numbers that role_of_letter returns.
  EXPECT_EQ(shader_consts(),
            "const uint SPECIES = 108u;\n"
            "const uint ROLES = 10u;\n"
            "const uint TABLE_H = 8192u;\n"
            "const uint ROLE_BACK = 1u;\n"
            "const uint ROLE_BELLY = 4u;\n"
            "const uint ROLE_FIN = 5u;\n"
            "const uint ROLE_BODY_MARKING = 6u;\n"
            "const uint ROLE_EYE = 7u;\n"
            "const uint ROLE_FIN_MARKING = 8u;\n"
            "const uint ROLE_FIN_LIGHT = 9u;\n");
}

}  // namespace
}  // namespace kelvane
