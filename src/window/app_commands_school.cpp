/*
 * Carries out commands about what swims in the tank. A lasting choice goes first into the App's
 * settings, through the functions of app_settings, and then the scene is told to follow, so the
 * tank is brought in line with what is stored. Commands that step a species' number start from the
 * scene's cast and are bounded by the caught count. With no scene those do nothing, while a hide
 * edit or an aquarium choice is still stored.
 */
#include "window/app_commands_school.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "catch/wild_pool.h"
#include "collection/collection.h"
#include "menu/panel_layout.h"
#include "menu/pages/school_editor.h"
#include "scene/scene_menu.h"
#include "scene/scene_window.h"
#include "scene/scene.h"
#include "school/figures.h"
#include "school/pace.h"
#include "school/show_starts.h"
#include "species/packs.h"
#include "species/species_table.h"
#include "window/app.h"
#include "window/app_commands.h"
#include "window/app_settings.h"

namespace kelvane {

namespace {

inline constexpr std::uint64_t most_of_a_species = 80;

}  // namespace

void refresh_aquarium(App& app) {
  if (app.scene) follow_hidden(*app.scene, app.settings.hidden, app.settings.school_counts);
}

void refresh_school(App& app) {
  if (app.scene) remake_scene_cast(*app.scene, app.settings);
}

void apply_hidden_edit(App& app, std::optional<std::vector<std::string>> hidden, const Command& asked) {
  if (!hidden) {
    if (app.scene) note_refused_swim(app.scene->menu->menu, asked, app.scene->world.width, app.scene->world.height);
    return;
  }
  // An unchanged list ends here, before the refused pick is cleared or the tank follows.
  if (!choose_hidden(app, std::move(*hidden))) return;
  if (app.scene) clear_refused_pick(*app.scene);
  refresh_aquarium(app);
}

std::uint64_t school_count_bound(const App& app, std::uint64_t species) {
  // A species number past the table must not be looked up in the collection, so it gets the lowest
  // bound, as does an App without a scene.
  if (!app.scene || species >= species_count) return 1;
  const std::uint64_t caught = caught_count(app.scene->collection, static_cast<std::size_t>(species));
  // 0 caught gives 1, 12 gives 12 and 200 gives 80.
  return std::clamp<std::uint64_t>(caught, 1, most_of_a_species);
}

void each_command(App& app, const command::Each& each) {
  if (!app.scene) return;
  choose_swim_counts(app, step_swim_count(app.scene->school.cast, app.settings.school_counts, each.species,
                                          each.step == Step::Next, school_count_bound(app, each.species)));
  refresh_aquarium(app);
}

void keep_command(App& app, const command::Keep& keep) {
  if (!app.scene) return;
  std::optional<HiddenAndCounts> next =
      step_species_count(app.scene->school.cast, app.settings.hidden, app.settings.school_counts, keep.species,
                         keep.step == Step::Next, school_count_bound(app, keep.species));
  // No answer means the step was refused: the menu gets the command for its note, and the settings
  // and tank stay as they were.
  if (!next) {
    note_refused_swim(app.scene->menu->menu, Command{keep}, app.scene->world.width, app.scene->world.height);
    return;
  }
  if (!choose_school(app, std::move(*next))) return;
  refresh_aquarium(app);
}

void aquarium_command(App& app, const AquariumKind& choice) {
  choose_aquarium(app, choice);
  if (app.scene) follow_aquarium(*app.scene, choice);
}

void own_command(App& app) {
  if (!app.scene) return;
  Scene& scene = *app.scene;
  const MenuState& menu = scene.menu->menu;
  const std::optional<AquariumKind> choice = menu.school.aquarium_choice;
  keep_own_schools(app, menu.school.book.own_school, menu.school.book.saved_schools, choice);
  if (choice) follow_aquarium(scene, *choice);
  // The schools are read back from the settings, so keep_own_schools has to run first.
  follow_own_schools(scene, app.settings.school_mine, app.settings.school_saved);
}

void fish_dial(App& app, Step step) {
  if (!app.scene) return;
  Scene& scene = *app.scene;
  const std::optional<std::uint64_t>& count = scene.menu->settings.demo_count;
  if (scene.menu->settings.school_state == SchoolState::NoDials) return;
  if (count) {
    // The count is held at 4294967295 before it is narrowed, since a plain cast would wrap
    // 4294967296 to 0.
    const auto now = static_cast<std::uint32_t>(std::min<std::uint64_t>(*count, std::numeric_limits<std::uint32_t>::max()));
    const std::uint32_t next = step_fish_count(now, true, step);
    if (next != now) set_demo_fish(scene, next);
  }
  follow_school_dials(scene, app.settings.pace, app.settings.sizes);
}

void show_command(App& app, const ShowFigure& figure) {
  if (app.scene) show_figure_beside_panel(*app.scene, figure.kind, double(figure.minutes) * 60.0);
}

}  // namespace kelvane
