/*
 * Checks the numbers derived from a fish's length: drawing size, size class, weight and the label
 * shown for a catch. Typical lengths are in centimetres while caught lengths are in millimetres,
 * so 1600 mm is exactly typical for a 160 cm tuna. The guide has no typical length and uses a
 * reference length of its own.
 */
#include "species/sizes.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

namespace kelvane {
namespace {

TEST(Sizes, EveryFishSpeciesHasATypicalLength) {
  for (std::size_t i = 0; i < species_count; ++i) {
    EXPECT_EQ(typical_length(species(i).slug).has_value(), i != zazirav_species) << species(i).slug;
  }
  EXPECT_EQ(typical_length("tuna"), 160.0f);
  EXPECT_EQ(typical_length("lionfish"), 45.7f);
  EXPECT_FALSE(typical_length("no-such-fish"));
  EXPECT_EQ(catch_reference_length(zazirav_species), 30.0f);
}

TEST(Sizes, WeightClassesNameRealSpecies) {
  std::array<int, 4> counts{};
  // The class is used as an index into counts, so it has to lie between 0 and 3.
  for (std::size_t i = 0; i < species_count; ++i) ++counts[weight_class(species(i).slug)];
  // Class 2 is counted as the remainder: the other three hold 2 + 18 + 32 = 52 species, so adding
  // a species of class 2 keeps this true.
  EXPECT_EQ(counts, (std::array<int, 4>{2, 18, species_count - 52, 32}));
  EXPECT_EQ(weight_class("leafy-sea-dragon"), 0);
  EXPECT_EQ(weight_class("nurse-shark"), 1);
  EXPECT_EQ(weight_class("tuna"), 2);
  EXPECT_EQ(weight_class("discus"), 3);
}

TEST(Sizes, SizeForSlug) {
  // Size grows by 0.7 for each doubling over 40 cm: tuna at 160 cm is two doublings, 1 + 0.7 * 2 =
  // 2.4. A slug without a typical length gets 1.
  const std::pair<const char*, float> cases[] = {
      {"zazirav", 1.0f}, {"no-such-fish", 1.0f}, {"neon-tetra", 0.8f}, {"snapper", 1.0f},
      {"tuna", 2.4f},    {"barramundi", 1.0f + 0.7f * std::log2(150.0f / 40.0f)},
  };
  for (const auto& [slug, size] : cases) EXPECT_FLOAT_EQ(size_for_slug(slug), size) << slug;
  EXPECT_NEAR(size_for_slug("whale-shark"), 4.91f, 0.005f);
  // The moray's long body counts its length over 2.41 normal bodies.
  EXPECT_FLOAT_EQ(size_for_slug("green-moray"), 1.0f + 0.35f * std::log2(91.5f / 2.4117646f / 40.0f));
  for (float size : species_sizes()) {
    EXPECT_GE(size, 0.8f);
    EXPECT_LE(size, 5.0f);
  }
  // Sizes are indexed like the species table, where tuna is entry 0.
  EXPECT_EQ(species_sizes()[0], size_for_slug("tuna"));
}

TEST(Sizes, SizeClass) {
  // A fish of exactly typical length is class 3, whether 1000 mm against 100 cm or 300 mm against
  // 30 cm. The 791 and 792 rows sit on either side of the step from class 0 to 1.
  const std::tuple<std::uint32_t, float, std::uint32_t> cases[] = {
      {1000, 100.0f, 3}, {1160, 100.0f, 5}, {1500, 100.0f, 8}, {791, 100.0f, 0},
      {792, 100.0f, 1},  {0, 100.0f, 0},    {300, 30.0f, 3},
  };
  for (const auto& [mm, typical, k] : cases) EXPECT_EQ(size_class(mm, typical), k) << mm << " " << typical;
}

TEST(Sizes, Weight) {
  // Weight goes with the cube of the length in centimetres: 1000 mm is 100 cm, and 0.0137 * 100^3
  // = 13700.
  EXPECT_FLOAT_EQ(catch_weight(*find_species("tuna"), 1000), 13700.0f);
  EXPECT_FLOAT_EQ(catch_weight(*find_species("black-scabbardfish"), 1000), 1310.0f);
  EXPECT_FLOAT_EQ(catch_weight(*find_species("discus"), 100), 18.7f);
}

TEST(Sizes, Label) {
  const std::size_t tuna = *find_species("tuna");  // 160 cm
  const SizeLabel first = size_label({tuna, Variant::Albino}, 12.0f, 34.0f, 1600, std::nullopt, 90.0f, 1);
  EXPECT_EQ(first.name, variant_display_name(tuna, Variant::Albino));
  EXPECT_EQ(first.x, 12.0f);
  EXPECT_EQ(first.y, 34.0f);
  EXPECT_EQ(first.length, 1600u);
  EXPECT_FLOAT_EQ(first.weight, 0.0137f * 160.0f * 160.0f * 160.0f);
  EXPECT_EQ(first.ring_size, 90.0f);
  EXPECT_EQ(first.rarity, 1);
  EXPECT_FALSE(first.new_record);  // nothing to beat on a first catch
  EXPECT_EQ(first.size_word, 1);
  EXPECT_EQ(first.closed_at, 0.0f);
  EXPECT_EQ(first.age, 0.0f);

  // A record must be strictly longer than the previous best, so 1600 beats 1599 but an equal 1600
  // does not.
  EXPECT_TRUE(size_label({tuna, Variant::Normal}, 0, 0, 1600, 1599, 90.0f, 1).new_record);
  EXPECT_FALSE(size_label({tuna, Variant::Normal}, 0, 0, 1600, 1600, 90.0f, 1).new_record);
  // The size word depends on the ratio to the typical length: 1000 / 1600 = 0.625 gives 0, 1 gave
  // 1 above, and 3000 / 1600 = 1.875 gives 2.
  EXPECT_EQ(size_label({tuna, Variant::Normal}, 0, 0, 1000, std::nullopt, 90.0f, 1).size_word, 0);
  EXPECT_EQ(size_label({tuna, Variant::Normal}, 0, 0, 3000, std::nullopt, 90.0f, 1).size_word, 2);
  EXPECT_EQ(size_label({zazirav_species, Variant::Normal}, 0, 0, 300, std::nullopt, 90.0f, no_rarity).rarity,
            no_rarity);
}

}  // namespace
}  // namespace kelvane
