/*
 * Checks that version text is read strictly as three numbers, ordered by the first that differs
 * and written back.
 */
#include "base/version_number.h"

#include <gtest/gtest.h>

namespace kelvane {
namespace {

TEST(Version, Reads) {
  EXPECT_EQ(parse_version(" v1.2.3 "), (VersionNumber{1, 2, 3}));
  EXPECT_EQ(parse_version("+1.2.3"), (VersionNumber{1, 2, 3}));
  EXPECT_EQ(parse_version("0.9.+0"), (VersionNumber{0, 9, 0}));
  EXPECT_EQ(parse_version("4294967295.0.1"), (VersionNumber{4294967295u, 0, 1}));
  // 4294967296 is 2^32, one more than a part holds. Blanks around the version are dropped, but not
  // those inside.
  for (const char* bad : {"1.2.", "1..3", "0.6", "0.6.0-beta", "V0.6.0", "1.2.4294967296", "1.2.3.4",
                          "1.-2.3", "", "v", "1 .2.3"}) {
    EXPECT_EQ(parse_version(bad), std::nullopt) << bad;
  }
}

TEST(Version, OrderAndText) {
  EXPECT_LT((VersionNumber{0, 5, 7}), (VersionNumber{0, 6, 0}));
  EXPECT_LT((VersionNumber{0, 9, 9}), (VersionNumber{1, 0, 0}));
  EXPECT_EQ(version_text({0, 9, 0}), "0.9.0");
}

}  // namespace
}  // namespace kelvane
