#include "school/pace.h"

#include <gtest/gtest.h>

#include <optional>
#include <utility>

namespace kelvane {
namespace {

// Auto leaves the crowd to the school's own count; the others hold it calm, halfway or frantic.
TEST(Pace, TheCrowdEachPaceHolds) {
  const std::pair<Pace, std::optional<float>> cases[] = {
      {Pace::Auto, std::nullopt}, {Pace::Calm, 0.0f}, {Pace::Lively, 0.5f}, {Pace::Frantic, 1.0f}};
  for (const auto& [pace, crowd] : cases) EXPECT_EQ(pace_crowd(pace), crowd) << word(pace);
}

}  // namespace
}  // namespace kelvane
