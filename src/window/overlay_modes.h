#pragma once
// The tank over other programs: whether the pointer rests on one of the window's controls (the
// open panel, Zazirav's bubble, or a selected fish's card), whether clicks pass through from
// moment to moment, and the Transparent, Above and Through switches.

#include <cstdint>
#include <span>

#include "base/error.h"
#include "ui/panel_frame.h"
#include "settings/setting_id.h"
#include "window/overlay.h"
#include "menu/panel_action.h"

namespace kelvane {

struct App;

// Regions that never hold the clicks: the hover band round the menu button, the quick row and its
// zone, the glance cards and the catch bubble.
bool holds_clicks(const PanelAction& action);

// The last drawn region under the pointer decides; none under it, or the pointer outside: no.
bool over_a_control(std::span<const HitRegion> regions, bool pointer_inside, PanelPoint pointer);

// Zazirav's bubble under the pointer: one of his buttons, or his card (the glass that holds them).
// Its clicks stay on the window whether the panel is open or not.
bool over_guide_bubble(std::span<const HitRegion> regions, bool pointer_inside, PanelPoint pointer);

struct ClickThroughInputs {
  bool over_control = false;  // over_a_control for the last frame
  bool panel_open = false;
  bool fish_selected = false;
  bool button_down = false;   // left, right or middle
  bool over_guide = false;    // over_guide_bubble for the last frame
};

struct ClickThrough {
  ThroughState through_state = ThroughState::Off;
  bool over_control = false;       // latched while a button is held
  bool applied = false;            // the window carries click-through
};

// The wanted click-through: only while it is on and the pointer is not over a control (a held
// button keeps the latch, so a drag is not cut off). Sets the latch; the caller applies a change.
bool wanted_click_through(ClickThrough& state, const ClickThroughInputs& inputs);

// Click-through as the pointer, the buttons and the last frame's regions now ask (the latch kept in
// the App); the window's style changes only when the wanted state does.
void update_click_through(App& app);

// A switch turned or the back keys registered or let go: the window's style applied at once (clicks
// pass while the keys are on and the pointer is off the last frame's controls), the settings saved.
void apply_click_through(App& app);

// A fullscreen program in front (`kind` 1) of the window kept above: the clicks pass to it, the back
// keys registered to take them back (unless they already were); once it goes, or the window is no
// longer above, keys the watch registered follow the Through setting again.
void fullscreen_override(App& app, std::uint8_t kind);

// The Transparent, Above and Through switches over the App: the settings changed and saved, the
// window's style applied. Transparent re-makes the window where it stands (its error ends the run).
// Through asks for the hotkey back to the window first; unregistered, it says so and the window
// keeps its clicks.
Status switch_window_mode(App& app, Switch which);

}  // namespace kelvane
