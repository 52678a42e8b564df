/*
 * Checks that a pack manifest, a text of key and value lines, is read into an id, a name and
 * species table indexes, or refused with an exact message. Reading one manifest returns the error
 * as a value, while reading a set of them ends the program on a bad one.
 */
#include "species/packs.h"

#include <gtest/gtest.h>

#include "species/species_table.h"

namespace kelvane {
namespace {

TEST(Packs, TheOneBuiltInPack) {
  const std::vector<Pack> expected{{"base", "The first school", {0, 1, 2}}};
  EXPECT_EQ(load_builtin_packs(), expected);
}

TEST(Packs, ReadsCommentsBlanksAndSpaces) {
  const Result<Pack> pack = read_pack(
      "  # a comment after leading space\n"
      "\n"
      "pack   reef-2\r\n"
      "name  Reef friends  \n"
      "species koi \t  clownfish\n");
  ASSERT_TRUE(pack) << pack.error().message;
  EXPECT_EQ(pack->id, "reef-2");
  EXPECT_EQ(pack->name, "Reef friends");
  ASSERT_EQ(pack->species.size(), 2u);
  // Species keep the order of the manifest, so koi comes first.
  EXPECT_EQ(*find_species("koi"), pack->species[0]);
}

TEST(Packs, Refusals) {
  const std::pair<const char*, const char*> cases[] = {
      {"name N\nspecies tuna", "no pack id (lower-case letters, digits and dashes)"},
      {"pack Base\nname N\nspecies tuna", "no pack id (lower-case letters, digits and dashes)"},
      {"pack my pack\nname N\nspecies tuna", "no pack id (lower-case letters, digits and dashes)"},
      {"pack\nname N\nspecies tuna", "no pack id (lower-case letters, digits and dashes)"},
      {"pack p\nspecies tuna", "p: no name"},
      {"pack p\nname\nspecies tuna", "p: no name"},
      {"pack p\nname N\nspecies tuna zazirav", "p: no species zazirav"},
      {"pack p\nname N\nspecies tuna nofish", "p: no species nofish"},
      {"pack p\nname N\nspecies tuna koi tuna", "p: tuna named twice"},
      {"pack p\nname N\nspecies", "p: no species"},
      {"pack p\nname N", "p: no species"},
      {"# one\n\npack p\nname N\nname M\nspecies tuna", "line 5: name given twice"},
      {"pack p\n\n  # two\nsize 3", "line 4: unknown key size"},
      {"pack p\nName N", "line 2: unknown key Name"},
  };
  for (const auto& [text, message] : cases) {
    const Result<Pack> pack = read_pack(text);
    ASSERT_FALSE(pack) << text;
    EXPECT_EQ(pack.error().message, message) << text;
  }
}

TEST(PacksDeathTest, ABrokenManifestStopsTheProgram) {
  // The first manifest is valid, so the message has to name b.
  const std::string_view manifests[] = {"pack a\nname A\nspecies koi", "pack b\nname B"};
  EXPECT_DEATH(read_packs(manifests), "assets/packs: b: no species");
}

}  // namespace
}  // namespace kelvane
