#pragma once
// The made-up stock of --stock: a collection with about half the wild species caught (some many
// times and in several colours), a few seen, and a logged length for every catch, from a fixed
// random sequence so that every run shows the same stock.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "catch/catch_log.h"
#include "catch/wild_pool.h"
#include "collection/collection.h"
#include "scene/catch_length.h"

namespace kelvane {

struct Stock {
  Collection collection;
  std::vector<CatchLogEntry> catch_log;
  std::uint64_t log_state = stock_log_state;  // the catch log's random state after the stock
};

// The stock over the wild species, in their order.
Stock stock_collection(std::span<const WildSpecies> wild);

}  // namespace kelvane
