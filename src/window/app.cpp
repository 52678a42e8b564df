#include "window/app.h"

#include <fmt/format.h>

#include "base/program_line.h"
#include "platform/gpu.h"
#include "platform/local_time.h"
#include "scene/scene.h"
#include "session/session_event.h"
#include "species/species_table.h"
#include "visitors/visitor_clock.h"
#include "window/headless.h"
#include "window/link_switch.h"

namespace kelvane {

namespace {

constexpr auto watch_every = std::chrono::milliseconds(250);
constexpr auto perf_every = std::chrono::seconds(5);
constexpr std::uint32_t warmup_fps = 60;

// The wild state of the player's game: the whole pool, the saved onboarding count and bank.
WildStart player_wild_start(const Options& options, const Settings& settings) {
  WildStart start;
  // A headless run repeats for its seed; the window's wall clock is the Linux-window issue's.
  start.seed = wild_seed(0, options.seed);
  start.saved_early_count = settings.visitors;
  start.legends_seen = settings.legends_seen;
  start.real_only = settings.real_fish_only;
  start.bank_mode = settings.bank;
  start.banked = settings.banked;
  return start;
}

// Each arrival the clock or a worm brought is said on the terminal; the practice ones brought by a
// command are not.
bool announce_arrivals(App& app) {
  bool marked = false;
  const std::uint64_t seconds = app.desktop->wall_seconds().value_or(0);
  for (const ArrivalNote& note : app.scene->arrivals) {
    if (note.practice) continue;
    mark_seen(app.saved, note.species);
    write_program_line(
        fmt::format("visitor {} {} {}", seconds, tier_word(note.tier), species(note.species).display_name));
    marked = true;
  }
  return marked;
}

void save_collection(App& app) {
  if (!app.player) return;
  if (Status saved = app.player->save_collection(app.saved); !saved)
    write_program_line(fmt::format("could not save the collection: {}", saved.error().message));
}

std::optional<Instant> earlier(std::optional<Instant> a, std::optional<Instant> b) {
  if (!a) return b;
  if (!b) return a;
  return std::min(*a, *b);
}

Status run_headless(App& app, WindowStart& start) {
  auto gpu = request_gpu(new_gpu_instance(), GpuSurface::None);
  if (!gpu) return std::unexpected(gpu.error());
  app.gpu = std::move(*gpu);
  const Options& o = app.options;
  const TargetSize size = headless_target_size(o.size.width, o.size.height, app.gpu->limits.max_texture_side);

  SceneArgs args;
  args.options = o;
  args.options.size = {float(size.width), float(size.height)};  // one point is one pixel here
  args.options.dpr = 1.0f;
  args.options.fps = warmup_fps;
  args.options.warmup = 0.0;  // the App's own warm-up below steps the visitors too
  args.glass_look = start.glass_look;
  args.cast = start.cast;
  args.tuning_host = start.tuning_host;
  auto scene = script_scene(args, *app.gpu, std::move(start.school),
                            [](std::optional<std::string>) -> Result<std::unique_ptr<ScenePointer>> {
                              return std::make_unique<NoPointer>();
                            });
  if (!scene) return std::unexpected(scene.error());
  app.scene = std::move(*scene);
  Scene& s = *app.scene;
  s.collection = std::move(start.collection);
  s.visitors.wild = new_wild_state(builtin_wild_pool(), player_wild_start(o, app.settings), s.tuning->get());
  s.visitors.lab = start.lab;

  const std::uint32_t warmup = warmup_steps(warmup_fps, o.warmup);
  for (std::uint32_t i = 0; i < warmup; ++i) step_world(app, 1.0 / warmup_fps);

  const Instant now = app.desktop->now();
  app.pacing.last_frame_at = now;
  app.pacing.next_frame_at = now;
  app.idle_checked_at = now;
  app.next_watch_at = now;
  app.perf = read_perf_env(now);
  return {};
}

}  // namespace

App::App() = default;
App::~App() = default;

PaceDials pace_dials(const App& app) {
  PaceDials dials;
  dials.player = app.settings.quality;
  if (app.scene) dials.rung = 0;
  return dials;
}

void step_world(App& app, double dt) {
  Scene& s = *app.scene;
  s.dt = dt;
  script_actions(s);
  if (announce_arrivals(app)) save_collection(app);
  step_focus_timer(app.focus, float(dt), s.visitors.wild);
  show_focus_timer(app.focus, s.menu.menu);
  s.world.clear_centre = keep_to_edges(app.focus, app.settings.clear_centre);
  s.world.clock_minutes =
      tick_local_minute(app.minute, app.desktop->wall_seconds(), [](std::int64_t at) { return local_offset(at, true); });
}

bool draw_frame(App& app) {
  const Instant now = app.desktop->now();
  if (!frame_due(app.pacing, now, frame_interval(app.pacing, pace_dials(app)), app.scene != nullptr)) return false;
  const FrameTime time = begin_frame(app.pacing, now);
  const Instant stepped = app.desktop->now();
  step_world(app, time.step);
  app.step_ms = std::chrono::duration<double, std::milli>(app.desktop->now() - stepped).count();
  draw_offscreen(*app.scene);
  draw_scene_passes(*app.scene);
  // Offscreen nothing presents the frame: waiting keeps the queued frames to one.
  if (Status waited = wait_gpu(); !waited) write_program_line(waited.error().message);
  if (app.perf) frame_interval_ms(*app.perf, app.desktop->now());
  ++app.frame_count;
  publish_tank_snapshot(app);
  return true;
}

std::optional<Instant> before_wait(App& app) {
  apply_link_commands(app);
  const Instant now = app.desktop->now();
  if (now >= app.next_watch_at) app.next_watch_at = now + watch_every;
  std::optional<Instant> deadline;
  if (app.perf) {
    log_perf(*app.perf, now, !app.pacing.asleep);
    deadline = app.perf->last_line + perf_every;
  }
  if (!app.scene) return deadline;
  const std::optional<Duration> interval = frame_interval(app.pacing, pace_dials(app));
  const FrameAsk ask = pace_frames(app.pacing, now, interval, app.idle_checked_at, app.next_watch_at);
  deadline = earlier(deadline, ask.wake);
  if (ask.draw) {
    if (app.desktop->has_window()) {
      app.desktop->request_redraw();
    } else {
      draw_frame(app);
    }
  }
  return deadline;
}

bool keep_banked(Settings& settings, const WildState& visitors) {
  std::vector<std::string> banked = banked_keys(visitors);
  if (banked == settings.banked) return false;
  settings.banked = std::move(banked);
  return true;
}

void exiting(App& app) {
  if (std::exchange(app.exited, true)) return;
  if (!app.scene || !app.settings_path) return;
  // save_settings says its own failure on the terminal.
  if (keep_banked(app.settings, app.scene->visitors.wild)) (void)save_settings(app.settings_path, app.settings);
}

Status run_window(WindowStart start, Desktop& desktop) {
  App app;
  app.desktop = &desktop;
  app.options = start.options;
  app.settings = start.settings;
  app.settings_path = start.settings_path;
  app.player = start.player;
  app.saved = start.saved;
  app.catch_log = start.catch_log;
  app.test_mode = start.test_mode;
  app.headless = !desktop.has_window();
  app.pacing.paused = start.options.paused;
  if (!app.headless) return fail("the aquarium window is not part of this build yet");
  app.link = std::make_unique<AgentLink>();
  app.link->folder = start.data_folder;
  app.link->admin = start.admin;
  if (Status made = run_headless(app, start); !made) return made;
  sync_agent_link(app);
  std::optional<Instant> deadline = before_wait(app);
  while (desktop.wait_until(deadline)) deadline = before_wait(app);
  exiting(app);
  return {};
}

}  // namespace kelvane
