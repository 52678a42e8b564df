/*
 * Rolls catch lengths from a running random state and checks that they stay in the species' range
 * and use its width, then adds one to a full log.
 */
#include "scene/catch_length.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "species/species_table.h"

namespace kelvane {
namespace {

std::size_t S(std::string_view slug) { return *find_species(slug); }

TEST(CatchLength, WithinTheSpeciesRange) {
  std::uint64_t state = stock_log_state;
  std::uint32_t low = 4294967295u, high = 0;
  for (int i = 0; i < 4000; ++i) {
    const CatchLogEntry entry = roll_catch_length(state, S("neon-tetra"), Variant::Normal, 5);
    low = std::min(low, entry.length), high = std::max(high, entry.length);
  }
  EXPECT_GE(low, 18u);
  EXPECT_LE(high, 31u);
  EXPECT_LT(low, 21u);   // the range is used, not one value
  // At one in 40, 4000 rolls hold about 100 large catches, so this bound is not left to luck.
  EXPECT_GT(high, 28u);  // the one catch in 40 runs large
  // Without a typical length a species measures around 30 cm.
  const CatchLogEntry guide = roll_catch_length(state, zazirav_species, Variant::Shiny, 9);
  EXPECT_EQ(guide.key, "zazirav--shn");
  // In millimetres: 0.7 times 300 is 210, 1.25 times 300 is 375.
  EXPECT_GE(guide.length, 210u);
  EXPECT_LE(guide.length, 375u);
}

TEST(CatchLength, TheLogKeepsTwentyThousand) {
  std::vector<CatchLogEntry> log(catch_log_max_entries, CatchLogEntry{"koi", 1, 300});
  std::uint64_t state = 1;
  const CatchLogEntry added = log_catch_length(log, state, S("koi"), Variant::Albino, 77);
  // The log began full, so the same size means an older entry made way.
  ASSERT_EQ(log.size(), catch_log_max_entries);
  EXPECT_EQ(log.back(), added);
  EXPECT_EQ(added.key, "koi--alb");
  EXPECT_EQ(added.time, 77u);
  EXPECT_NE(state, 1u);
}

}  // namespace
}  // namespace kelvane
