// The scene's set-up from the options, apart from its frames (scene.cpp): together they made one of
// the build's slowest units.
#include "scene/scene.h"

#include <cmath>

#include "scene/scene_guide.h"
#include "scene/scene_menu.h"
#include "scene/scene_panel.h"
#include "scene/scene_props.h"
#include "scene/scene_schools.h"
#include "scene/scene_visitors.h"
#include "scene/show_actions.h"
#include "tuning/tuning_host.h"
#include "visitors/visitor_life.h"

namespace kelvane {

float opacity_share(FishOpacity opacity) {
  switch (opacity) {
    case FishOpacity::P100: return 1.0f;
    case FishOpacity::P75: return 0.75f;
    case FishOpacity::P50: return 0.5f;
    case FishOpacity::P25: return 0.25f;
  }
  return 1.0f;
}

namespace {

// The see-through flag and what lies behind the glass, before anything is drawn.
void set_backdrop(LookState& look, const SceneDescription& options) {
  look.see_through = options.transparent;
  if (!options.transparent) {
    look.backdrop = Backdrop::Opaque;
  } else if (options.behind) {
    look.backdrop = Backdrop::Measured;
    look.measured_brightness = *options.behind;
  } else {
    look.backdrop = Backdrop::Measured;
    look.measured_brightness = 0.0f;  // lit for a black desktop
  }
}

// Steps of the set-up whose subsystems come with their own issues. Each is called where it
// stands in the order of set-up, so those issues only fill them in.

// The glass panel renderer (the menu panel's blur, frost and quads).
void set_up_glass(Scene& scene, const SceneArgs& args, const Gpu& gpu) {
  scene.glass = new_glass(gpu, args.description.glass_look);
}
// The window chrome: caption, cog corner, pass-through strip.
void set_up_window_chrome(Scene& scene, const SceneArgs& args) { set_up_scene_chrome(*scene.menu, args.description); }
// --quality's dials for the world and the menu, and slow-motion focus with --no-focus and --focus-mode.
void set_up_quality_and_focus(Scene& scene, const SceneArgs& args) {
  scene.world.slow_motion = !args.description.no_focus;
  scene.world.clear_centre = args.description.focus_mode;  // focus mode keeps the tank's middle clear
  if (!args.description.quality) return;
  // A recording caps nothing: the level alone decides.
  apply_quality_dials(scene, effective_dials(static_cast<std::uint8_t>(*args.description.quality), 0, PlayerCaps{}));
}
// The school's pace before the warm-up: --frenzy, auto when not given, as the window takes the
// settings' pace. (How often the shows come is set after it.)
void set_up_shows(Scene& scene, const SceneArgs& args) {
  scene.world.crowd_override = pace_crowd(args.description.frenzy.value_or(Pace::Auto));
}
// --visit, --release and the catch lab, their catches set up with the live tuning; answers the key
// of the first visitor brought.
std::optional<std::string> set_up_visitors(Scene& scene, const SceneArgs& args) {
  auto key = set_up_scene_visitors(*scene.visitors, args.description, scene.tuning.live->get(), args.tuning_host);
  scene.school.visitors = school_visitors(scene.visitors->wild);  // they swim through the warm-up
  // The legend ring's size as the menu keeps it (the lab's level), the legend ring being on: a
  // legendary visitor gets its rings.
  scene.world.legend_ring_size = scene.visitors->lab.level;
  return key;
}
// --stock, --caught, --variant, --seen into the scene's collection.
void set_up_collection(Scene& scene, const SceneArgs& args) {
  const SceneDescription& o = args.description;
  set_up_scene_collection(scene.collection, scene.catches,
                          CollectionOptions{o.stock ? &*o.stock : nullptr, o.caught, o.variants, o.seen, o.real_only});
}
// The menu: the lab, the settings rows, the panel's start, then the Admin state; the driver's
// openings after them.
void set_up_menu(Scene& scene, const SceneArgs& args, SceneOpenings& openings) {
  // The Lab place is offered while the catch lab runs; its page shows the scene's lab.
  scene.menu->lab = scene.visitors->lab;
  scene.menu->lab.on = scene.visitors->catch_lab;
  set_up_scene_menu(*scene.menu, args.description);
  scene.menu->settings.admin = args.description.admin;
  openings.menu(scene);
}
// Zazirav's defaults, the driver's openings (the selection, his words, the forms), then the cues'
// show frequencies and his mode.
Status set_up_guide(Scene& scene, const SceneArgs& args, SceneOpenings& openings) {
  set_up_guide_defaults(scene, args.description);
  if (Status opened = openings.guide(scene); !opened) return opened;
  settle_guide_start(scene);
  return {};
}
// The focus timer; bait, chest and worm can.
void set_up_props(Scene& scene, const SceneArgs& args) { set_up_scene_props(scene, args.description); }
// The driver's walk through the menu, on the panel's collection as it stands.
Status walk_menu(Scene& scene, SceneOpenings& openings) {
  openings.before_walk(scene);
  refresh_panel_collection(scene);
  return openings.walk(scene);
}
// The hidden fish and the schools' lists, then the driver's last openings.
void set_up_schools(Scene& scene, const SceneArgs& args, const std::optional<std::string>& visitor,
                    SceneOpenings& openings) {
  scene.catches.hidden = args.description.hidden;
  set_up_scene_schools(scene.menu->menu, args.description);
  openings.schools(scene, visitor);
}

}  // namespace

Result<FrameSize> scene_frame_size(const SceneDescription& options, const Gpu& gpu) {
  return frame_size_check(options.size.width, options.size.height, options.dpr, gpu.limits.max_texture_side,
                          gpu.limits.max_buffer_bytes);
}

std::uint32_t warmup_steps(std::uint32_t fps, double warmup) {
  const double steps = std::round(double(fps) * warmup);
  if (!(steps > 0)) return 0;
  return steps >= 4294967295.0 ? 4294967295u : static_cast<std::uint32_t>(steps);
}

Result<std::unique_ptr<Scene>> script_scene(const SceneArgs& args, const Gpu& gpu, SchoolSource source,
                                            const MakeScenePointer& make_pointer, SceneOpenings* driver_openings) {
  SceneOpenings none;
  SceneOpenings& openings = driver_openings ? *driver_openings : none;
  const SceneDescription& o = args.description;
  // The first step hands out the school at once.
  source.since_read = school_read_interval;
  auto frame = scene_frame_size(o, gpu);
  if (!frame) return std::unexpected(frame.error());

  auto scene = std::make_unique<Scene>();
  scene->frame = *frame;
  if (Status fonts = set_system_font_reader(scene->fonts, args.font_reader); !fonts) return std::unexpected(fonts.error());
  scene->renderer = new_renderer(gpu);
  set_backdrop(scene->look, o);
  set_up_glass(*scene, args, gpu);
  scene->texture = new_texture(GpuFormat::Rgba8, frame->w_px, frame->h_px, "record");
  scene->target = new_target(scene->texture);
  set_up_window_chrome(*scene, args);
  openings.chrome(*scene->menu);

  reset_world(scene->world, o.size.width, o.size.height, o.seed);
  if (o.sizes) scene->world.sizes = *o.sizes;
  scene->drawing.dpr = o.dpr;
  scene->drawing.opacity = opacity_share(o.opacity);
  set_up_quality_and_focus(*scene, args);
  set_up_shows(*scene, args);
  set_look(scene->look, o, o.aquarium_look.value_or(o.palette));
  scene->drawing.dials = view_dials(o.liquid, o.lens);
  scene->school.source = std::move(source);
  scene->school.cast = args.description.cast;
  scene->school.roster_mode = o.zazirav_away ? GuideMode::Away : GuideMode::Swims;

  // The live tuning as the window takes it, so KELVANE_TUNE and the playtest file reach a recorded
  // catch; it says once what it took.
  scene->tuning.live = args.tuning;
  if (!scene->tuning.live) {
    if (!args.tuning_host) fatal("a recording without a tuning host");
    scene->tuning.own = std::make_unique<LiveTune>(*args.tuning_host, live_tune_setup(*args.tuning_host));
    scene->tuning.live = scene->tuning.own.get();
  }
  const std::optional<std::string> visitor = set_up_visitors(*scene, args);
  auto pointer = make_pointer(visitor);
  if (!pointer) return std::unexpected(pointer.error());
  scene->pointer = std::move(*pointer);

  scene->dt = 1.0 / double(std::max(o.fps, 1u));
  const std::uint32_t warmup = warmup_steps(o.fps, o.warmup);
  for (std::uint32_t i = 0; i < warmup; ++i) {
    step_scene_world(scene->school, scene->world, *scene->pointer, *scene->tuning.live, scene->dt);
  }
  // Without a warm-up the school comes in with the first frame; an opening that finds Zazirav or the
  // visitor where they swim has the school handed out now, with no time passing.
  if (warmup == 0 && (o.school_at_once || (o.school_at_once_with_visitor && visitor))) {
    step_scene_world(scene->school, scene->world, *scene->pointer, *scene->tuning.live, 0.0);
  }

  set_up_collection(*scene, args);
  set_up_menu(*scene, args, openings);
  set_show_every(scene->world, o);  // with the menu: the timers arm as the recording starts
  if (auto set = set_up_guide(*scene, args, openings); !set) return std::unexpected(set.error());
  set_up_props(*scene, args);
  if (Status walked = walk_menu(*scene, openings); !walked) return std::unexpected(walked.error());
  set_up_schools(*scene, args, visitor, openings);
  return scene;
}

}  // namespace kelvane
