/*
 * Checks the kinship values between species, first from species_kinship directly and then from the
 * prebuilt table, which must be symmetric and agree with the function wherever both indices are
 * real species.
 */
#include "school/kinship.h"

#include <gtest/gtest.h>

#include "species/species_table.h"

namespace kelvane {
namespace {

std::size_t id(std::string_view slug) { return *find_species(slug); }

TEST(Kinship, Pairs) {
  EXPECT_EQ(species_kinship(id("tuna"), id("whale-shark")), 0.0f);  // 6.25 times the length
  EXPECT_EQ(species_kinship(zazirav_species, zazirav_species), 1.0f);
  for (std::size_t s = 0; s < zazirav_species; ++s) {
    EXPECT_EQ(species_kinship(s, zazirav_species), 0.2f) << s;
    EXPECT_EQ(species_kinship(s, s), 1.0f);
  }
}

TEST(Kinship, Table) {
  const KinshipTable& table = kinship_table();
  // The same address on a second call shows that the table is shared, not built anew for each
  // caller.
  EXPECT_EQ(&table, &kinship_table());
  for (std::size_t a = 0; a < kinship_size; ++a) {
    // The loop also reaches 108 itself, so that slot has 0.2 even on the diagonal, where
    // species_kinship gives 1 for a species with itself.
    EXPECT_EQ(table[a * kinship_size + 108], 0.2f);
    EXPECT_EQ(table[108 * kinship_size + a], 0.2f);
    for (std::size_t b = 0; b < kinship_size; ++b) {
      const float v = table[a * kinship_size + b];
      EXPECT_EQ(v, table[b * kinship_size + a]);
      if (a < species_count && b < species_count) {
        EXPECT_EQ(v, species_kinship(a, b));
      }
      EXPECT_TRUE(v == 0.0f || v == 0.1f || v == 0.2f || v == 0.35f || v == 0.7f || v == 1.0f) << a << " " << b;
    }
  }
}

}  // namespace
}  // namespace kelvane
