/*
 * Checks that set_show_every writes the description's choices into the world as codes and drops
 * the clock.
 */
#include "scene/show_actions.h"

#include <gtest/gtest.h>

#include "school/world.h"

namespace kelvane {
namespace {

TEST(ShowSlots, EveryCodesFromTheDescriptionAndNoClock) {
  World world = new_world(320, 240, 1);
  world.every = {2, 2, 2};
  // Set beforehand so that its clearing can be seen.
  world.clock_minutes = 600;
  SceneDescription options;
  options.murmurs = Every::Sec20;
  options.text = Every::Hour;
  set_show_every(world, options);
  EXPECT_EQ(world.every, (std::array<std::uint8_t, 3>{6, 0, 2}));
  EXPECT_FALSE(world.clock_minutes);
}

}  // namespace
}  // namespace kelvane
