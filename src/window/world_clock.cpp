/*
 * Turns a Unix time into the local minute of the day and caches it in the caller's MinuteClock, so
 * the zone callback runs again only when the UTC minute changes.
 */
#include "window/world_clock.h"

#include <limits>

namespace kelvane {

namespace {

constexpr std::int64_t day_seconds = 86'400;

}  // namespace

std::uint32_t local_minute_of_day(std::int64_t seconds, std::int64_t offset) {
  std::int64_t local = (seconds + offset) % day_seconds;
  // The remainder keeps the dividend's sign: 0 seconds at offset -3600 gives -3600, and a day
  // added makes 82,800, minute 1380.
  if (local < 0) local += day_seconds;
  return static_cast<std::uint32_t>(local / 60);
}

std::optional<std::uint32_t> tick_local_minute(MinuteClock& clock, std::optional<std::uint64_t> seconds,
                                               const std::function<std::int64_t(std::int64_t)>& zone_offset) {
  // Stopping at half the range leaves room to add the offset without overflow. The cleared cache
  // makes the next usable time ask the zone again.
  if (!seconds || *seconds > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max() / 2)) {
    clock = {};
    return std::nullopt;
  }
  const auto s = static_cast<std::int64_t>(*seconds);
  if (clock.utc_minute != s / 60) {
    clock.utc_minute = s / 60;
    clock.local_minute = local_minute_of_day(s, zone_offset ? zone_offset(s) : 0);
  }
  return clock.local_minute;
}

}  // namespace kelvane
