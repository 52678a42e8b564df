#include "scene/scene_menu.h"

#include <algorithm>

#include "base/capped_value.h"
#include "menu/menu_panel.h"

namespace kelvane {

namespace {

bool tab_of(PlaceTab tab, Place place) {
  switch (place) {
    case Place::Collection: return tab == PlaceTab::Dive || tab == PlaceTab::Grid;
    case Place::Items: return tab == PlaceTab::Items;
    case Place::Aquarium: return tab == PlaceTab::Tank || tab == PlaceTab::Themes || tab == PlaceTab::School ||
                                 tab == PlaceTab::Compose;
    default: return true;
  }
}

PlaceTab first_tab(Place place) {
  switch (place) {
    case Place::Collection: return PlaceTab::Dive;
    case Place::Items: return PlaceTab::Items;
    default: return PlaceTab::School;
  }
}

Place place_of(PlaceTab tab) {
  if (tab == PlaceTab::Dive || tab == PlaceTab::Grid) return Place::Collection;
  return tab == PlaceTab::Items ? Place::Items : Place::Aquarium;
}

// The place as the menu opens it when it is chosen, then its sub-tab or settings page.
void go_to_tab(MenuState& menu, Place place, TabSubKind kind, std::uint8_t sub) {
  menu.place = place;
  if (!tab_of(menu.place_tab, place)) menu.place_tab = first_tab(place);
  if (kind == TabSubKind::SettingsPage) {
    menu.place = Place::Settings;
    menu.category = static_cast<Category>(sub);
  } else if (kind == TabSubKind::PlaceTab) {
    menu.place_tab = static_cast<PlaceTab>(sub);
    menu.place = place_of(menu.place_tab);
  }
}

std::uint8_t hovered_button(CaptionHover hover) {
  switch (hover) {
    case CaptionHover::Minimize: return 0;
    case CaptionHover::Maximize: return 1;
    case CaptionHover::Close: return 2;
    case CaptionHover::None: break;
  }
  return 255;
}

}  // namespace

void set_up_scene_chrome(SceneMenu& scene, const Options& o) {
  PanelInputs& in = scene.inputs;
  in.width = o.size.width;
  in.height = o.size.height;
  in.corner = o.cog;
  in.passing = o.passing;
  in.hover = o.hover;
  if (o.caption) {
    in.caption = o.caption->maximized ? 1 : 0;
    in.caption_hover = hovered_button(o.caption->hovered);
  }
  scene.menu.cog_opacity = o.cog_opacity;
  // The strip shows as when hovered; passing clicks through hides it.
  scene.menu.caption_fade = (o.hover || o.caption) && !o.passing ? 1.0f : 0.0f;
}

void set_up_scene_menu(SceneMenu& scene, const Options& o) {
  MenuState& menu = scene.menu;
  menu.open = o.panel || o.card.has_value();
  if (o.tab) go_to_tab(menu, *o.tab, o.tab_sub_kind, o.tab_sub);
  menu.page = o.page;
  if (o.prestige_ask) menu.settings_page = SettingsPage::Prestige;
  if (o.about) menu.settings_page = SettingsPage::About;
  menu.prestige_count = o.prestige;
  menu.advanced = o.advanced;
  menu.mark_new = o.mark_new;
  menu.bug_prompt = o.crashed;
  menu.no_animation = o.reduce_motion;
  menu.link = o.link;
  if (o.hotkey_pressed) menu.cog_timer = 10.0f;
  if (o.quick) {
    menu.quick_open = true;
    menu.quick_timers = *o.quick == QuickControl::Timer;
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
  return build_menu_panel(world, scene.menu, scene.inputs, fonts, look, glass_look);
}

void keep_panel_motion(SceneMenu& scene, PanelFrame& frame, float dt) {
  MenuState& menu = scene.menu;
  track_switch_changes(menu.switch_changes, std::move(frame.switches), dt);
  std::optional<std::string> key;
  if (!frame.view_key.empty()) key = std::move(frame.view_key);
  update_frame_lists(menu.motion, std::move(key), frame.groups, frame.places, dt,
                     menu.no_animation || menu.switch_changes.animations_off);
}

void age_scene_menu(SceneMenu& scene, float dt) {
  scene.menu.cog_timer = std::max(scene.menu.cog_timer - dt, 0.0f);
}

}  // namespace kelvane
