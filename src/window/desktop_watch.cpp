/*
 * Polls the desktop on each pass of the loop and turns what it finds into changes of
 * click-through, lock-in, sleep and tray state. watch_desktop runs the steps in a fixed order:
 * hotkey presses come before the lock-in's expiry, and both before the slower window checks.
 * Showing, hiding and waking all go through set_asleep with the lock-in's state, so a locked-in
 * tank stays asleep whichever path asks.
 */
#include "window/desktop_watch.h"

#include <algorithm>

#include "scene/scene.h"
#include "scene/scene_menu.h"
#include "scene/scene_props.h"
#include "scene/scene_visitors.h"
#include "scene/scene_window.h"
#include "window/app.h"
#include "window/overlay_modes.h"
#include "window/user_events.h"

namespace kelvane {

namespace {

constexpr float cog_shown_for = 10.0f;
constexpr std::uint64_t lock_in_wake_most = 30;

}  // namespace

void show_menu_button(App& app) {
  if (app.scene) show_menu_button_for(*app.scene, cog_shown_for);
}

namespace {

void back_keys_press(App& app) {
  // The press is taken before the click-through state is tested, so one made while it is off is
  // dealt with now and not left for later.
  if (!take_hotkey_press(app.input.hotkeys, 0) || app.shell.overlay.through_state != ThroughState::On) return;
  stop_hotkey_thread(app.shell.overlay, *app.shell.desktop);
  apply_click_through(app);
  await_rearm(app.input);
  show_menu_button(app);
}

void lock_in_press(App& app) {
  if (!take_hotkey_press(app.input.hotkeys, 1)) return;
  if (app.scene && app.scene->menu->menu.settings_draft.key_capture) return;  // a capture takes the keys
  const std::uint64_t now = app.shell.desktop->wall_seconds().value_or(0);
  // flip_lock_in runs before set_shown does, which reads the lock-in's new state to choose between
  // sleep and waking.
  set_shown(app, flip_lock_in(app.input, now, app.settings.lock_in_minutes));
}

void lock_in_expiry(App& app) {
  const std::uint64_t now = app.shell.desktop->wall_seconds().value_or(0);
  if (lock_in_ran_out(app.input, now)) set_shown(app, true);
}

void foreground_watch(App& app, Instant now) {
  if (!foreground_due(app.frame, now) || !app.shell.desktop->has_window()) return;
  const bool hidden = app.shell.desktop->window_hidden();
  const ForegroundWindow front = app.shell.desktop->foreground();
  keep_above_of(app.shell.overlay, *app.shell.desktop, front);
  // During a lock-in a window that is not hidden still differs from asleep, and the second test
  // keeps it sleeping.
  if (hidden != app.frame.pacing.asleep) set_asleep(app.frame, *app.shell.desktop, hidden || app.input.lock_in.active);
  fullscreen_override(app, front.kind);
}

void refresh_tray_of(App& app) {
  if (!app.shell.tray) return;
  const bool focus_running = app.scene && app.scene->props->focus.phase != FocusPhase::Idle;
  // Without a scene or a bank the count is zero.
  const std::uint64_t banked =
      app.scene && app.scene->visitors->wild.bank ? app.scene->visitors->wild.bank->size() : 0;
  refresh_tray(*app.shell.tray, TraySwitches{app.shell.overlay.through_state == ThroughState::On, app.shell.overlay.above, app.shell.overlay.see_through},
               focus_running, banked, app.input.lock_in.active);
}

}  // namespace

void set_shown(App& app, bool shown) {
  if (app.shell.desktop->has_window()) app.shell.desktop->show_window(shown);
  set_asleep(app.frame, *app.shell.desktop, !shown || app.input.lock_in.active);
}

void bring_to_front(App& app) {
  // The player asked for the tank: a lock-in ends here, or the window would show frozen until it ran out.
  if (end_lock_in(app.input)) set_shown(app, true);
  app.shell.desktop->bring_to_front();
}

void wake_up(App& app) { set_asleep(app.frame, *app.shell.desktop, app.input.lock_in.active); }

std::optional<Instant> watch_desktop(App& app) {
  refresh_tray_of(app);
  rearm_back_keys(app);
  back_keys_press(app);
  lock_in_press(app);
  lock_in_expiry(app);
  if (app.shell.desktop->has_window()) update_click_through(app);
  const Instant now = app.shell.desktop->now();
  foreground_watch(app, now);
  if (!app.run.headless) once_a_second(app.frame, *app.shell.desktop, now, app.input.pointer.inside, app.settings.quality);
  if (!app.input.lock_in.active) return std::nullopt;
  const std::uint64_t wall = app.shell.desktop->wall_seconds().value_or(0);
  // A wall clock set back to before the start makes the deadline now, so the lock-in is looked at
  // again without a wait.
  if (wall < app.input.lock_in.started) return now;
  const std::uint64_t left = app.input.lock_in.ends > wall ? app.input.lock_in.ends - wall : 0;
  // The wait runs on the steady clock, so it is cut to 30 s to notice a changed wall clock. With
  // 60 s left the loop wakes after 30; with 12 left, after 12. Past the end, left is 0 and not a
  // wrapped unsigned number.
  return now + std::chrono::seconds(std::min(left, lock_in_wake_most));
}

}  // namespace kelvane
