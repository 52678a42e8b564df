#include "scene/panel_collection.h"

#include "catch/wild_pool.h"
#include "menu/menu_navigation.h"
#include "menu/pages/school_editor.h"
#include "scene/scene.h"
#include "scene/scene_menu.h"
#include "school/world.h"
#include "visitors/lab_effects.h"

namespace kelvane {

namespace {

CollectionInputs inputs_of(const Scene& scene) {
  const std::vector<CatchLogEntry>& log = scene.catches.log;
  const MenuState& menu = scene.menu->menu;
  // A full log drops its oldest entry as it takes one: its last entry tells a new catch.
  return {scene.collection, scene.panel_collection.school, scene.school.cast.owned, log.size(),
          log.empty() ? std::nullopt : std::optional(log.back()), menu.dive.filter,
          scene.menu->settings.settings.collection_sort, menu.school.book.saved_schools.size()};
}

// The same comparison as `==` with `inputs_of(scene)`, without copying the collection a frame.
bool same_inputs(const CollectionInputs& kept, const Scene& scene) {
  const std::vector<CatchLogEntry>& log = scene.catches.log;
  const MenuState& menu = scene.menu->menu;
  if (kept.log_size != log.size()) return false;
  if (!log.empty() && (!kept.log_last || *kept.log_last != log.back())) return false;
  return kept.school == scene.panel_collection.school && kept.owned == scene.school.cast.owned &&
         kept.filter == menu.dive.filter && kept.sort == scene.menu->settings.settings.collection_sort &&
         kept.saved_schools == menu.school.book.saved_schools.size() && kept.collection == scene.collection;
}

}  // namespace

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
  panel.page->filter = scene.menu->menu.dive.filter;
  scene.menu->inputs.collection = &*panel.page;
  scene.menu->inputs.cast = &scene.school.cast;
  MenuState& menu = scene.menu->menu;
  if (!menu.open && panel.worked_out && same_inputs(*panel.worked_out, scene)) return;
  panel.worked_out.reset();
  if (!menu.open) panel.worked_out = inputs_of(scene);
  scene.menu->inputs.wild_caught = caught_wild_species(scene.collection);
  refresh_school_view(panel.school_view, menu, scene.school.cast, *panel.page);
  refresh_card_order(panel.cards, *panel.page, scene.menu->settings.settings.collection_sort);
  panel.aquarium_choices = aquarium_choices(menu.school.book.saved_schools.size());
}

}  // namespace kelvane
