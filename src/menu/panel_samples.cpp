/*
 * Builds two ready-filled PanelSample values, one with the menu open on a settings page and one
 * with the quick fan open; fields left unset here keep their defaults.
 */
#include "menu/panel_samples.h"

namespace kelvane {

PanelSample open_panel_sample() {
  PanelSample s;
  s.inputs.width = 800;
  s.inputs.height = 720;
  s.menu.open = true;
  s.menu.place = Place::Settings;
  s.menu.category = Category::Appearance;
  // One default entry is enough to make the history non-empty.
  s.menu.history.push_back({});
  s.menu.focus = act::Power{PowerAction::Quit};
  s.menu.caption_fade = 1.0f;
  return s;
}

PanelSample quick_fan_sample() {
  PanelSample s;
  s.inputs.width = 480;
  s.inputs.height = 360;
  s.menu.quick_open = true;
  s.menu.quick_timers = true;
  s.menu.focus_phase = FocusPhase::Focus;
  s.menu.focus_left = 125.0f;
  s.menu.bank_on = true;
  s.menu.banked = 3;
  s.menu.cog_opacity = 100;
  s.menu.tries = {4, 1, false};
  s.menu.toast = Toast{"a new fish!", 200, 200, 1.0f};
  return s;
}

}  // namespace kelvane
