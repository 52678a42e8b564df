/*
 * Turns command-line options into a prepared recording in this process and checks the scene
 * description it carries: the caught, seen and stock pieces and the cast. Each test builds its
 * recordings with prepared() and asks in_cast() whether a species swims. What the stock holds is
 * read from the stock itself, so its species are not spelled out here.
 */
#include "app/record_start.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "catch/wild_pool.h"
#include "collection/collection.h"
#include "species/species_table.h"

namespace kelvane {
namespace {

PreparedRecording prepared(std::vector<std::string> args) {
  args.insert(args.begin(), {"--record", "unused"});
  auto line = read_command_line(args);
  EXPECT_TRUE(line.has_value());
  auto recording = prepare_recording(line->options, std::nullopt, EnvSwitches{});
  EXPECT_TRUE(recording.has_value()) << (recording ? "" : recording.error().message);
  // A failure has been reported by the EXPECT above; the empty recording lets the caller's own
  // checks run without touching an error.
  return recording ? std::move(*recording) : PreparedRecording{};
}

bool in_cast(const PreparedRecording& r, std::string_view slug) {
  return std::ranges::find(r.args.description.cast.caught, *find_species(slug)) != r.args.description.cast.caught.end();
}

// The scene gets the options' collection pieces: --caught's species in order, --seen with its
// counts, --stock's collection; the cast swims what is caught.
TEST(RecordStart, TheCollectionsPiecesReachTheScene) {
  const PreparedRecording plain = prepared({"--caught", "kingfish,clownfish", "--seen", "trout:3"});
  EXPECT_EQ(plain.args.description.caught, (std::vector<std::size_t>{*find_species("kingfish"), *find_species("clownfish")}));
  ASSERT_EQ(plain.args.description.seen.size(), 1u);
  EXPECT_EQ(plain.args.description.seen[0].count, 3u);
  EXPECT_FALSE(plain.args.description.stock);
  EXPECT_TRUE(in_cast(plain, "kingfish"));
  EXPECT_TRUE(in_cast(plain, "clownfish"));
}

// With --stock the cast swims the stock's caught species and the --caught ones beside them.
TEST(RecordStart, StockAndCaughtBothSwim) {
  const PreparedRecording stock = prepared({"--stock"});
  ASSERT_TRUE(stock.args.description.stock);
  // Picks a wild species the stock's collection lacks, so that finding it in the second cast can
  // only be due to --caught.
  const auto uncaught = std::ranges::find_if(builtin_wild_pool(), [&](const WildSpecies& w) {
    return caught_count(stock.args.description.stock->collection, w.species) == 0;
  });
  ASSERT_NE(uncaught, builtin_wild_pool().end());
  const std::string slug(species(uncaught->species).slug);
  EXPECT_FALSE(in_cast(stock, slug));
  const PreparedRecording both = prepared({"--stock", "--caught", slug});
  EXPECT_TRUE(in_cast(both, slug));
  // The added species must push none of the stock's out.
  for (const std::uint64_t s : stock.args.description.cast.caught) EXPECT_TRUE(in_cast(both, species(s).slug));
}

}  // namespace
}  // namespace kelvane
