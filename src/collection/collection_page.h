#pragma once
// What the collection's lists, filters and fish card read: a view of the page's state (the working
// collection and catch log, the wild pool list, the school, the owned species, the filter and the
// card's choices). The page owns the data; these lists only read it.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "catch/catch_log.h"
#include "catch/wild_pool.h"
#include "collection/collection.h"
#include "school/aquarium.h"

namespace kelvane {

// The collection filter, changed only by the page's actions.
struct CollectionFilter {
  std::string search;
  bool search_focused = false;
  std::array<bool, rarity_count> tiers{true, true, true, true, true};  // on: that tier shows
  bool caught_only = false;
  bool has_patterns = false;  // caught in at least two colours
  bool in_my_school = false;
  friend bool operator==(const CollectionFilter&, const CollectionFilter&) = default;
};

// The aquarium kept one species swimming because a filter would have left none (kind 3).
struct KeptAlone {
  std::uint8_t kind = 0;
  std::size_t species = 0;
};
inline constexpr std::uint8_t kept_alone_kind = 3;

// The local-time offset in seconds of a Unix time, from the platform; none shows dates in UTC.
using LocalOffset = std::int64_t (*)(std::int64_t unix_seconds);

inline constexpr std::uint8_t no_selected_variant = 255;

struct CollectionPage {
  const Collection& collection;            // the working collection
  std::span<const CatchLogEntry> catch_log;  // the working catch log
  std::span<const WildSpecies> pool;        // the wild species with their tiers, in pool order
  std::span<const std::uint64_t> school;    // the species of the fish swimming, one entry a fish
  std::span<const std::uint64_t> owned;     // ascending
  CollectionFilter filter{};
  std::uint8_t selected_variant = no_selected_variant;  // the card's chosen colour
  LocalOffset local_offset = nullptr;                   // set while local dates are on
  std::optional<std::uint32_t> start_overs{};
  KeptAlone kept_alone{};
  std::uint32_t school_mark = 0;  // the card's mark shows while neither 0 nor the top
  bool new_mark = false;          // the visitor labels may mark species not caught yet
  AquariumKind aquarium{};        // the current aquarium choice
};

}  // namespace kelvane
