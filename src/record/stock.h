#pragma once
// The made-up stock of --stock: a collection with about half the wild species caught (some many
// times and in several colours), a few seen, and a logged length for every catch, from a fixed
// random sequence so that every run shows the same stock. And the length of one caught fish.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "catch/catch_log.h"
#include "catch/wild_pool.h"
#include "collection/collection.h"

namespace kelvane {

// The random state a stock's catch log starts from.
inline constexpr std::uint64_t stock_log_state = 0x12AE30237B17DF14ULL;

struct Stock {
  Collection collection;
  std::vector<CatchLogEntry> catch_log;
  std::uint64_t log_state = stock_log_state;  // the catch log's random state after the stock
};

// The stock over the wild species, in their order.
Stock stock_collection(std::span<const WildSpecies> wild);

// The length of one caught fish, drawn from the log's random state (which moves on): 0.7 to 1.14
// times the species' typical length, up to 1.25 times for one catch in 40.
CatchLogEntry roll_catch_length(std::uint64_t& log_state, std::size_t species, Variant variant, std::uint64_t time);

// Rolls the length and appends it to the log (the log's caps apply); gives the new entry.
CatchLogEntry log_catch_length(std::vector<CatchLogEntry>& log, std::uint64_t& log_state, std::size_t species,
                               Variant variant, std::uint64_t time);

}  // namespace kelvane
