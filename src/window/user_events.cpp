/*
 * Carries requests from other threads into the game on the UI thread. Hotkey threads only set an
 * atomic flag and wake the loop, while other requests arrive as a `UserEvent` that
 * `handle_user_event` turns into menu changes, scene presses or commands. The back keys are
 * switched through `toggle_hotkey_thread`, which also re-applies click-through so that the window
 * follows the keys' state.
 */
#include "window/user_events.h"

#include "menu/menu_actions.h"
#include "menu/menu_navigation.h"
#include "scene/scene.h"
#include "scene/scene_menu.h"
#include "scene/scene_window.h"
#include "scene/scene_commands.h"
#include "scene/scene_presses.h"
#include "window/app.h"
#include "window/app_settings.h"
#include "window/app_commands.h"
#include "window/desktop_watch.h"
#include "window/link_switch.h"
#include "window/overlay_modes.h"
#include "window/player_saves.h"

namespace kelvane {

namespace {

// A payload beyond the last place falls back to the aquarium, so the cast stays within the enum.
Place place_of(std::uint8_t payload) {
  return payload <= static_cast<std::uint8_t>(Place::Lab) ? static_cast<Place>(payload) : Place::Aquarium;
}

}  // namespace

void post_hotkey_event(HotkeyFlags& flags, Desktop& desktop, std::uint8_t slot) {
  if (slot > 1) return;
  // The flag is stored before the post, so the loop that wakes finds it set; the posted work
  // itself is empty.
  flags.pressed[slot].store(1);
  desktop.post([] {});
}

// Reading and clearing are one atomic step, so a press that lands just after it stays set for the
// next look.
bool take_hotkey_press(HotkeyFlags& flags, std::uint8_t slot) { return flags.pressed[slot].exchange(0) != 0; }

bool toggle_hotkey_thread(App& app) {
  if (app.shell.overlay.through_state == ThroughState::On) {
    stop_hotkey_thread(app.shell.overlay, *app.shell.desktop);
    apply_click_through(app);
    return true;
  }
  const bool registered = take_back_keys(app.shell.overlay, *app.shell.desktop, app.settings.hotkey, app.input.hotkeys);
  // After a failed registration click-through is left as it was, since there would be no new keys
  // to leave it with.
  if (registered) apply_click_through(app);
  return registered;
}

void rearm_back_keys(App& app) {
  if (!app.scene) return;
  const MenuState& menu = app.scene->menu->menu;
  if (rearm_due(app.input, menu.open || menu.selected)) (void)toggle_hotkey_thread(app);
}

void handle_user_event(App& app, UserEvent event) {
  if (!app.scene) return;
  // A message may change anything the panel shows: the next input lays it out again.
  panel_changed(*app.scene);
  MenuState& menu = app.scene->menu->menu;
  switch (event.kind) {
    case UserEvent::Kind::OpenMenu:
      bring_to_front(app);
      // Guarded because a toggle would close a menu that is already open.
      if (!menu.open) toggle_menu(menu);
      rearm_back_keys(app);
      break;
    case UserEvent::Kind::OpenPlace: {
      bring_to_front(app);
      const Place place = place_of(event.payload);
      (void)open_menu_place(menu, place);
      remember_menu_place(app, place);
      rearm_back_keys(app);
      break;
    }
    case UserEvent::Kind::Toggle:
      // Checked before both uses below, so neither the tray's mark nor the cast to `Switch` sees a
      // number past the three switches.
      if (event.payload > 2) break;
      if (app.shell.tray) flip_tray_check(*app.shell.tray, event.payload);
      // The way the menu's switch goes: recorded, carried out, and a window that cannot be made
      // again ends the run.
      run_command(app, command::Toggle{static_cast<Switch>(event.payload)});
      break;
    case UserEvent::Kind::Focus: {
      FocusAction action;
      // Payloads 0 and 1 are passed on as the choice, which the tray labels 25 and 50 minutes; 2
      // and above stop the timer.
      if (event.payload >= 2) {
        action.kind = FocusAction::Kind::Stop;
      } else {
        action.choice = event.payload;
      }
      press_done(*app.scene, command::Focus{action});
      break;
    }
    case UserEvent::Kind::Release: press_done(*app.scene, command::Release{}); break;
    case UserEvent::Kind::Front: bring_to_front(app); break;
    case UserEvent::Kind::LinkWaiting: apply_link_commands(app, true); break;
    case UserEvent::Kind::HotkeyPressed: break;  // the watch takes the flags before the wait
    case UserEvent::Kind::Quit: app.shell.desktop->close(); break;
  }
}

}  // namespace kelvane
