/*
 * Makes the desktop window from the App's overlay state, and makes it again when see-through is
 * switched. The opening comes in two halves because the scene is built in between: the first fills
 * the overlay and makes the window, the second takes the see-through state the desktop granted to
 * the scene and then registers the keys. First opening and re-making both end in make_window,
 * which reads the overlay, so placement and switches must be stored there beforehand. Refused keys
 * are reported and the run goes on; a failed window or GPU is returned as an error.
 */
#include "window/open_window.h"

#include <fmt/format.h>

#include "base/program_line.h"
#include "render/stopwatch.h"
#include "scene/scene.h"
#include "scene/scene_gpu.h"
#include "session/session_event.h"
#include "settings/hotkey.h"
#include "window/app.h"
#include "window/backdrop.h"

namespace kelvane {

namespace {

// A refusal leaves through_state at NoHotkey but settings.through stays true, so the player's
// choice outlives a run in which the keys were taken.
void first_through_state(App& app) {
  if (!app.settings.through) return;
  // A chord another program holds: the window keeps its clicks and says why.
  if (take_back_keys(app.shell.overlay, *app.shell.desktop, app.settings.hotkey, app.input.hotkeys)) return;
  write_program_line(fmt::format("the hotkey {} could not be registered: clicks stay on the window",
                                 hotkey_text(app.settings.hotkey)));
  app.session.events->record(WarnEvent{EventModule::Hotkey, EventCode::Register, 0});
}

WindowAsk window_ask(const App& app) {
  WindowAsk ask;
  ask.title = "Kelvane";
  ask.placement = app.shell.overlay.placement;
  ask.see_through = app.shell.overlay.see_through;
  ask.above = app.shell.overlay.above;
  ask.test_mode = app.run.test_mode;
  return ask;
}

// opened->see_through is what the desktop granted; overlay.see_through keeps what was asked for,
// so the two can differ from here on.
Result<WindowOpened> make_window(App& app) {
  auto opened = app.shell.desktop->open_window(window_ask(app));
  if (!opened) return std::unexpected(opened.error());
  tell_no_compositor(app.shell.overlay, opened->see_through);
  return opened;
}

}  // namespace

std::string hotkey_refused_line(std::string_view keys) {
  return fmt::format("clicks stay on the window: the hotkey {} could not be registered", keys);
}

void register_lock_in_keys(App& app) {
  if (take_lock_in_keys(app.input, *app.shell.desktop, app.settings.lock_in_keys)) return;
  write_program_line(fmt::format("the lock-in keys {} could not be registered: no lock-in until others are chosen",
                                 hotkey_text(app.settings.lock_in_keys)));
  app.session.events->record(WarnEvent{EventModule::Hotkey, EventCode::Register, 0});
}

Result<WindowOpened> open_desktop_window(App& app) {
  Desktop& desktop = *app.shell.desktop;
  const WindowRun& o = app.run;
  Placement placement = starting_placement(o.size.width, o.size.height, o.size_given);
  first_placement(placement, desktop.monitors(), desktop.monitor_scale());
  // Comes after first_placement, which would otherwise overwrite the position with the centred
  // corner.
  if (o.at && app.run.test_mode) placement.position = PointPair{o.at->x, o.at->y};
  open_overlay(app.shell.overlay, placement, o.transparent || app.settings.transparent, app.settings.above);
  return make_window(app);
}

void window_opened(App& app, const WindowOpened& opened) {
  // Where no fish or panel is drawn the frame stays (0, 0, 0, 0) and the desktop shows.
  leave_out_water(*app.scene, opened.see_through);
  first_through_state(app);
  register_lock_in_keys(app);
  // Starts with the clicks held even when the back keys registered; update_click_through lets them
  // pass later, once it has looked at the pointer and the drawn regions.
  carry_click_through(app.shell.overlay, *app.shell.desktop, false);
}

Status remake_window(App& app) {
  Desktop& desktop = *app.shell.desktop;
  if (!app.scene || !app.gpu) return {};
  // Read while the old window still exists: make_window takes its placement from the overlay, so
  // without this the new window would open where the old one was first put.
  if (const auto live = desktop.live_place()) remember_placement(app.shell.overlay.placement, *live);
  // Everything made on the old context goes while it is still current.
  Scene& scene = *app.scene;
  drop_scene_gpu(scene);
  drop_app_gpu(app);

  auto opened = make_window(app);
  if (!opened) return std::unexpected(opened.error());
  // The App's GPU comes before the scene's, which is built from *app.gpu.
  if (Status made = make_app_gpu(app, GpuSurface::Current); !made) return made;
  remake_scene_gpu(scene, *app.gpu, app.shell.overlay.glass_look, opened->see_through);
  // No sampler measures the desktop behind the glass here: see-through, nothing is measured.
  set_look_backdrop(scene.look, opened->see_through, BackdropReading{});
  if (const std::optional<WindowSize> size = desktop.window_size()) resize_window(app, *size);
  // click_through_applied survives the re-making, so the style is sent outright;
  // update_click_through would find no change and leave the new window without it.
  desktop.set_overlay_style(app.shell.overlay.above, app.shell.overlay.click_through_applied);
  desktop.request_redraw();
  start_frame_clock(app.frame, *app.shell.desktop);
  return {};
}

}  // namespace kelvane
