#include "window/app_commands_school.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "catch/wild_pool.h"
#include "collection/collection.h"
#include "menu/panel_layout.h"
#include "menu/pages/school_editor.h"
#include "scene/scene.h"
#include "school/figures.h"
#include "school/pace.h"
#include "school/show_starts.h"
#include "species/packs.h"
#include "species/species_table.h"
#include "window/app.h"
#include "window/app_commands.h"

namespace kelvane {

namespace {

inline constexpr std::uint64_t most_of_a_species = 80;

AquariumSource* aquarium_source(App& app) {
  return app.scene ? std::get_if<AquariumSource>(&app.scene->school.source.state) : nullptr;
}

// The next world step hands out the changed school.
void look_again(App& app) { app.scene->school.source.since_read = school_read_interval; }

}  // namespace

void refresh_aquarium(App& app) {
  if (!app.scene) return;
  SceneSchool& school = app.scene->school;
  app.scene->catches.hidden = app.settings.hidden;
  school.cast.allowed = species_pool(school.cast.owned, app.settings.hidden);
  school.cast.counts = app.settings.school_counts;
  follow_cast(school.source, school.cast);
}

void refresh_school(App& app) {
  if (!app.scene) return;
  Scene& scene = *app.scene;
  const Settings& settings = app.settings;
  std::vector<std::size_t> wild;
  for (const WildSpecies& entry : builtin_wild_pool()) wild.push_back(entry.species);
  const std::vector<std::size_t> caught = caught_species(wild, scene.collection);
  Cast cast = build_cast(load_builtin_packs(), std::vector<std::uint64_t>(caught.begin(), caught.end()),
                         settings.hidden);
  cast.caught_pairs = caught_pairs(scene.collection, wild);
  cast.counts = settings.school_counts;
  scene.school.cast = std::move(cast);
  scene.catches.hidden = settings.hidden;
  if (AquariumSource* aquarium = aquarium_source(app))
    set_custom_schools(*aquarium, settings.school_mine, settings.school_saved);
  follow_cast(scene.school.source, scene.school.cast);
  rebuild_scene_roster(scene);
}

void apply_hidden_edit(App& app, std::optional<std::vector<std::string>> hidden, const Command& asked) {
  if (!hidden) {
    if (app.scene) note_refused_swim(app.scene->menu.menu, asked);
    return;
  }
  if (*hidden == app.settings.hidden) return;
  app.settings.hidden = std::move(*hidden);
  if (app.scene) app.scene->menu.menu.picker.refused_target.reset();
  settings_changed(app);
  refresh_aquarium(app);
}

std::uint64_t school_count_bound(const App& app, std::uint64_t species) {
  if (!app.scene || species >= species_count) return 1;
  const std::uint64_t caught = caught_count(app.scene->collection, static_cast<std::size_t>(species));
  return std::clamp<std::uint64_t>(caught, 1, most_of_a_species);
}

void each_command(App& app, const command::Each& each) {
  if (!app.scene) return;
  app.settings.school_counts = step_swim_count(app.scene->school.cast, app.settings.school_counts, each.species,
                                               each.step == Step::Next, school_count_bound(app, each.species));
  settings_changed(app);
  refresh_aquarium(app);
}

void keep_command(App& app, const command::Keep& keep) {
  if (!app.scene) return;
  std::optional<HiddenAndCounts> next =
      step_species_count(app.scene->school.cast, app.settings.hidden, app.settings.school_counts, keep.species,
                         keep.step == Step::Next, school_count_bound(app, keep.species));
  if (!next) {
    note_refused_swim(app.scene->menu.menu, Command{keep});
    return;
  }
  if (next->hidden == app.settings.hidden && next->counts == app.settings.school_counts) return;
  app.settings.hidden = std::move(next->hidden);
  app.settings.school_counts = std::move(next->counts);
  settings_changed(app);
  refresh_aquarium(app);
}

namespace {

// The choice in the settings, the menu and a source that follows the aquarium's member list.
void take_aquarium_choice(App& app, const AquariumKind& choice) {
  app.settings.aquarium = choice;
  if (app.scene) app.scene->menu.menu.aquarium_choice = choice;
  if (AquariumSource* aquarium = aquarium_source(app)) {
    aquarium->choice = choice;
    refresh_aquarium_members(*aquarium);
    look_again(app);
  }
}

}  // namespace

void aquarium_command(App& app, const AquariumKind& choice) {
  take_aquarium_choice(app, choice);
  settings_changed(app);
}

void own_command(App& app) {
  if (!app.scene) return;
  const MenuState& menu = app.scene->menu.menu;
  app.settings.school_mine = menu.schools.own_school;
  app.settings.school_saved = menu.schools.saved_schools;
  if (menu.aquarium_choice) take_aquarium_choice(app, *menu.aquarium_choice);
  if (AquariumSource* aquarium = aquarium_source(app)) {
    set_custom_schools(*aquarium, app.settings.school_mine, app.settings.school_saved);
    look_again(app);
  }
  settings_changed(app);
}

void fish_dial(App& app, Step step) {
  if (!app.scene) return;
  Scene& scene = *app.scene;
  std::optional<std::uint64_t>& count = scene.menu.settings.demo_count;
  if (scene.menu.settings.school_state == SchoolState::NoDials) return;
  if (count) {
    const auto now = static_cast<std::uint32_t>(std::min<std::uint64_t>(*count, std::numeric_limits<std::uint32_t>::max()));
    const std::uint32_t next = step_fish_count(now, true, step);
    if (next != now) {
      count = next;
      if (auto* demo = std::get_if<DemoSchool>(&scene.school.source.state)) {
        resize_demo_school(*demo, next);
        look_again(app);
      }
    }
  }
  scene.world.crowd_override = pace_crowd(app.settings.pace);
  scene.world.sizes = app.settings.sizes;
}

void show_command(App& app, const ShowFigure& figure) {
  if (!app.scene) return;
  Scene& scene = *app.scene;
  scene.menu.inputs.width = scene.world.width;
  scene.menu.inputs.height = scene.world.height;
  (void)start_arrangement(scene.world, figure_spot_beside_panel(figure.kind, double(figure.minutes) * 60.0,
                                                                scene.menu.inputs, scene.menu.menu));
}

}  // namespace kelvane
