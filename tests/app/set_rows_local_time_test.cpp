#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "collection/set_rows.h"
#include "platform/local_time.h"
#include "temp_folder.h"

namespace kelvane {
namespace {

// A set completed late in the UTC day of 28 Feb 2024 reads as the next local day, the leap day,
// in a zone ten hours ahead; with the local-time flag off it stays in UTC.
TEST(SetRowsLocalTime, CompletionDateInTheZoneOfTheMachine) {
  ScopedEnv tz("TZ", "KLV-10");
  ThemeSet set;
  set.members = {{*find_species("koi"), 1}, {*find_species("trout"), 1}};
  std::vector<std::uint64_t> had{set.members[0].species, set.members[1].species};
  std::ranges::sort(had);
  Collection collection;
  collection.caught = {{"trout", 1709078400 + 20 * 3600, 1}, {"koi", 1700000000, 1}};
  for (bool local_time : {true, false}) {
    const SetRowGame game{&builtin_wild_pool(), std::nullopt,
                          [&](std::int64_t seconds) { return local_offset(seconds, local_time); }};
    const std::vector<ThemeSet> sets{set};
    EXPECT_EQ(set_rows(sets, 0, had, collection, game)[0].completed, local_time ? "29 Feb 2024" : "28 Feb 2024");
  }
}

}  // namespace
}  // namespace kelvane
