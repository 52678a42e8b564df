/*
 * Counts the species caught and the fish owned on a page, then fits the owned count to a waiting
 * or running tick.
 */
#include "menu/pages/collection_summary.h"

#include <algorithm>
#include <limits>

#include "collection/collection.h"

namespace kelvane {

CollectionSummary collection_summary(const CollectionPage& page, std::optional<std::uint32_t> prestige,
                                     const CountTick& tick, bool ticks_on) {
  CollectionSummary summary;
  summary.total = page.pool.size();
  for (const WildSpecies& wild : page.pool)
    if (caught_count(page.collection, wild.species) > 0) ++summary.caught;
  constexpr std::uint64_t most = std::numeric_limits<std::uint32_t>::max();
  // The sum is 64 bits wide and capped after each entry, so it stops at the largest 32-bit value
  // instead of wrapping.
  for (const CaughtEntry& entry : page.collection.caught) summary.owned = std::min(summary.owned + entry.count, most);
  summary.badge = prestige.value_or(0);
  if (ticks_on && tick.run == CueRun::Running) {
    summary.owned_before = tick.from;
    summary.progress = count_tick_progress(tick);
  } else if (ticks_on && tick.run == CueRun::Waiting) {
    summary.owned = tick.from;
  }
  return summary;
}

}  // namespace kelvane
