#pragma once
// The player's local time, as far as the collection's dates need it: how far the current time zone
// was from UTC at an instant.

#include <cstdint>

namespace kelvane {

// The local-time offset in seconds at the Unix time `seconds`, to hand to format_catch_date: 0 when
// `local_time` is off, the time is before 1970, or the system cannot convert it (dates stay in UTC).
std::int64_t local_offset(std::int64_t seconds, bool local_time);

}  // namespace kelvane
