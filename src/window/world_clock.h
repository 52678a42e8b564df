#pragma once
// The windowed game's clock in its world step: the local minute of the day that the hourly and
// word shows read.

#include <cstdint>
#include <functional>
#include <optional>

namespace kelvane {

// The local minute of the day, 0 to 1,439, at Unix time `seconds` in a zone `offset` seconds east.
std::uint32_t local_minute_of_day(std::int64_t seconds, std::int64_t offset);

// The minute last seen, so the zone is asked at most once a UTC minute.
struct MinuteClock {
  std::optional<std::int64_t> utc_minute;
  std::optional<std::uint32_t> local_minute;
};

// The local minute for the world at the wall clock's `seconds` (none before 1970), asking
// `zone_offset` only when the UTC minute changed.
std::optional<std::uint32_t> tick_local_minute(MinuteClock& clock, std::optional<std::uint64_t> seconds,
                                               const std::function<std::int64_t(std::int64_t)>& zone_offset);

}  // namespace kelvane
