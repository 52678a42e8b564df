#include "window/update_notice.h"

#include <gtest/gtest.h>

namespace kelvane {
namespace {

TEST(UpdateNotice, OnlyANewerVersionIsPending) {
  struct Case {
    VersionNumber answer;
    std::string_view told;
    bool pending;
  };
  const Case cases[] = {
      {{1, 10, 0}, "1.9.9", true},  // compared as numbers, not as text
      {{1, 2, 3}, "1.2.3", false},
      {{1, 2, 2}, "1.2.3", false},
      {{2, 0, 0}, "1.99.99", true},
      {{0, 0, 1}, "", true},        // nothing told yet
      {{0, 0, 1}, "soon", true},    // a told value that does not read
  };
  for (const Case& c : cases)
    EXPECT_EQ(pending_update(c.answer, c.told).has_value(), c.pending) << version_text(c.answer) << " after " << c.told;
}

}  // namespace
}  // namespace kelvane
