/*
 * Drives the menu state directly, with no window or recording, to check where scripted search text
 * ends up and how menu openings are held back for later. Typed text follows the state the menu is
 * in: closed, open at the settings, or at a locked admin box. Holding back clears the openings
 * from the scene and returns them in a value, which is later handed over to restore them.
 */
#include "record/recorded_menu.h"

#include <gtest/gtest.h>

#include "menu/menu_navigation.h"
#include "scene/scene_menu.h"

namespace kelvane {
namespace {

TEST(SceneSearch, WithTheMenuClosedTheTextGoesToTheSettingsSearchNotTheSchoolName) {
  SceneMenu scene;
  // Focus left on the school's name must not draw the text while the menu is closed.
  scene.menu.school.compose.name_focus = true;
  World world = new_world(800.0f, 600.0f, 1);
  type_scene_search(scene, world, "Reef two", 0.0);
  EXPECT_TRUE(scene.menu.school.compose.name.empty());
  EXPECT_EQ(scene.menu.settings_draft.search, "Reef two");
  EXPECT_FALSE(world.arrangement);
}

TEST(SceneSearch, TypedIntoTheOpenSearchOneCharacterAtATime) {
  SceneMenu scene;
  open_menu_place(scene.menu, Place::Settings);
  World world = new_world(800.0f, 600.0f, 1);
  // The two bytes c3 a9 are one character and must stay together.
  type_scene_search(scene, world, "caf\xc3\xa9\n", 0.0);  // the line feed is not kept
  EXPECT_EQ(scene.menu.settings_draft.search, "caf\xc3\xa9");
}

TEST(SceneSearch, APasscodeTypedIntoTheLockedBoxIsNeverCopiedIntoTheSearch) {
  SceneMenu scene;
  open_menu_place(scene.menu, Place::Settings);
  scene.menu.category = Category::Admin;
  scene.settings.admin.kind = AdminKind::Locked;
  World world = new_world(800.0f, 600.0f, 1);
  type_scene_search(scene, world, "abc", 0.0);
  EXPECT_EQ(scene.settings.admin.typed, "abc");
  EXPECT_EQ(scene.menu.settings_draft.search, "");
}

TEST(SceneLater, HoldsBackTheOpeningsAndPutsThemBackFromTheMenuButton) {
  SceneMenu scene;
  // Without a delay nothing is held back.
  EXPECT_FALSE(hold_back_later(scene, std::nullopt, 1.5));
  scene.menu.open = true;
  scene.menu.card = 7;
  scene.menu.selected = "reef/fish-2";
  scene.menu.button.quick_open = true;
  std::optional<HeldBack> held = hold_back_later(scene, 2.0, 1.5);
  ASSERT_TRUE(held);
  // The delay counts from the end of the warm-up: 2.0 + 1.5 = 3.5.
  EXPECT_EQ(held->at, 3.5);
  EXPECT_FALSE(scene.menu.open);
  EXPECT_FALSE(scene.menu.card);
  EXPECT_FALSE(scene.menu.selected);
  EXPECT_FALSE(scene.menu.button.quick_open);

  put_back_later(scene, std::move(*held));
  EXPECT_TRUE(scene.menu.open);
  EXPECT_EQ(scene.menu.card, 7u);
  EXPECT_EQ(scene.menu.selected, "reef/fish-2");
  EXPECT_TRUE(scene.menu.button.quick_open);
  // The restored panel records a press on the menu button's own rectangle, as if it had been
  // clicked open there.
  ASSERT_TRUE(scene.menu.motion.panel.pressed);
  EXPECT_EQ(scene.menu.motion.panel.pressed_rect, menu_button_rect(scene.inputs));
}

}  // namespace
}  // namespace kelvane
