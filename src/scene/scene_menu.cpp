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
#include "menu/panel_action.h"

namespace kelvane {

SceneMenu::SceneMenu() = default;
SceneMenu::~SceneMenu() = default;

namespace {

// The place as the menu opens it when it is chosen, then its sub-tab or settings page; whether the
// panel shows is the options' own say.
void go_to_tab(MenuState& menu, Place place, TabSubKind kind, std::uint8_t sub) {
  const bool open = menu.open;
  (void)open_menu_place(menu, place);
  if (kind == TabSubKind::SettingsPage) {
    set_sub_place(menu, {SubTabChoice::Kind::Settings, static_cast<Category>(sub)});
  } else if (kind == TabSubKind::PlaceTab) {
    set_sub_place(menu, {SubTabChoice::Kind::Collection, Category::Window, static_cast<PlaceTab>(sub)});
  }
  menu.open = open;
}

std::optional<CaptionButton> hovered_button(CaptionHover hover) {
  switch (hover) {
    case CaptionHover::Minimize: return CaptionButton::Minimize;
    case CaptionHover::Maximize: return CaptionButton::Maximize;
    case CaptionHover::Close: return CaptionButton::Close;
    case CaptionHover::None: break;
  }
  return std::nullopt;
}

}  // namespace

std::vector<AquariumKind> aquarium_choices(std::size_t saved) {
  const AquariumIds ids = builtin_aquarium_ids();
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
  s.aquarium_look = o.aquarium_look.value_or(o.palette);
  s.ring_style = o.ring_style;
  s.font = o.font;
  s.outline = o.outline;
  s.new_fish_outline = o.new_fish_outline;
  s.catch_outline = o.catch_outline;
  s.opacity = o.opacity;
  s.cog = o.cog;
  s.cog_opacity = static_cast<std::uint8_t>(std::min<std::uint32_t>(o.cog_opacity, 100));
  s.glass = o.liquid;
  s.lens = o.lens;
  s.art = o.art;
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
  in.passing = o.passing;
  in.hover = o.hover;
  if (o.caption) {
    in.caption = o.caption->maximized ? CaptionLook::Maximised : CaptionLook::Normal;
    in.caption_hover = hovered_button(o.caption->hovered);
  }
  in.cog_opacity = o.cog_opacity;
  // The strip shows as when hovered; passing clicks through hides it.
  scene.inputs.caption_fade = (o.hover || o.caption) && !o.passing ? 1.0f : 0.0f;
}

void set_up_scene_menu(SceneMenu& scene, const SceneDescription& o) {
  MenuState& menu = scene.menu;
  // --tab opens the menu on its place, as --panel and --card open it.
  menu.open = o.panel || o.card.has_value() || o.tab.has_value();
  if (o.tab) go_to_tab(menu, *o.tab, o.tab_sub_kind, o.tab_sub);
  menu.page = o.page;
  menu.scroll.side = o.side_scroll;  // held in the side pane's range once a frame shows it
  if (o.prestige_ask) menu.settings_page = SettingsPage::Prestige;
  if (o.about) menu.settings_page = SettingsPage::About;
  scene.prestige_count = o.prestige;
  menu.settings_draft.appearance_pane = o.advanced ? AppearancePage::Advanced : AppearancePage::Look;
  menu.report.bug_prompt = o.crashed;
  scene.inputs.reduce_motion = o.reduce_motion;
  scene.link.level = o.link;
  // --client stands for an agent connected through the link at --link's level.
  if (o.client) scene.link.agents = {{0, *o.client}};
  menu.dive.filter.search = o.dive_search;
  for (const std::string& word : o.dive_show) {
    if (word == "caught") menu.dive.filter.caught_only = true;
    if (word == "patterns") menu.dive.filter.has_patterns = true;
    if (word == "school") menu.dive.filter.in_my_school = true;
  }
  // The fish picker's selection and FIND box; its chips come with the schools (--pick-filter).
  if (o.pick) menu.school.picker.selected = *o.pick;
  menu.school.picker_search = o.pick_search;
  scene.settings = scene_settings(o);
  menu.settings_draft.glass = Style{o.art, o.liquid, o.lens};  // what the glass rows edit, copy and paste
  // --card's species was checked against the wild pool and --caught with the other options.
  if (o.card) menu.card = find_species(*o.card);
  if (o.pattern) menu.pattern_filter = static_cast<std::uint8_t>(*o.pattern);
  menu.school.aquarium_choice = scene.settings.settings.aquarium;
  if (o.hotkey_pressed) menu.button.cog_timer = 10.0f;
  if (o.quick) {
    menu.button.quick_open = true;
    menu.button.quick_timers = *o.quick == QuickControl::Timer;
  }
}

Status select_fish(MenuState& menu, const World& world, const std::optional<std::string>& key) {
  if (!key) return {};
  if (!std::ranges::any_of(world.fish, [&](const Fish& f) { return !f.leaving && f.key == *key; })) {
    return fail("--select {}: no such fish is swimming when the recording starts (fish.jsonl of a run without it "
                "lists the keys)",
                capped_value(*key));
  }
  menu.selected = *key;
  return {};
}

PanelFrame build_scene_panel(SceneMenu& scene, const World& world, UiFonts& fonts, LookState& look,
                             std::uint32_t glass_look) {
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
  track_switch_changes(menu.motion.switches, std::move(frame.switches), dt);
  std::optional<std::string> key;
  if (!frame.view_key.empty()) key = std::move(frame.view_key);
  update_frame_lists(menu.motion.panel, std::move(key), frame.groups, frame.places, dt,
                     scene.inputs.reduce_motion || menu.motion.switches.animations_off);
  ease_value(menu.motion.labels, frame.label_places, dt);
}

void age_scene_menu(SceneMenu& scene, float dt) { scene.menu.button.cog_timer = std::max(scene.menu.button.cog_timer - dt, 0.0f); }

}  // namespace kelvane
