#include "window/app.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <utility>
#include <variant>

#include "base/program_line.h"
#include "catch/wild_pool.h"
#include "menu/menu_navigation.h"
#include "platform/gpu.h"
#include "platform/local_time.h"
#include "render/quality.h"
#include "render/stopwatch.h"
#include "scene/scene_events.h"
#include "scene/scene_menu.h"
#include "scene/scene_props.h"
#include "scene/scene_visitors.h"
#include "session/frame_summary.h"
#include "scene/scene.h"
#include "scene/scene_window.h"
#include "scene/scene_gpu.h"
#include "session/session_event.h"
#include "session/session_record.h"
#include "species/species_table.h"
#include "species/theme_sets.h"
#include "visitors/bait.h"
#include "visitors/lab_effects.h"
#include "visitors/visitor_clock.h"
#include "window/app_commands.h"
#include "window/app_settings.h"
#include "window/app_work.h"
#include "window/chime.h"
#include "window/desktop_watch.h"
#include "scene/scene_title.h"
#include "visitors/visitor_life.h"
#include "window/link_switch.h"
#include "window/report_commands.h"
#include "window/report_screenshot.h"
#include "window/overlay_modes.h"
#include "window/player_saves.h"
#include "window/title_bar.h"
#include "window/window_events.h"
#include "window/window_frame.h"

namespace kelvane {

namespace {

constexpr auto perf_every = std::chrono::seconds(5);

// Each arrival the clock or a worm brought is said on the terminal, by slug so a script can split the
// line; the practice ones brought by a command are not.
bool announce_arrivals(App& app) {
  bool marked = false;
  const std::uint64_t seconds = app.shell.desktop->wall_seconds().value_or(0);
  for (const ArrivalNote& note : app.scene->visitors->arrivals) {
    if (note.practice) continue;
    mark_seen(app.saves.saved, note.species);
    app.session.events->record(SpawnEvent{note.species, static_cast<TierByte>(note.tier)});
    write_program_line(
        fmt::format("visitor {} {} {}", seconds, tier_word(note.tier), species(note.species).slug));
    marked = true;
  }
  return marked;
}

// The window's part of what a step told it, each in the order it happened; the guide's answers, the
// settings and the chime follow once for the whole step.
struct TakeSceneEvent {
  explicit TakeSceneEvent(App& app) : app(app) {}

  App& app;
  bool caught = false;              // a catch of the player's own, not a brought visitor's, landed
  std::vector<std::string> themes;  // the themed sets the first catch that finished any finished
  bool chime = false;
  std::vector<std::string> lab_notes;  // written to lab-spot.txt once the frame's events are taken

