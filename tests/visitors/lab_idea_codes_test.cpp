/*
 * Checks that an idea mask becomes comma-joined codes, lowest bit first, and that an unassigned
 * bit alone gives "none".
 */
#include "visitors/lab_idea_codes.h"

#include <gtest/gtest.h>

namespace kelvane {
namespace {

TEST(LabIdeaCodes, Codes) {
  const std::pair<std::uint32_t, std::string> cases[] = {
      {0, "none"},
      {1u | 1u << 8, "a1,g1"},
      {1u << 26 | 1u << 1, "a1b,c11"},
      {1u << 31, "none"},  // no idea has that bit
  };
  for (const auto& [bits, text] : cases) EXPECT_EQ(lab_idea_codes(bits), text) << bits;
}

}  // namespace
}  // namespace kelvane
