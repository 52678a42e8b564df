/*
 * Checks which fish a recording may start with selected: the key must match and the fish must not
 * be leaving. A refusal returns an error with its full message and leaves the menu without a
 * selection.
 */
#include "scene/scene_menu.h"

#include <gtest/gtest.h>

#include <string>

#include "school/world.h"

namespace kelvane {
namespace {

World swimming(std::string key, bool leaving) {
  World world = new_world(800.0f, 600.0f, 1);
  Fish fish;
  fish.key = std::move(key);
  fish.leaving = leaving;
  world.fish.push_back(fish);
  return world;
}

// --select takes a fish swimming as the recording starts; one gone or on its way out is refused.
TEST(SceneMenu, SelectTakesOnlyASwimmingFish) {
  const std::string refusal =
      "--select kelp/fish-1: no such fish is swimming when the recording starts (fish.jsonl of a run without it "
      "lists the keys)";
  struct Case {
    const char* swimming_key;
    bool leaving;
    bool taken;
  };
  // The second case has the right key but is leaving; the third swims freely under another key.
  // Both get the same message.
  for (const Case& c : {Case{"kelp/fish-1", false, true}, Case{"kelp/fish-1", true, false},
                        Case{"kelp/fish-2", false, false}}) {
    // A fresh menu each time, so an earlier case's selection cannot hide a failure.
    MenuState menu;
    const Status selected = select_fish(menu, swimming(c.swimming_key, c.leaving), std::string("kelp/fish-1"));
    EXPECT_EQ(selected.has_value(), c.taken) << c.swimming_key;
    if (c.taken) {
      EXPECT_EQ(menu.selected, std::optional<std::string>("kelp/fish-1"));
    } else {
      EXPECT_EQ(selected.error().message, refusal);
      EXPECT_FALSE(menu.selected);
    }
  }
  MenuState menu;
  // With no key asked for, even an empty world is accepted.
  EXPECT_TRUE(select_fish(menu, World{}, std::nullopt).has_value());
  EXPECT_FALSE(menu.selected);
}

}  // namespace
}  // namespace kelvane
