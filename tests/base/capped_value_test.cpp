/*
 * Checks that capped_value returns text of up to 80 characters unchanged and cuts longer text to
 * its first 80 plus "...". Length is counted in characters, not bytes.
 */
#include "base/capped_value.h"

#include <gtest/gtest.h>

namespace kelvane {
namespace {

std::string repeat(std::string_view piece, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += piece;
  return out;
}

TEST(CappedValue, KeepsEightyCharactersAndCutsBetweenThem) {
  // In the mixed case the "a" uses one place, so 79 of the 100 three-byte characters remain: 1 +
  // 79 = 80.
  const std::pair<std::string, std::string> cases[] = {
      {"", ""},
      {repeat("a", 80), repeat("a", 80)},
      {repeat("a", 81), repeat("a", 80) + "..."},
      // Two-, three- and four-byte characters count as one each and are never split.
      {repeat("\u00e9", 80), repeat("\u00e9", 80)},
      {repeat("\u00e9", 81), repeat("\u00e9", 80) + "..."},
      {"a" + repeat("\u20ac", 100), "a" + repeat("\u20ac", 79) + "..."},
      {repeat("\U0001F41F", 90), repeat("\U0001F41F", 80) + "..."},
  };
  for (const auto& [text, shown] : cases) EXPECT_EQ(capped_value(text), shown) << text;
}

}  // namespace
}  // namespace kelvane
