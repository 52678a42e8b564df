#include "collection/catch_sizes.h"

#include <gtest/gtest.h>

#include <vector>

#include "species/species_table.h"

namespace kelvane {
namespace {

TEST(CatchSizes, Histogram) {
  const std::size_t tuna = *find_species("tuna");  // 160 cm: class 0 below 126.67 cm, a class per 14.67 cm
  const std::vector<CatchLogEntry> log = {
      {"tuna", 1, 1000},      {"tuna", 2, 1266},     {"tuna", 3, 1270},  {"tuna--alb", 4, 1600},
      {"tuna--alb", 5, 9000}, {"tuna--bad", 6, 1600}, {"tunas", 7, 1600}, {"koi", 8, 300},
      {"tuna", 9, 2000},
  };
  using Counts = std::array<std::uint32_t, 6>;
  EXPECT_EQ(size_histogram(tuna, log, all_variants), (Counts{2, 1, 0, 1, 0, 2}));
  EXPECT_EQ(size_histogram(tuna, log, 0), (Counts{2, 1, 0, 0, 0, 1}));
  EXPECT_EQ(size_histogram(tuna, log, 1), (Counts{0, 0, 0, 1, 0, 1}));
  EXPECT_EQ(size_histogram(tuna, {}, all_variants), Counts{});
  // A species without a typical length is measured against 30 cm.
  const std::vector<CatchLogEntry> guide = {{"zazirav", 1, 300}};
  EXPECT_EQ(size_histogram(zazirav_species, guide, all_variants), (Counts{0, 0, 0, 1, 0, 0}));
}

}  // namespace
}  // namespace kelvane
