#pragma once
// The made-up stock of --stock: a collection with about half the wild species caught (some many
// times and in several colours), a few seen, and a logged length for every catch, from a fixed
// random sequence so that every run shows the same stock.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "catch/wild_pool.h"
#include "scene/scene_collection.h"

namespace kelvane {

// The stock over the wild species, in their order.
Stock stock_collection(std::span<const WildSpecies> wild);

}  // namespace kelvane
