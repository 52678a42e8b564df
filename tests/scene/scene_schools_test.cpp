#include "scene/scene_schools.h"

#include <gtest/gtest.h>

#include <string>

namespace kelvane {
namespace {

// --save-name is typed into the Save as box as keys are: only letters, digits, dashes and spaces are
// taken, and only what is taken counts toward the box's 24 characters.
TEST(SceneSchools, SaveNameIsTypedIntoTheNameBoxAsKeys) {
  struct Case {
    const char* typed;
    const char* boxed;
  };
  for (const Case& c : {Case{"Deep Team", "Deep Team"}, Case{"abcdefghijklmnopqrstuvwxyzABCD", "abcdefghijklmnopqrstuvwx"},
                        Case{"Reef!! Team-2?", "Reef Team-2"}, Case{"!!!!!!!!!!!!!!!!!!!!!!!!!abc", "abc"},
                        Case{"", ""}}) {
    SceneDescription options;
    options.save_name = c.typed;
    MenuState menu;
    set_up_scene_schools(menu, options);
    EXPECT_EQ(menu.school.compose.name, c.boxed) << c.typed;
    EXPECT_TRUE(menu.school.compose.name_focus) << c.typed;
  }
}

}  // namespace
}  // namespace kelvane
