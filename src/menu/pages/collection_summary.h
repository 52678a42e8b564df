#pragma once
// What rides on the Collection's first tab row: the species caught of the collectable ones, the fish
// owned (every catch counted), the prestige badge and the count tick's flip of the owned count.

#include <cstdint>
#include <optional>

#include "collection/collection_page.h"
#include "menu/menu_cues.h"
#include "menu/page_items.h"

namespace kelvane {

inline constexpr std::uint8_t count_ticks_idea = 24;

// The tick (waiting: the count before the catch; running: flipping from it) shows only while the catch lab's "count ticks" idea is on.
CollectionSummary collection_summary(const CollectionPage& page, std::optional<std::uint32_t> prestige,
                                     const CountTick& tick, bool ticks_on);

}  // namespace kelvane
