#include "scene/panel_collection.h"

#include "catch/wild_pool.h"
#include "menu/menu_navigation.h"
#include "menu/pages/school_editor.h"
#include "scene/scene.h"
#include "scene/scene_menu.h"

namespace kelvane {

void refresh_panel_collection(Scene& scene) {
  PanelCollection& panel = scene.panel_collection;
  panel.school.clear();
  for (const Fish& fish : scene.world.fish) panel.school.push_back(fish.species);
  panel.page.reset();
  panel.page.emplace(CollectionPage{scene.collection, scene.catches.log, builtin_wild_pool(), panel.school, {}});
  panel.page->owned = scene.school.cast.owned;
  panel.page->filter = scene.menu.menu.dive_filter;
  scene.menu.inputs.collection = &*panel.page;
  scene.menu.inputs.cast = &scene.school.cast;
  refresh_school_book(scene.menu.menu, scene.school.cast, *panel.page);
  MenuState& menu = scene.menu.menu;
  refresh_card_entries(menu, *panel.page);
  menu.aquarium_choices = aquarium_choices(menu.schools.saved_schools.size());
}

}  // namespace kelvane
