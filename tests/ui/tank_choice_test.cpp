#include "ui/tank_choice.h"

#include <vector>

#include <gtest/gtest.h>

namespace kelvane {
namespace {

TEST(StepTankChoice, WrapsAtBothEnds) {
  const std::vector<std::uint8_t> zones{10, 20, 30, 40};
  struct Case {
    std::uint8_t current;
    bool forward;
    std::uint8_t chosen;
  };
  const Case cases[] = {
      {20, true, 30}, {20, false, 10}, {40, true, 10}, {10, false, 40},
      {99, true, 20}, {99, false, 40},  // not in the list: steps from the first entry
  };
  for (const Case& c : cases) EXPECT_EQ(step_tank_choice(zones, c.current, c.forward), c.chosen) << int(c.current);
  const std::vector<std::uint8_t> one{7};
  EXPECT_EQ(step_tank_choice(one, 7, true), 7);
  EXPECT_EQ(step_tank_choice(one, 3, false), 7);
  const std::vector<std::uint8_t> twice{5, 6, 5, 8};  // the first equal entry is the position
  EXPECT_EQ(step_tank_choice(twice, 5, true), 6);
}

bool numbered(std::uint32_t kind) { return kind == 2; }

TEST(StepTankChoice, ComparesNumbersOnlyForKindsThatCarryThem) {
  const std::vector<TankChoice> list{{1, 0}, {2, 5}, {2, 9}, {3, 0}};
  EXPECT_EQ(step_tank_choice(list, {2, 9}, true, numbered).kind, 3u);
  const TankChoice back = step_tank_choice(list, {2, 9}, false, numbered);
  EXPECT_EQ(back.kind, 2u);
  EXPECT_EQ(back.number, 5u);
  EXPECT_EQ(step_tank_choice(list, {3, 1234}, true, numbered).kind, 1u);  // kind 3 ignores its number
  EXPECT_EQ(step_tank_choice(list, {2, 7}, false, numbered).kind, 3u);    // not listed: from the first
}

}  // namespace
}  // namespace kelvane
