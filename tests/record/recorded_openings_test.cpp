#include "record/recorded_openings.h"

#include <gtest/gtest.h>

#include <string>

#include "menu/menu_state.h"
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
TEST(RecordedOpenings, SelectTakesOnlyASwimmingFish) {
  const std::string refusal =
      "--select kelp/fish-1: no such fish is swimming when the recording starts (fish.jsonl of a run without it "
      "lists the keys)";
  struct Case {
    const char* swimming_key;
    bool leaving;
    bool taken;
  };
  for (const Case& c : {Case{"kelp/fish-1", false, true}, Case{"kelp/fish-1", true, false},
                        Case{"kelp/fish-2", false, false}}) {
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
  EXPECT_TRUE(select_fish(menu, World{}, std::nullopt).has_value());
  EXPECT_FALSE(menu.selected);
}

// --save-name is typed into the Save as box as keys are: only letters, digits, dashes and spaces are
// taken, and only what is taken counts toward the box's 24 characters.
TEST(RecordedOpenings, SaveNameIsTypedIntoTheNameBoxAsKeys) {
  struct Case {
    const char* typed;
    const char* boxed;
  };
  for (const Case& c : {Case{"Deep Team", "Deep Team"}, Case{"abcdefghijklmnopqrstuvwxyzABCD", "abcdefghijklmnopqrstuvwx"},
                        Case{"Reef!! Team-2?", "Reef Team-2"}, Case{"!!!!!!!!!!!!!!!!!!!!!!!!!abc", "abc"},
                        Case{"", ""}}) {
    Options options;
    options.save_name = c.typed;
    MenuState menu;
    open_school_editor(menu, options);
    EXPECT_EQ(menu.school.compose.name, c.boxed) << c.typed;
    EXPECT_TRUE(menu.school.compose.name_focus) << c.typed;
  }
}

}  // namespace
}  // namespace kelvane
