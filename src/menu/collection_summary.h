#pragma once
// What rides on the Collection's first tab row: the species caught of the collectable ones, the fish
// owned (every catch counted), the prestige badge and the count tick's flip of the owned count.

#include <cstdint>
#include <optional>

#include "collection/collection_page.h"
#include "menu/page_items.h"

namespace kelvane {

// The owned count's tick after a catch: 0 idle; odd while it runs from `from`, even (not 0) while it
// waits to start, showing `from`.
struct CountTick {
  std::uint8_t state = 0;
  std::uint64_t from = 0;
  float elapsed = 0.0f;  // seconds into the run
};

inline constexpr std::uint8_t count_ticks_idea = 24;
inline constexpr float count_tick_seconds = 0.8f;

// The tick shows only while the catch lab's "count ticks" idea is on.
CollectionSummary collection_summary(const CollectionPage& page, std::optional<std::uint32_t> prestige,
                                     const CountTick& tick, bool ticks_on);

}  // namespace kelvane
