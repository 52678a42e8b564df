#include "scene/panel_collection.h"

#include "catch/wild_pool.h"
#include "menu/menu_navigation.h"
#include "menu/pages/school_editor.h"
#include "scene/scene.h"
#include "scene/scene_menu.h"
#include "school/world.h"

namespace kelvane {

void refresh_panel_collection(Scene& scene) {
  PanelCollection& panel = scene.panel_collection;
  panel.school.clear();
  // The school is what stays: a wild visitor or a fish on its way out is no member, so a visitor of
  // a caught species neither lifts its card's count past its catches nor shows a left-out tile in.
  for (const Fish& fish : scene.world.fish)
    if (!fish.leaving && !is_visitor_key(fish.key)) panel.school.push_back(fish.species);
  panel.page.reset();
  panel.page.emplace(CollectionPage{scene.collection, scene.catches.log, builtin_wild_pool(), panel.school, {}});
  panel.page->owned = scene.school.cast.owned;
  panel.page->filter = scene.menu->menu.dive_filter;
  scene.menu->inputs.collection = &*panel.page;
  scene.menu->inputs.cast = &scene.school.cast;
  refresh_school_book(scene.menu->menu, scene.school.cast, *panel.page);
  MenuState& menu = scene.menu->menu;
  refresh_card_entries(menu, *panel.page, scene.menu->settings.settings.collection_sort);
  panel.aquarium_choices = aquarium_choices(menu.schools.saved_schools.size());
}

}  // namespace kelvane
