// The App's scene opened at its start: the window (when there is one), the GPU and the scene from
// what the start-up read, then the warm-up. Apart from the rest of the start (app_start.cpp), which
// needs no scene of its own.
#include "window/app_open.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "catch/wild_pool.h"
#include "platform/gpu.h"
#include "scene/scene.h"
#include "scene/scene_events.h"
#include "window/window_events.h"
#include "scene/scene_menu.h"
#include "scene/scene_props.h"
#include "scene/scene_visitors.h"
#include "session/session_event.h"
#include "visitors/bait.h"
#include "visitors/visitor_clock.h"
#include "window/app.h"
#include "window/app_commands.h"
#include "window/headless.h"
#include "visitors/visitor_life.h"
#include "window/link_switch.h"
#include "window/open_window.h"
#include "window/session_start.h"
#include "window/window_frame.h"
#include "window/window_start.h"

namespace kelvane {

namespace {

constexpr std::string_view crashed_notice_text = "Kelvane crashed last time. The menu's bug button reports it.";
constexpr std::uint32_t warmup_fps = 60;

// The wild state of the player's game: the whole pool, the saved onboarding count and bank.
WildStart player_wild_start(const WindowRun& run, const Settings& settings) {
  WildStart start;
  // A headless run repeats for its seed; the window's wall clock is the Linux-window issue's.
  start.seed = wild_seed(0, run.seed);
  start.saved_early_count = settings.visitors;
  start.legends_seen = settings.legends_seen;
  start.real_only = settings.real_fish_only;
  start.bank_mode = settings.bank;
  start.banked = settings.banked;
  start.fight_setting.level = settings.catch_level;
  return start;
}

void start_record(App& app, const WindowStart& start, float width, float height, float scale) {
  if (!start.data_folder || !start.record) return;
  GameRecordInputs inputs;
  inputs.os = start.os;
  inputs.gpu = app.gpu ? adapter_text(*app.gpu) : std::string();
  inputs.quality = static_cast<Quality>(app.settings.quality.quality);
  inputs.catch_level = app.settings.catch_level;
  inputs.width = width;
  inputs.height = height;
  inputs.seed = app.run.seed;
  inputs.scale = scale;
  // X11 keeps no setting for switched-off animations, and --reduce-motion is a recording's.
  inputs.reduce_motion = false;
  inputs.launch = start.launch;
  start_session_record(app.session, *start.record, *start.data_folder, inputs, start.log_crashed);
}

// The line Zazirav owes for the collection file as the start-up found it.
std::optional<std::string> collection_note_key(CollectionRead read) {
  switch (read) {
    case CollectionRead::Read: return std::nullopt;
    case CollectionRead::SetAside: return "collection set aside";
    case CollectionRead::NotSaved: return "collection not saved";
  }
  return std::nullopt;
}

// The scene the window starts: the run's values and the player's settings, the size and scale the
// window opened at (a headless run's target of --size's whole pixels, one point a pixel).
SceneDescription window_scene(const App& app, WindowStart& start, PointSize size, float scale, bool see_through) {
  const WindowRun& run = app.run;
  const Settings& s = app.settings;
  SceneDescription d;
  d.size = size;
  d.dpr = scale;
  d.transparent = see_through;
  d.fps = warmup_fps;
  d.warmup = 0.0;  // the App's own warm-up steps the visitors too
  d.seed = run.seed;
  d.glass_look = start.glass_look;
  d.cast = start.cast;
  d.admin = std::move(start.admin);
  d.prestige = start.prestige;  // the page, the cards and the report name the player's start-overs
  d.demo = run.demo;
  d.frenzy = run.frenzy;
  d.sizes = run.sizes;
  d.panel = run.panel;
  d.catch_lab = run.catch_lab;
  d.aquarium = s.aquarium;
  d.sort = s.collection_sort;
  d.palette = s.palette;
  d.aquarium_look = s.aquarium_look;
  d.ring_style = s.ring_style;
  d.font = s.font;
  d.outline = s.outline;
  d.new_fish_outline = s.new_fish_outline;
  d.catch_outline = s.catch_outline;
  d.opacity = s.opacity;
  d.art = s.art;
  d.cog = s.cog;
  d.cog_opacity = s.cog_opacity;
  // The glass's view dials stay the built-in ones in the window, as the frame view has them.
  d.session_pace = 1.0f;
  return d;
}

// The window (when there is one), the GPU and the scene: a headless run draws into the "headless"
// target of --size's whole pixels, a window into a target of its inner area at its scale.
Status open_scene(App& app, WindowStart& start) {
  const WindowRun& o = app.run;
  std::optional<WindowOpened> opened;
  if (!app.run.headless) {
    auto made = open_desktop_window(app);
    if (!made) return std::unexpected(made.error());
    opened = *made;
  }
  if (Status made = make_app_gpu(app, app.run.headless ? GpuSurface::None : GpuSurface::Current); !made) return made;

  SceneArgs args;
  float scale = 1.0f;
  if (!opened) {
    const TargetSize size = headless_target_size(o.size.width, o.size.height, app.gpu->limits.max_texture_side);
    args.description = window_scene(app, start, {float(size.width), float(size.height)}, 1.0f, o.transparent);
  } else {
    scale = opened->size.scale > 0.0f ? opened->size.scale : 1.0f;
    args.description = window_scene(app, start,
                                    {float(std::max(opened->size.width, 1u)) / scale,
                                     float(std::max(opened->size.height, 1u)) / scale},
                                    scale, opened->see_through);
  }
  if (start.tuning_host) {
    app.saves.tuning_host = std::make_unique<SavingTuningHost>(app.saves, *start.tuning_host);
    args.tuning_host = app.saves.tuning_host.get();
  }
  args.font_reader = start.font_reader;
  const bool headless = app.run.headless;
  DesktopPointer* desktop_pointer = nullptr;
  auto scene = script_scene(args, *app.gpu, std::move(start.school),
                            [&](std::optional<std::string>) -> Result<std::unique_ptr<ScenePointer>> {
                              if (headless) return std::make_unique<NoPointer>();
                              auto pointer = std::make_unique<DesktopPointer>();
                              desktop_pointer = pointer.get();
                              return pointer;
                            });
  if (!scene) return std::unexpected(scene.error());
  app.scene = std::move(*scene);
  app.input.scene_pointer = desktop_pointer;
  Scene& s = *app.scene;
  s.events->driver = window_driver(app);
  // The window's frames follow one another live: the frosts may keep their blur a few frames.
  s.damage.keep_frost = true;
  // The panel shows the player's link, not the scene's.
  if (app.link) s.menu->inputs.link = &app.link->summary;
  // Until the first frame is drawn the pointer hovers no region.
  s.drawn.hits.emplace();
  // Slow-motion focus starts on, as in a recording: following a fish is how a visitor is caught.
  s.world.slow_motion = true;
  s.collection = std::move(start.collection);
  // The player's own log: a catch's "new record" is measured against every earlier catch.
  s.catches.log = start.catch_log;
  // The panel and the tank start from the player's settings, not from a recording's options.
  bring_scene_to_settings(app);
  // A collection the start-up could not read is Zazirav's to tell, once he can.
  s.menu->guide.collection_note = collection_note_key(start.launch.collection);
  // The link follows the Admin state the scene took from the start-up.
  if (s.menu->settings.admin.unlocked_by_remembered) s.menu->settings.remembered = RememberedUnlock::Remembered;
  set_admin_kind(app, s.menu->settings.admin.kind);
  s.visitors->wild = new_wild_state(builtin_wild_pool(), player_wild_start(o, app.settings), s.tuning.live->get());
  // The visitors the player left waiting swim from the start, not only once another comes or goes.
  if (!s.visitors->wild.visitors.empty()) {
    rebuild_visitor_roster(s);
  }
  s.visitors->lab = start.lab;
  // The menu keeps the lab too: KELVANE_LAB offers the Lab place and puts its ideas in force for
  // the visitor cues (the catch lab's fish keep the place offered, as they did).
  const bool catch_lab = s.menu->lab.on;
  s.menu->lab = start.lab;
  s.menu->lab.on = start.lab.on || catch_lab;
  if (start.bait.path && !start.bait_store) app.saves.bait_file = std::make_unique<SavedBait>(app.saves, *start.bait.path);
  BaitStore* bait_store = start.bait_store ? start.bait_store : app.saves.bait_file.get();
  if (start.bait.state) s.props->bait = new_bait_holder(*start.bait.state, o.seed, bait_store);
  if (opened) window_opened(app, *opened);
  start_record(app, start, s.world.width, s.world.height, scale);

  const std::uint32_t warmup = warmup_steps(warmup_fps, o.warmup);
  for (std::uint32_t i = 0; i < warmup; ++i) step_world(app, 1.0 / warmup_fps);
  start_frame_clock(app.frame, *app.shell.desktop);
  if (opened) app.shell.desktop->request_redraw();
  return {};
}

}  // namespace

Status open_app_scene(App& app, WindowStart& start) {
  if (Status opened = open_scene(app, start); !opened) return opened;
  // The report form offers the crash text when the last run crashed; where a report can be sent,
  // the tank says so over its middle (and not on the terminal, which holds the crash already).
  if (app.session.crashed_last_time && app.scene) {
    MenuState& menu = app.scene->menu->menu;
    menu.report.bug_prompt = true;
    if (app.report.feedback)
      show_note(menu, app.scene->world.width, app.scene->world.height, std::string(crashed_notice_text));
  }
  return {};
}

}  // namespace kelvane
