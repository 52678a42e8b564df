// The scene's set-up from the options, apart from its frames (scene.cpp): together they made one of
// the build's slowest units.
#include "scene/scene.h"

#include <cmath>

#include "menu/form/report_form.h"
#include "menu/text_box.h"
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
// The menu: panel, place, card, pattern, page, the lab, the agents page's pill line, --again.
void set_up_menu(Scene& scene, const SceneArgs& args) {
  // The Lab place is offered while the catch lab runs; its page shows the scene's lab.
  scene.menu->lab = scene.visitors->lab;
  scene.menu->lab.on = scene.visitors->catch_lab;
  set_up_scene_menu(*scene.menu, args.description);
  scene.menu->settings.admin = args.description.admin;
  if (args.description.again && scene.visitors->visit) count_earlier_catch(scene.collection, scene.visitors->visit_species);
}
// --feedback: the panel open on the form, opened as its bug button opens it; a text given replaces
// the form's, each "\n" in it a line break (what the box would not keep is dropped). Then --attach.
void open_feedback_form(MenuState& menu, const SceneDescription& o) {
  if (o.feedback) {
    menu.open = true;
    const std::uint64_t kind = o.feedback_kind == ReportKind::Idea ? 1 : 0;
    // The capture it asks for is the made-up picture --attach puts in.
    (void)apply_report_action(menu, {FeedbackAction::Kind::Open, kind});
    if (!o.feedback->empty()) {
      std::string text;
      std::string_view rest = *o.feedback;
      for (std::size_t at; (at = rest.find("\\n")) != std::string_view::npos; rest.remove_prefix(at + 2)) {
        text += rest.substr(0, at);
        text += '\n';
      }
      text += rest;
      menu.report.form.draft.text.clear();
      append_text_chars(menu.report.form.draft.text, text, report_text_limit);
    }
  }
  attach_from_list(menu, o.attach);
}

// --select, then Zazirav's bubble and the panel's forms (--guide, --hint, --offer, --feedback ...).
Status set_up_guide_and_forms(Scene& scene, const SceneArgs& args) {
  if (Status selected = select_fish(scene.menu->menu, scene.world, args.description.select); !selected) return selected;
  if (Status guided = set_up_scene_guide(scene, args.description); !guided) return guided;
  open_feedback_form(scene.menu->menu, args.description);
  return {};
}
// The focus timer; bait, chest and worm can.
void set_up_props(Scene& scene, const SceneArgs& args) { set_up_scene_props(scene, args.description); }
// --catch: the --visit visitor is caught now.
void catch_visit(Scene& scene, const SceneArgs& args, const std::optional<std::string>& visit_key) {
  scene.catches.hidden = args.description.hidden;
  scene.menu->menu.school.picker.chips = args.description.pick_filter;
  set_up_scene_schools(scene.menu->menu, args.description);
  if (args.description.catch_ && visit_key) catch_by_key(scene, *visit_key);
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

Result<StartedScene> start_scene(const SceneArgs& args, const Gpu& gpu, SchoolSource source,
                                 const MakeScenePointer& make_pointer) {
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
  // Without a warm-up the school comes in with the first frame; --guide opens where Zazirav swims
  // when the recording starts, and --catch lands the visitor where it swims, so for them the school
  // is handed out now, with no time passing.
  if (warmup == 0 && (o.guide || (o.catch_ && visitor))) {
    step_scene_world(scene->school, scene->world, *scene->pointer, *scene->tuning.live, 0.0);
  }

  set_up_collection(*scene, args);
  set_up_menu(*scene, args);
  set_show_every(scene->world, o);  // with the menu: the timers arm as the recording starts
  if (auto set = set_up_guide_and_forms(*scene, args); !set) return std::unexpected(set.error());
  set_up_props(*scene, args);
  return StartedScene{std::move(scene), visitor};
}

std::unique_ptr<Scene> finish_scene_start(StartedScene started, const SceneArgs& args) {
  catch_visit(*started.scene, args, started.visitor);
  return std::move(started.scene);
}

Result<std::unique_ptr<Scene>> script_scene(const SceneArgs& args, const Gpu& gpu, SchoolSource source,
                                            const MakeScenePointer& make_pointer) {
  auto started = start_scene(args, gpu, std::move(source), make_pointer);
  if (!started) return std::unexpected(started.error());
  refresh_panel_collection(*started->scene);
  return finish_scene_start(std::move(*started), args);
}

}  // namespace kelvane
