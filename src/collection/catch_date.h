#pragma once
// The date text of the collection pages: "{day} {Mon} {year}", shifted by a local-time offset.

#include <cstdint>
#include <string>

namespace kelvane {

// The day, month abbreviation and year of the Unix time plus the offset (proleptic Gregorian):
// 0 gives "1 Jan 1970".
std::string format_catch_date(std::uint64_t unix_seconds, std::int64_t offset);

}  // namespace kelvane
