#pragma once
// The collection a recorded scene starts with: nothing is read from disk, so it is empty, or the
// made-up stock of --stock, filled from the options (--caught, --variant, --seen). The menu and the
// cards read the scene's copy, without made-up colours when --real-only asks for real fish.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "catch/catch_log.h"
#include "collection/collection.h"
#include "collection/seen_option.h"
#include "scene/catch_length.h"
#include "species/variants.h"

namespace kelvane {

struct SceneCatches;

// A made-up collection with a logged length for every catch (--stock's), and the catch log's random
// state after it, which the scene's later catches carry on from.
struct Stock {
  Collection collection;
  std::vector<CatchLogEntry> catch_log;
  std::uint64_t log_state = stock_log_state;
};

// What the options put into the scene's collection.
struct CollectionOptions {
  const Stock* stock = nullptr;             // --stock
  std::span<const std::size_t> caught;      // --caught, in order
  std::span<const Variant> variants;        // --variant, in order
  std::span<const SeenOption> seen;         // --seen, in order
  bool real_only = false;                   // --real-only
};

// The stock's collection and catch log (else both empty); each --caught species caught on the
// recorded day, plain and then in each --variant colour; each --seen entry appended as given (an
// entry a species has already is not merged); then what the scene keeps: the made-up colours' catches
// left out with --real-only.
void set_up_scene_collection(Collection& collection, SceneCatches& catches, const CollectionOptions& options);

// --again: the visit species was caught once before, plain, at time 0, so the recording's catch of it
// is a repeat.
void count_earlier_catch(Collection& collection, std::size_t species);

}  // namespace kelvane
