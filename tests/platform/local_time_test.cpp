#include "platform/local_time.h"

#include <gtest/gtest.h>

#include <vector>

#include "temp_folder.h"

namespace kelvane {
namespace {

constexpr std::int64_t july = 1782864000;    // 1 Jul 2026 00:00 UTC
constexpr std::int64_t january = 1767225600;  // 1 Jan 2026 00:00 UTC

TEST(LocalOffset, TheZonesOffsetAtThatInstant) {
  struct Case {
    const char* tz;
    std::int64_t seconds;
    bool local_time;
    std::int64_t offset;
  };
  // POSIX zone strings, so no zone database is needed: "STD-10" is ten hours ahead of UTC.
  for (const Case& c : std::vector<Case>{{"KLV-10", july, true, 36000},
                                         {"KLV-10", july, false, 0},
                                         {"KLV-10", -1, true, 0},
                                         {"KLV-10", 0, true, 36000},
                                         {"UTC0", july, true, 0},
                                         {"EST5EDT,M3.2.0,M11.1.0", july, true, -4 * 3600},
                                         {"EST5EDT,M3.2.0,M11.1.0", january, true, -5 * 3600}}) {
    ScopedEnv tz("TZ", c.tz);
    EXPECT_EQ(local_offset(c.seconds, c.local_time), c.offset) << c.tz << " " << c.seconds;
  }
}

}  // namespace
}  // namespace kelvane
