/*
 * Checks that counted puts the number before the singular word for exactly 1 and before the plural
 * for the other counts tried, zero included; the caller passes both words.
 */
#include "base/counted.h"

#include <gtest/gtest.h>

namespace kelvane {
namespace {

TEST(Counted, OneTakesTheSingularAndEveryOtherCountThePlural) {
  const std::pair<std::uint64_t, std::string> cases[] = {
      {0, "0 frames"}, {1, "1 frame"}, {2, "2 frames"}, {11, "11 frames"}, {18446744073709551615u, "18446744073709551615 frames"},
  };
  for (const auto& [count, text] : cases) EXPECT_EQ(counted(count, "frame", "frames"), text) << count;
  EXPECT_EQ(counted(1, "hitch", "hitches"), "1 hitch");
  EXPECT_EQ(counted(3, "hitch", "hitches"), "3 hitches");
}

}  // namespace
}  // namespace kelvane