  void operator()(const scene_event::Darted& event) {
    app.session.events->record(DartEvent{static_cast<SpeciesIndex>(event.species)});
  }
  void operator()(scene_event::BrokeOut) { app.session.events->record(BrokeOutEvent{}); }
  void operator()(const LandedCatch& landed) {
    caught = caught || !landed.brought;
    app.session.events->record(CaughtEvent{landed.fish.species, landed.new_fish, landed.brought});
    book_catch(app.saves, landed);
    std::vector<std::string> finished = reward_finished_sets(app, landed);
    if (themes.empty()) themes = std::move(finished);
  }
  void operator()(scene_event::Chime) { chime = true; }
  void operator()(scene_event::LabNote& note) { lab_notes.push_back(std::move(note.line)); }
};

std::optional<Instant> earlier(std::optional<Instant> a, std::optional<Instant> b) {
  if (!a) return b;
  if (!b) return a;
  return std::min(*a, *b);
}

}  // namespace

PaceDials pace_dials(const App& app) { return pace_dials(app.frame, app.settings.quality); }

void step_world(App& app, double dt) {
  Scene& s = *app.scene;
  // Away from the keyboard, the visitors' clock and the bait wait for the player.
  take_step_inputs(s, dt, app.shell.desktop->wall_seconds().value_or(0), app.frame.recently_active);
  look_at_tuning_file(s);
  step_scene(s);
  if (announce_arrivals(app)) save_collection(app.saves);
  TakeSceneEvent taken{app};
  for (SceneEvent& event : std::exchange(s.events->queue, {})) std::visit(taken, event);
  keep_guide_answers(app, taken.caught, taken.themes);
  if (taken.caught && keep_cast_settings(app, s)) save_app_settings(app);
  if (sync_visitor_settings(app, s.visitors->wild)) save_app_settings(app);
  // One chime for a frame however many cues asked (a newer one would cut the last short); a
  // recording never plays them. The "on the hour" switch is the hour's murmuration, not this.
  if (taken.chime) app.shell.desktop->play_sound(chime_wav());
  for (const std::string& note : taken.lab_notes) {
    // A clock past what a signed count holds is no clock the file can say.
    const std::optional<std::uint64_t> now = app.shell.desktop->wall_seconds();
    std::optional<std::int64_t> at;
    if (now && *now <= std::uint64_t(std::numeric_limits<std::int64_t>::max())) at = static_cast<std::int64_t>(*now);
    if (s.visitors->host) lab_spot(*s.visitors->host, note, at);
  }
  watch_update(app);
  tell_local_minute(s, tick_local_minute(app.frame.minute, app.shell.desktop->wall_seconds(),
                                         [](std::int64_t at) { return local_offset(at, true); }));
}

namespace {

// What the window asks of the frame before the world's step: its surface, then the pointer. False
// when there is no frame.
bool window_frame_start(App& app) {
  switch (app.shell.desktop->acquire_frame()) {
    case FrameSurface::Ready:
      break;
    case FrameSurface::Occluded:
      frames_occluded(app.frame);
      return false;
    case FrameSurface::Outdated:
      if (const std::optional<WindowSize> size = app.shell.desktop->window_size()) resize_window(app, *size);
      return false;
    case FrameSurface::Failed:
      return false;
  }
  return true;
}

void read_window_pointer(App& app) {
  const World& world = app.scene->world;
  const std::optional<PointerSample> sample = app.shell.desktop->pointer();
  if (take_pointer_sample(app.input, sample, world.width, world.height, app.shell.overlay.through_state))
    show_menu_button(app);
}

// The frame's passes between the stopwatch's timestamps when a slot is free.
// The governor's step, its new rung recorded and its dials taken by the scene.
void govern(App& app, double elapsed, std::optional<float> gpu_ms) {
  Scene& s = *app.scene;
  const QualityStep step = govern_frame(app.frame, app.settings.quality, elapsed, gpu_ms);
  if (step.new_rung) app.session.events->record(RungEvent{static_cast<std::uint8_t>(*step.new_rung), step.rung_fps});
  if (apply_quality_dials(s, app.frame.quality.effective)) {
    rebuild_scene_roster(s);
    ++s.drawn.generation;  // the school the panel shows is not the drawn one
  }
}

// The session record's hitch and perf lines, measured against the interval the pacing aims at.
void record_frame_summary(App& app, Instant now, double elapsed, std::size_t fish) {
  const std::optional<Duration> aim = frame_interval(app.frame.pacing, pace_dials(app));
  const double aim_ms = aim ? std::chrono::duration<double, std::milli>(*aim).count() : 1000.0 / 30.0;
  const FrameEvents events = perf_summary(app.frame.summary, now, elapsed * 1000.0, app.frame.step_ms, aim_ms, fish,
                                          static_cast<QualityByte>(app.settings.quality.quality));
  if (events.hitch) app.session.events->record(*events.hitch);
  if (events.perf) app.session.events->record(*events.perf);
}

// Between frames, after the first, the programs' first draws a few at a time (render/warm_draws.h),
// made again for a frame or tank layer of another size; said once all are drawn.
void warm_programs(App& app) {
  if (!app.scene || !app.gpu || app.frame.count == 0) return;
  Scene& s = *app.scene;
  const std::uint32_t layer_w = s.renderer.layer ? s.renderer.layer->size.width : 0;
  const std::uint32_t layer_h = s.renderer.layer ? s.renderer.layer->size.height : 0;
  std::optional<WarmDraws>& warm = app.frame.warm;
  if (!warm || warm->width != s.frame.w_px || warm->height != s.frame.h_px || warm->layer_width != layer_w ||
      warm->layer_height != layer_h)
    warm = new_warm_draws(s.renderer, s.glass, s.frame.w_px, s.frame.h_px, layer_w, layer_h);
  // Once a drawn frame, a few milliseconds: the loop turns for every event, and a compile costs the
  // rasteriser tens of milliseconds, so the next frame waits for one at most.
  if (warm->next >= warm->steps.size() || warm->frame == app.frame.count) return;
  warm->frame = app.frame.count;
  if (warm_some(*warm, std::chrono::milliseconds(4)) && !warm->said) {
    warm->said = true;
    write_program_line(fmt::format("programs warm: {} draws, {} ms between frames, {} ms at most between two",
                                   warm->steps.size(), warm->spent.count() / 1000, warm->longest.count() / 1000));
  }
}

}  // namespace

bool draw_frame(App& app) {
  const Instant now = app.shell.desktop->now();
  if (app.frame.pacing.frames_stopped) return false;
  if (!frame_due(app.frame.pacing, now, frame_interval(app.frame.pacing, pace_dials(app)), app.scene != nullptr)) return false;
  const bool windowed = app.shell.desktop->has_window();
  if (windowed && !window_frame_start(app)) return false;
  // Usually copied between frames already; the picture must not take this frame's drawing.
  copy_rest_of_report_screenshot(app);
  const FrameTime time = begin_frame(app.frame.pacing, now);
  if (windowed) read_window_pointer(app);
  const Instant stepped = app.shell.desktop->now();
  step_world(app, time.step);
  note_step_time(app.frame, app.shell.desktop->now() - stepped);
  Scene& s = *app.scene;
  show_title(app.shell, scene_title(*app.scene));
  if (windowed) {
    show_window_panel(s, window_panel_view(app.settings, app.shell.desktop->chrome(), app.shell.overlay.through_state,
                                           app.input.pointer, s.world.width, s.world.height));
    const PanelInputs& in = s.menu->inputs;
    // The bar shows whenever the clicks are the window's: after the back keys took them back too,
    // while the setting still says they pass.
    const bool clicks_ours = app.shell.overlay.through_state != ThroughState::On;
    const float fade = step_caption_fade(in.caption_fade, in.hover && clicks_ours, time.step, in.reduce_motion);
    show_caption(s, fade,
                 caption_button_under(fade, in.caption, app.input.pointer.inside, app.input.pointer.at.x,
                                      app.input.pointer.at.y, in.width));
  }
  // The key rows say when another program holds their keys. A start-over needs a run to close and
  // a folder to close it in: only then does Advanced offer it. Performance shows what the governor
  // chose last.
  show_run_rows(s, app.input.lock_in_taken, app.shell.overlay.through_state == ThroughState::NoHotkey,
                app.saves.player != nullptr && !app.saves.saved.caught.empty(),
                quality_note(app.frame, app.settings.quality.quality));
  leave_missing_place(s.menu->menu, s.menu->inputs);
  PanelFrame panel = scene_menu_panel(s);
  const std::size_t fish = draw_offscreen(s, panel);
  keep_drawn_panel(s, panel);
  keep_escape_action(app.input, panel.escape_action);
  if (windowed) update_click_through(app);
  // Nothing in the tank or on the panel changed: the window keeps showing the last frame. The frame
  // still counts (the record's events and the link's waits go by it), but as no drawn frame for the
  // perf log, the frame-time summary or the quality rung.
  if (unchanged(s.damage) && !app.report.screenshot_asked) {
    if (windowed && take_picture_lost(app.frame)) app.shell.desktop->present_frame(s.target, std::nullopt);
    const std::uint64_t count = count_frame(app.frame, now, false);
    note_menu_view(app);
    set_session_frame(count);
    link_frame(app, false);
    return true;
  }
  // A window that lost its picture takes all of it again, not only where this frame changed.
  const bool present_whole = take_picture_lost(app.frame) || s.damage.whole;
  draw_scene_timed(*app.scene, app.frame.stopwatch);
  if (windowed) {
    app.shell.desktop->present_frame(s.target, present_whole ? std::nullopt
                                                       : std::optional(std::span<const GpuRect>(s.damage.rects)));
  } else if (Status waited = wait_gpu(); !waited) {
    // Offscreen nothing presents the frame: waiting keeps the queued frames to one.
    write_program_line(waited.error().message);
  }
  // The picture's copy behind the present, which then waits for the frame's drawing alone.
  capture_report_screenshot(app);
  // On a software rasteriser the program works out the tiles itself: that is the tile pass's work,
  // so the governor sees it with the passes the stopwatch timed.
  std::optional<float> gpu_ms = app.frame.stopwatch ? read_stopwatch(*app.frame.stopwatch) : std::nullopt;
  if (gpu_ms) *gpu_ms += s.renderer.program_tile_ms;
  const std::uint64_t count = count_frame(app.frame, app.shell.desktop->now(), true);
  note_menu_view(app);
  set_session_frame(count);
  record_frame_summary(app, now, time.elapsed, fish);
  govern(app, time.elapsed, gpu_ms);
  link_frame(app, true);
  return true;
}

void window_news(App& app, const WindowNews& news) {
  if (news.exposed) picture_lost(app.frame);
  if (news.resized && news.resized->width == 0) {
    // A width of 0 is a minimise: nothing to draw into until it comes back.
    set_asleep(app.frame, *app.shell.desktop, true);
  } else if (news.resized) {
    resize_window(app, *news.resized);
    if (app.scene) {
      const auto points = [](float v) -> std::uint16_t { return v >= 65535.0f ? 65535 : v > 0.0f ? std::uint16_t(v) : 0; };
      const World& world = app.scene->world;
      app.session.events->record(ResizeEvent{points(world.width), points(world.height)});
    }
    if (app.frame.pacing.asleep && !app.shell.desktop->window_hidden()) wake_up(app);
  }
  if (news.shown) {
    const bool stopped = !*news.shown;
    show_frames(app.frame, *app.shell.desktop, !stopped);
    if (!stopped && app.frame.pacing.asleep && !app.shell.desktop->window_hidden()) wake_up(app);
  }
  if (news.redraw) draw_frame(app);
}

void resize_window(App& app, WindowSize size) {
  if (!app.scene) return;
  const std::uint32_t most = app.gpu ? app.gpu->limits.max_texture_side : 16384;
  const auto fit = [&](std::uint32_t n) { return std::clamp<std::uint32_t>(n, 1, most); };
  const float scale = size.scale > 0.0f ? size.scale : 1.0f;
  const PointSize points{float(fit(size.width)) / scale, float(fit(size.height)) / scale};
  Scene& scene = *app.scene;
  if (app.gpu && (fit(size.width) != scene.frame.w_px || fit(size.height) != scene.frame.h_px)) {
    copy_rest_of_report_screenshot(app);  // from the frame about to go
    // Too large for the device: the old frame is stretched to fit.
    if (auto frame = frame_size_check(points.width, points.height, scale, most, app.gpu->limits.max_buffer_bytes))
      resize_scene_target(scene, *frame);
  }
  resize_scene_tank(scene, points);
  ready_report_screenshot(app);
}

std::optional<Instant> before_wait(App& app) {
  say_failed_saves(app.saves, *app.session.events);
  take_report_screenshot(app);
  take_worker_answers(app);
  apply_link_commands(app);
  warm_programs(app);
  std::optional<Instant> deadline = watch_desktop(app);
  const Instant now = app.shell.desktop->now();
  if (app.frame.perf) {
    log_perf(*app.frame.perf, now, !app.frame.pacing.asleep);
    deadline = earlier(deadline, app.frame.perf->last_line + perf_every);
  }
  if (!app.scene) return deadline;
  const std::optional<Duration> interval = frame_interval(app.frame.pacing, pace_dials(app));
  const FrameAsk ask = pace_frames(app.frame.pacing, now, interval, app.frame.idle_checked_at, app.frame.next_watch_at);
  deadline = earlier(deadline, ask.wake);
  if (ask.draw) {
    if (app.shell.desktop->has_window()) {
      app.shell.desktop->request_redraw();
    } else {
      draw_frame(app);
    }
  }
  return deadline;
}

std::vector<std::string> reward_finished_sets(App& app, const LandedCatch& landed) {
  std::vector<std::string> names;
  if (landed.brought) return names;
  Scene& s = *app.scene;
  for (const std::size_t set : landed.completed_sets) {
    // The bait holder skips the gift while bait is off for the run.
    if (s.props->bait)
      (void)bait_action(*s.props->bait, static_cast<std::uint8_t>(BaitOp::GiveWorm), 0, s.visitors->wild);
    names.push_back(theme_sets()[set].name);
  }
  return names;
}

void exiting(App& app) {
  if (app.scene && app.scene->props->bait) save_bait(*app.scene->props->bait);
  if (app.scene && sync_visitor_settings(app, app.scene->visitors->wild)) save_app_settings(app);
  // Nothing handed to the saver is lost to a quit, a SIGTERM or a restart.
  settle_saves(app.saves, *app.session.events);
  settle_worker(app);
}

void window_events(App& app) {
  for (const WindowEvent& event : app.shell.desktop->take_window_events()) handle_window_event(app, event);
}

}  // namespace kelvane
