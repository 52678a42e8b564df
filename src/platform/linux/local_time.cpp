#include "platform/local_time.h"

#include <time.h>

#include <limits>

namespace kelvane {

std::int64_t local_offset(std::int64_t seconds, bool local_time) {
  if (!local_time || seconds < 0) return 0;
  if (static_cast<std::uint64_t>(seconds) > static_cast<std::uint64_t>(std::numeric_limits<time_t>::max())) return 0;
  const time_t instant = static_cast<time_t>(seconds);
  struct tm local {};
  // localtime_r reads TZ afresh only after tzset; do it so a changed zone is seen.
  tzset();
  if (localtime_r(&instant, &local) == nullptr) return 0;
  return local.tm_gmtoff;
}

}  // namespace kelvane
