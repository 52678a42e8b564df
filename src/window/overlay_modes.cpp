/*
 * Decides whether clicks pass through the window and carries out the window's mode switches. The
 * last frame's hit regions, the pointer and the buttons are gathered into inputs,
 * wanted_click_through weighs them against through_state, and the callers store the answer and set
 * the window's style. Clicks pass only while the back keys are registered, so the paths that turn
 * this on call take_back_keys first. The fullscreen watch and the Through switch share those keys,
 * and the override's value records whether the watch must let them go afterwards.
 */
#include "window/overlay_modes.h"

#include <algorithm>

#include "base/program_line.h"
#include "scene/scene.h"
#include "scene/scene_menu.h"
#include "settings/hotkey.h"
#include "window/app.h"
#include "window/app_settings.h"
#include "window/open_window.h"
#include "window/user_events.h"
#include "window/player_saves.h"
#include "menu/panel_action.h"

namespace kelvane {

bool holds_clicks(const PanelAction& action) {
  return !(action_is<act::HoverCog>(action) || action_is<act::Quick>(action) ||
           action_is<act::QuickZone>(action) || action_is<act::Glance>(action) ||
           action_is<act::CatchBubble>(action));
}

bool over_a_control(std::span<const HitRegion> regions, bool pointer_inside, PanelPoint pointer) {
  if (!pointer_inside) return false;
  // Walks from the last drawn region back, so the topmost one decides alone: a quick row lying
  // over a panel answers no, although the panel beneath would hold the clicks.
  for (auto region = regions.rbegin(); region != regions.rend(); ++region) {
    if (region->rect.holds(pointer)) return holds_clicks(game_action(region->action));
  }
  return false;
}

bool over_guide_bubble(std::span<const HitRegion> regions, bool pointer_inside, PanelPoint pointer) {
  if (!pointer_inside) return false;
  const auto top = std::ranges::find_if(regions.rbegin(), regions.rend(),
                                        [&](const HitRegion& r) { return r.rect.holds(pointer); });
  if (top == regions.rend()) return false;
  if (action_is<act::Zazirav>(top->action)) return true;
  // His card is plain glass; it is his by the buttons it holds.
  if (!action_is<act::Panel>(top->action)) return false;
  const PanelRect& card = top->rect;
  // A button belongs to the card when its centre lies on it: one at x 100 and 40 wide is tested at
  // x 120, so a slight overhang at the card's edge does not matter.
  return std::ranges::any_of(regions, [&](const HitRegion& r) {
    return action_is<act::Zazirav>(r.action) &&
           card.holds(PanelPoint{r.rect.x + r.rect.w / 2, r.rect.y + r.rect.h / 2});
  });
}

bool wanted_click_through(ClickThrough& state, const ClickThroughInputs& inputs) {
  // An ordinary control counts only with the panel open or a fish selected; the guide's bubble
  // needs neither.
  const bool control = (inputs.over_control && (inputs.panel_open || inputs.fish_selected)) || inputs.over_guide;
  if (state.through_state != ThroughState::On) {
    // Cleared so that a latch from before does not hold the clicks when the keys come back on.
    state.over_control = false;
    return false;
  }
  // With a button down the latch keeps its value from before the press: a drag begun on a control
  // stays with the window after leaving it, and one begun outside keeps passing through when it
  // crosses a control.
  if (!inputs.button_down) state.over_control = control;
  return !state.over_control;
}

namespace {

ClickThroughInputs click_inputs(const App& app) {
  ClickThroughInputs inputs;
  // Without a scene the region inputs stay false, so nothing drawn can hold the clicks.
  if (app.scene) {
    const std::span<const HitRegion> hits = app.scene->drawn.hits ? *app.scene->drawn.hits : std::span<const HitRegion>{};
    const PanelPoint at{app.input.pointer.at.x, app.input.pointer.at.y};
    inputs.over_control = over_a_control(hits, app.input.pointer.inside, at);
    inputs.over_guide = over_guide_bubble(hits, app.input.pointer.inside, at);
    inputs.panel_open = app.scene->menu->menu.open;
    inputs.fish_selected = app.scene->menu->menu.selected.has_value();
  }
  inputs.button_down = app.input.buttons_down || app.input.press.pressed;
  return inputs;
}

// The wanted state with the latch kept in the App.
bool wanted_now(App& app) {
  // A working copy: of its fields only over_control is written back, and storing the wanted state
  // is left to the caller.
  ClickThrough state{app.shell.overlay.through_state, app.input.click_over_control, app.shell.overlay.click_through_applied};
  const bool wanted = wanted_click_through(state, click_inputs(app));
  keep_click_latch(app.input, state.over_control);
  return wanted;
}

void register_for_override(App& app) {
  if (take_back_keys(app.shell.overlay, *app.shell.desktop, app.settings.hotkey, app.input.hotkeys))
    apply_click_through(app);
}

}  // namespace

void update_click_through(App& app) {
  if (!app.scene) return;
  const bool wanted = wanted_now(app);
  if (wanted == app.shell.overlay.click_through_applied) return;
  app.shell.overlay.click_through_applied = wanted;
  if (app.shell.desktop->has_window()) app.shell.desktop->set_overlay_style(app.shell.overlay.above, wanted);
}

void apply_click_through(App& app) {
  carry_click_through(app.shell.overlay, *app.shell.desktop, wanted_now(app));
  save_app_settings(app);
}

// Kind 1 begins an override and kind 0 ends it; another kind leaves a running one as it is, unless
// the window is no longer kept above.
void fullscreen_override(App& app, std::uint8_t kind) {
  const bool covered = app.shell.overlay.above && kind == 1;
  if (app.shell.overlay.fullscreen_override == FullscreenOverride::None && covered) {
    // Set before the keys are asked for, so a refusal is not tried again on each call while the
    // program stays in front.
    app.shell.overlay.fullscreen_override =
        app.shell.overlay.through_state == ThroughState::On ? FullscreenOverride::KeysWereOn : FullscreenOverride::KeysRegistered;
    if (app.shell.overlay.fullscreen_override == FullscreenOverride::KeysRegistered) register_for_override(app);
  } else if (app.shell.overlay.fullscreen_override != FullscreenOverride::None && (!app.shell.overlay.above || kind == 0)) {
    const bool ours = app.shell.overlay.fullscreen_override == FullscreenOverride::KeysRegistered;
    app.shell.overlay.fullscreen_override = FullscreenOverride::None;
    // Keys that were on before the override are the player's and stay registered.
    if (!ours) return;
    cancel_rearm(app.input);
    // Through may have been set while the override ran, so the setting as it is now decides: keep
    // the keys, registering them if they were refused earlier, or let them go.
    if (app.settings.through) {
      if (app.shell.overlay.through_state != ThroughState::On) register_for_override(app);
    } else if (app.shell.overlay.through_state == ThroughState::On) {
      stop_hotkey_thread(app.shell.overlay, *app.shell.desktop);
      apply_click_through(app);
    }
  }
}

Status switch_window_mode(App& app, Switch which) {
  switch (which) {
    case Switch::Transparent:
      if (!app.gpu) return {};
      // Flipped before remake_window, which asks for the new window from this field, and saved
      // before it too, so a failed re-making does not lose the choice.
      app.shell.overlay.see_through = !app.shell.overlay.see_through;
      remember_window_mode(app, which, app.shell.overlay.see_through);
      save_app_settings(app);
      return remake_window(app);
    case Switch::Above:
      app.shell.overlay.above = !app.shell.overlay.above;
      remember_window_mode(app, which, app.shell.overlay.above);
      apply_click_through(app);
      return {};
    // From NoHotkey this goes to the last branch and asks for the keys again, even when the
    // setting is already on.
    case Switch::Through: {
      if (app.shell.overlay.through_state == ThroughState::Off && app.settings.through) {
        // Asked for at start but never on: only the setting goes.
        remember_window_mode(app, which, false);
      } else if (app.shell.overlay.through_state == ThroughState::On) {
        stop_hotkey_thread(app.shell.overlay, *app.shell.desktop);
        remember_window_mode(app, which, false);
      } else {
        // The back keys are the way back to the window: without them the clicks stay.
        if (!take_back_keys(app.shell.overlay, *app.shell.desktop, app.settings.hotkey, app.input.hotkeys)) {
          // Returning here leaves the Through setting and the fullscreen override untouched,
          // though through_state is now NoHotkey.
          write_program_line(hotkey_refused_line(hotkey_text(app.settings.hotkey)));
          app.session.events->record(WarnEvent{EventModule::Hotkey, EventCode::Register, 0});
          return {};
        }
        remember_window_mode(app, which, true);
      }
      cancel_rearm(app.input);
      // Keys the fullscreen watch registered are now the player's.
      if (app.shell.overlay.fullscreen_override == FullscreenOverride::KeysRegistered)
        app.shell.overlay.fullscreen_override = FullscreenOverride::KeysWereOn;
      apply_click_through(app);
      return {};
    }
    default: return {};
  }
}

}  // namespace kelvane
