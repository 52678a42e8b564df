/*
 * Turns a scene's description into menu state and carries that state from frame to frame. The
 * set-up functions fill the inputs, settings and drafts once; build_scene_panel then lays out a
 * frame from them, and keep_panel_motion takes that frame's hits, switches and places back into
 * the menu so the next one continues the motion.
 */
#include "scene/scene_menu.h"

#include <algorithm>
#include <cmath>

#include "base/capped_value.h"
#include "school/aquarium.h"
#include "species/species_table.h"
#include "menu/menu_actions.h"
#include "menu/menu_navigation.h"
#include "menu/menu_panel.h"
#include "menu/panel_pointer.h"
#include "ui/pills.h"
#include "menu/panel_sprites.h"
#include "scene/scene_presses.h"
#include "menu/panel_action.h"

namespace kelvane {

SceneMenu::SceneMenu() = default;
SceneMenu::~SceneMenu() = default;

std::vector<AquariumKind> aquarium_choices(std::size_t saved) {
  const AquariumIds ids = builtin_aquarium_ids();
  // The index restarts at 0 for each kind. Two themes, one curated school and two saved schools
  // give eight choices: Caught, Theme 0, Theme 1, Demo, Preset 0, Mine, Saved 0, Saved 1.
  std::vector<AquariumKind> choices{{AquariumMember::Caught, 0}};
  for (std::size_t i = 0; i < ids.themes.size(); ++i) choices.push_back({AquariumMember::Theme, i});
  choices.push_back({AquariumMember::Demo, 0});
  for (std::size_t i = 0; i < ids.schools.size(); ++i) choices.push_back({AquariumMember::Preset, i});
  choices.push_back({AquariumMember::Mine, 0});
  for (std::size_t i = 0; i < saved; ++i) choices.push_back({AquariumMember::Saved, i});
  return choices;
}

SettingsRowsInput scene_settings(const SceneDescription& o) {
  SettingsRowsInput rows;
  Settings& s = rows.settings;
  s.palette = o.palette;
  // Without a look of its own the aquarium follows the palette.
  s.aquarium_look = o.aquarium_look.value_or(o.palette);
  s.ring_style = o.ring_style;
  s.font = o.font;
  s.outline = o.outline;
  s.new_fish_outline = o.new_fish_outline;
  s.catch_outline = o.catch_outline;
  s.opacity = o.opacity;
  s.cog = o.cog;
  // Capped before narrowing to eight bits: 300 becomes 100, where a bare cast would wrap it to 44.
  s.cog_opacity = static_cast<std::uint8_t>(std::min<std::uint32_t>(o.cog_opacity, 100));
  s.glass = o.liquid;
  s.lens = o.lens;
  s.art = o.art;
  // From here an option left unset keeps the default that Settings starts with.
  if (o.murmurs) s.murmurations = *o.murmurs;
  if (o.shapes) s.shapes = *o.shapes;
  if (o.text) s.text = *o.text;
  if (o.catch_level) s.catch_level = *o.catch_level;
  if (o.quality) s.quality.quality = static_cast<std::uint8_t>(*o.quality);
  if (o.sizes) s.sizes = *o.sizes;
  if (o.frenzy) s.pace = *o.frenzy;
  s.agent_link = o.link;
  rows.connect_text = add_client_line(std::nullopt);
  s.aquarium = o.aquarium;
  s.collection_sort = o.sort;
  s.mark_new_species = o.mark_new;
  // The agent pill shows the agent --client stands for; its switch on the Admin page says so.
  s.agent_pill = true;
  s.real_fish_only = o.real_only;
  s.zazirav_away = o.zazirav_away;
  // Has to follow the assignment from o.aquarium above, since a made-up school overrides the
  // chosen aquarium.
  if (o.demo) s.aquarium = {AquariumMember::Demo, 0};
  rows.school_state = o.demo ? SchoolState::MadeUp : SchoolState::Chosen;
  rows.demo_count = o.demo;
  return rows;
}

void set_up_scene_chrome(SceneMenu& scene, const SceneDescription& o) {
  PanelInputs& in = scene.inputs;
  in.width = o.size.width;
  in.height = o.size.height;
  in.corner = o.cog;
  in.cog_opacity = o.cog_opacity;
}

void set_up_scene_menu(SceneMenu& scene, const SceneDescription& o) {
  MenuState& menu = scene.menu;
  menu.open = o.panel;
  scene.prestige_count = o.prestige;
  scene.inputs.reduce_motion = o.reduce_motion;
  scene.settings = scene_settings(o);
  menu.settings_draft.glass = Style{o.art, o.liquid, o.lens};  // what the glass rows edit, copy and paste
  // Read from the settings just built, so the menu's choice already includes the demo override.
  menu.school.aquarium_choice = scene.settings.settings.aquarium;
}

PanelFrame build_scene_panel(SceneMenu& scene, const World& world, UiFonts& fonts, LookState& look,
                             std::uint32_t glass_look) {
  // The size is taken from the world on each build, replacing the one set with the chrome, so the
  // panel follows a resized tank.
  scene.inputs.width = world.width;
  scene.inputs.height = world.height;
  scene.inputs.settings_rows = &scene.settings;
  scene.inputs.guide = &scene.guide;
  scene.inputs.cues = &scene.cues;
  return build_menu_panel(world, scene.menu, scene.inputs, fonts, look, glass_look);
}

void keep_panel_motion(SceneMenu& scene, PanelFrame& frame, float dt) {
  MenuState& menu = scene.menu;
  // A stepper's arrow goes at the end of its range: the keyboard focus moves to the other one.
  keep_focus(menu, frame.hits);
  // The switches are moved out of the frame here, and view_key below, so the caller must not read
  // either afterwards; the hits stay in place.
  track_switch_changes(menu.motion.switches, std::move(frame.switches), dt);
  // An empty view key is passed on as no key at all.
  std::optional<std::string> key;
  if (!frame.view_key.empty()) key = std::move(frame.view_key);
  update_frame_lists(menu.motion.panel, std::move(key), frame.groups, frame.places, dt,
                     scene.inputs.reduce_motion || menu.motion.switches.animations_off);
  ease_value(menu.motion.labels, frame.label_places, dt);
}

// With 0.1 left and a step of 0.25 the timer stops at 0.
void age_scene_menu(SceneMenu& scene, float dt) { scene.menu.button.cog_timer = std::max(scene.menu.button.cog_timer - dt, 0.0f); }

}  // namespace kelvane
