#pragma once
// The collection as the fish cards step through it. Worked out from the collection page with the
// panel's collection (`refresh_card_order`), which owns it; the menu reads it through its inputs.

#include <cstdint>
#include <vector>

namespace kelvane {

// One collection entry as the fish cards step through it.
struct CardEntry {
  std::uint64_t species = 0;
  std::uint32_t caught = 0;
};

// The grid's entries in their shown order (tier by tier, then the sort order) and the dive's species
// in its order.
struct CardOrder {
  std::vector<CardEntry> entries;
  std::vector<std::uint64_t> dive;
};

}  // namespace kelvane
