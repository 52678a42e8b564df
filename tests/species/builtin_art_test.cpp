// Every built-in drawing goes through the real parser and body builder, and follows the rules the
// rest of the game relies on.

#include <gtest/gtest.h>

#include <set>

#include "species/art.h"
#include "species/solid_body.h"
#include "species/species_table.h"

namespace kelvane {
namespace {

TEST(BuiltInArt, EveryDrawingParsesBuildsAndFollowsTheRules) {
  std::set<Palette> palettes;
  for (std::size_t i = 0; i < species_count; ++i) {
    const Species& row = species(i);
    SCOPED_TRACE(std::string(row.slug));
    palettes.insert(row.palette);
    EXPECT_NE(row.palette, Palette{}) << "palette not set";
    std::string_view provenance = row.art.provenance;
    if (row.art.kind == ArtKind::Model) {
      Result<SpeciesArt> art = parse_species_art(species_art_text(row));
      ASSERT_TRUE(art) << art.error().message;
      EXPECT_EQ(art->long_body, i == 105);
      EXPECT_LE(art->decals.size(), 16u);
      bool has_eye = false;
      for (const ArtDecal& d : art->decals) has_eye |= d.role == role_eye;
      EXPECT_TRUE(has_eye) << "no eye decal";
      EXPECT_EQ(art->licence, "own work");
      EXPECT_EQ(art->source.find("stand-in"), std::string::npos) << art->source;
      EXPECT_EQ(art->method.find("stand-in"), std::string::npos) << art->method;
      EXPECT_NE(art->credit.find("Kelvane"), std::string::npos) << art->credit;
    } else {
      EXPECT_EQ(i, zazirav_species);
      EXPECT_EQ(provenance.find("stand-in"), std::string::npos);
      EXPECT_NE(provenance.find("own work"), std::string::npos);
    }
    // The builder stops the program on a decal off the fish or more than 16 eye cells, so building
    // every body is itself the check that those hold.
    const SpeciesBody body = build_species_body(row);
    EXPECT_GE(body.decals.size(), 1u);
  }
  // Each species has its own colours.
  EXPECT_EQ(palettes.size(), species_count);
}

}  // namespace
}  // namespace kelvane
