/*
 * Turns a Unix time and an offset into a date by integer arithmetic alone: the shifted time
 * becomes a day number, then an era, a year, a day of that year and a month.
 */
#include "collection/catch_date.h"

#include <fmt/format.h>

#include <array>
#include <limits>
#include <string_view>

namespace kelvane {

namespace {

constexpr std::array<std::string_view, 12> month_names{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                       "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// Rounds down where plain division rounds toward zero: -1 over 86400 gives -1, so the second
// before 1970 falls on 31 Dec 1969.
std::int64_t floor_div(std::int64_t a, std::int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

}  // namespace

std::string format_catch_date(std::uint64_t unix_seconds, std::int64_t offset) {
  constexpr std::int64_t top = std::numeric_limits<std::int64_t>::max();
  const std::int64_t seconds =
      unix_seconds > static_cast<std::uint64_t>(top) ? top : static_cast<std::int64_t>(unix_seconds);
  std::int64_t t = 0;
  if (__builtin_add_overflow(seconds, offset, &t)) t = offset > 0 ? top : std::numeric_limits<std::int64_t>::min();
  // Days since 1970-01-01 to a civil date (Howard Hinnant's civil_from_days): March-based years
  // in 400-year eras, so leap days fall at the end of a year.
  const std::int64_t z = floor_div(t, 86400) + 719468;
  const std::int64_t era = floor_div(z, 146097);
  const std::int64_t doe = z - era * 146097;
  const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  // Months count from March as 0. Day 306 gives mp 10 and day 1, which is 1 January, so the year
  // below goes up by one.
  const std::int64_t mp = (5 * doy + 2) / 153;
  const std::int64_t day = doy - (153 * mp + 2) / 5 + 1;
  const std::int64_t month = mp < 10 ? mp + 3 : mp - 9;
  const std::int64_t year = yoe + era * 400 + (month <= 2 ? 1 : 0);
  return fmt::format("{} {} {}", day, month_names[static_cast<std::size_t>(month - 1)], year);
}

}  // namespace kelvane
