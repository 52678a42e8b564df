#include "scene/scene.h"

#include <cmath>
#include <fmt/format.h>

#include "base/program_line.h"
#include "menu/panel_pointer.h"
#include "menu/form/report_form.h"
#include "menu/text_box.h"
#include "menu/guide/visitor_spot.h"
#include "render/glass_passes.h"
#include "scene/fish_sprites.h"
#include "scene/scene_guide.h"
#include "scene/scene_schools.h"
#include "scene/scene_scroll.h"
#include "ui/ui_build.h"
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
void set_backdrop(LookState& look, const Options& options) {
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
  scene.glass = new_glass(gpu, args.glass_look);
}
// The window chrome: caption, cog corner, pass-through strip.
void set_up_window_chrome(Scene& scene, const SceneArgs& args) { set_up_scene_chrome(scene.menu, args.options); }
// --quality's dials for the world and the menu, and slow-motion focus with --no-focus and --focus-mode.
void set_up_quality_and_focus(Scene& scene, const SceneArgs& args) {
  scene.world.slow_motion = !args.options.no_focus;
  scene.world.clear_centre = args.options.focus_mode;  // focus mode keeps the tank's middle clear
  if (!args.options.quality) return;
  scene.quality = args.options.quality;
  apply_quality_dials(scene, effective_dials(static_cast<std::uint8_t>(*scene.quality), 0, scene.player_caps));
}
// The school's pace before the warm-up: --frenzy, auto when not given, as the window takes the
// settings' pace. (How often the shows come is set after it.)
void set_up_shows(Scene& scene, const SceneArgs& args) {
  scene.world.crowd_override = pace_crowd(args.options.frenzy.value_or(Pace::Auto));
}
// --visit, --release and the catch lab, their catches set up with the live tuning; answers the key
// of the first visitor brought.
std::optional<std::string> set_up_visitors(Scene& scene, const SceneArgs& args) {
  auto key = set_up_scene_visitors(scene.visitors, args.options, scene.tuning->get(), args.tuning_host);
  scene.school.visitors = school_visitors(scene.visitors.wild);  // they swim through the warm-up
  // The legend ring's size as the menu keeps it (the lab's level), the legend ring being on: a
  // legendary visitor gets its rings.
  scene.world.legend_ring_size = scene.visitors.lab.level;
  return key;
}
// --stock, --caught, --variant, --seen into the scene's collection.
void set_up_collection(Scene& scene, const SceneArgs& args) {
  const Options& o = args.options;
  set_up_scene_collection(scene.collection, scene.catches,
                          CollectionOptions{args.stock ? &*args.stock : nullptr, args.caught, o.variants, args.seen,
                                            o.real_only});
}
// The menu: panel, place, card, pattern, page, the lab, the agents page's pill line, --again.
void set_up_menu(Scene& scene, const SceneArgs& args) {
  // The Lab place is offered while the catch lab runs; its page shows the scene's lab.
  scene.menu.menu.lab = scene.visitors.lab;
  scene.menu.menu.lab.on = scene.visitors.catch_lab;
  set_up_scene_menu(scene.menu, args.options);
  scene.menu.settings.admin = args.admin;
  scene.menu.menu.admin = args.admin.kind;
  if (args.options.again && scene.visitors.visit) count_earlier_catch(scene.collection, scene.visitors.visit_species);
}
// --feedback: the panel open on the form, opened as its bug button opens it; a text given replaces
// the form's, each "\n" in it a line break (what the box would not keep is dropped). Then --attach.
void open_feedback_form(MenuState& menu, const Options& o) {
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
      menu.report.draft.text.clear();
      append_text_chars(menu.report.draft.text, text, report_text_limit);
    }
  }
  attach_from_list(menu, o.attach);
}

// --select, then Zazirav's bubble and the panel's forms (--guide, --hint, --offer, --feedback ...).
Status set_up_guide_and_forms(Scene& scene, const SceneArgs& args) {
  if (Status selected = select_fish(scene.menu.menu, scene.world, args.options.select); !selected) return selected;
  if (Status guided = set_up_scene_guide(scene, args.options); !guided) return guided;
  open_feedback_form(scene.menu.menu, args.options);
  return {};
}
// The school's lists for the menu, then the scheduled times: --say, --click, --arrange, --murmur;
// the focus timer; bait, chest and worm can.
void set_up_scheduled_times(Scene& scene, const SceneArgs& args) {
  const Options& o = args.options;
  scene.menu.menu.school = school_snapshot(scene.school.cast);
  if (o.say) scene.note_due = Say{o.say->seconds + o.warmup, o.say->line};
  scene.commands.clicks = scheduled_clicks(o.clicks, o.warmup);
  set_up_scene_props(scene, o);
}
// --search waits for the first frame; --later holds back what the menu's options opened.
void hold_back_later(Scene& scene, const SceneArgs& args) {
  scene.search_due = args.options.search;
  scene.held_back = kelvane::hold_back_later(scene.menu, args.options.later, args.options.warmup);
}
// --scroll, then the --steps walk through the menu.
Status walk_menu(Scene& scene, const SceneArgs& args) {
  const Options& o = args.options;
  refresh_panel_collection(scene);
  if (Status s = scroll_scene_menu(scene.menu, scene.world, scene.fonts, scene.look, scene.glass.look, o.scroll); !s)
    return s;
  return walk_scene_menu(scene.menu, scene.world, scene.fonts, scene.look, scene.glass.look, args.options.steps);
}
// --catch: the --visit visitor is caught now.
void catch_visit(Scene& scene, const SceneArgs& args, const std::optional<std::string>& visit_key) {
  scene.catches.hidden = args.options.hidden;
  scene.menu.menu.picker.chips = args.options.pick_filter;
  set_up_scene_schools(scene.menu.menu, args.options);
  scene.cards.pop_at = args.options.pop;
  if (args.options.catch_ && visit_key) catch_by_key(scene, *visit_key);
}

// --murmur, --arrange, --show when due, after the note and before an arrival; refusals as lines.
void fire_show_slots(Scene& scene) {
  for (const std::string& line : fire_due_shows(scene.shows, scene.world, scene.pointer->clock))
    write_program_line(line);
}

// --say's note when due, over the middle of the tank.
void fire_note(Scene& scene) {
  if (!scene.note_due || !clock_reached(scene.pointer->clock, scene.note_due->seconds)) return;
  show_note(scene.menu.menu, scene.world.width, scene.world.height, std::move(scene.note_due->line));
  scene.note_due.reset();
}

// --search on the first frame, as keys typed into the menu.
void type_search(Scene& scene) {
  if (!scene.search_due) return;
  type_scene_search(scene.menu, scene.world, *scene.search_due, scene.pointer->clock);
  scene.search_due.reset();
}

// --later's openings when due.
void put_back_openings(Scene& scene) {
  if (!scene.held_back || !clock_reached(scene.pointer->clock, scene.held_back->at)) return;
  put_back_later(scene.menu, std::move(*scene.held_back));
  scene.held_back.reset();
}

// The pointer over the tank, as the panel sees it.
std::optional<PanelPoint> tank_pointer(const Scene& scene) {
  const std::optional<Vec2> at = scene.pointer->shown(scene.world.width, scene.world.height);
  if (!at) return std::nullopt;
  return PanelPoint{at->x, at->y};
}

// The timed actions of a frame that come before the visitors: the typed search, the held-back
// openings, the note, then the shows.
void run_timed_actions(Scene& scene) {
  type_search(scene);
  put_back_openings(scene);
  fire_note(scene);
  fire_show_slots(scene);
}

void rebuild_visitor_roster(Scene& scene) {
  scene.school.visitors = school_visitors(scene.visitors.wild);
  rebuild_scene_roster(scene);
}

// The wild visitors slow-motion focus may take this frame, and the one a catch holds, stay on past
// their time.
void hold_focus_targets(Scene& scene) {
  std::vector<std::string>& names = scene.visitors.wild.held_names;
  names.clear();
  for (const std::string& key : collect_focus_targets(scene.world.fish, scene.world, chase_focus_key(scene.world)))
    names.push_back(key.substr(visitor_prefix.size()));
}

// The focus targets, the focus timer, then the --arrive visitor when due, breakouts, the clock and the lab on the
// paced step, the worm and the props, the roster rebuilt on a change, then this frame's arrivals
// as sightings.
void step_visitors(Scene& scene) {
  SceneVisitors& v = scene.visitors;
  hold_focus_targets(scene);
  step_scene_focus(scene);
  if (step_scene_visitors(v, scene.world, *scene.pointer, scene.tuning->get(), float(scene.dt) * scene.props.pace))
    rebuild_visitor_roster(scene);
  if (step_scene_bait(scene)) rebuild_visitor_roster(scene);
  scene.arrivals = mark_arrivals_seen(v.wild, scene.collection);
  update_scene_chest(scene);
  scene.world.lab_paused = v.catch_lab && v.wild.lab_paused;
}

// Zazirav swims exactly when the roster's mode lets him: when he has gone or come back behind its
// back (swum off, or a fish that took his place), the roster is made again.
void check_zazirav(Scene& scene) {
  if (guide_presence_differs(scene.world, scene.school.roster_mode)) rebuild_scene_roster(scene);
}

// The menu panel; the highlight comes with the menu panel's fish.
PanelFrame prepare_panel(Scene& scene) {
  scene.menu.inputs.wild_caught = caught_wild_species(scene.collection);
  refresh_panel_collection(scene);
  return build_scene_panel(scene.menu, scene.world, scene.fonts, scene.look, scene.glass.look);
}

// The pointer on the panel: the glance, the hovering pointer's hover (its rests press what they
// rest on) and the frame's click (one a frame), all on the regions of the frame last drawn, so the
// panel is laid out once a frame. Before the first drawn frame (the warm-up) the panel is laid out
// here, at most once a step and only when one of them needs its regions.
void press_with_pointer(Scene& scene) {
  MenuState& menu = scene.menu.menu;
  const float dt = float(scene.dt);
  const bool dwells = scene.pointer->dwells();
  std::optional<std::vector<HitRegion>> laid_out;
  const auto hits = [&]() -> std::span<const HitRegion> {
    if (scene.drawn_hits) return *scene.drawn_hits;
    if (!laid_out) laid_out = prepare_panel(scene).hits;
    return *laid_out;
  };
  step_scene_glance(scene, dwells || menu.glance ? hits() : std::span<const HitRegion>{});
  const bool clicks = click_due(scene.commands, scene.pointer->clock);
  if (dwells) {
    const std::optional<Vec2> shown = scene.pointer->shown(scene.world.width, scene.world.height);
    std::optional<PanelPoint> at;
    if (shown) at = PanelPoint{shown->x, shown->y};
    const MaybeCommand rested = step_panel_pointer(menu, at, hits(), dt, scene.world);
    apply_command(scene, rested);
    apply_guide_presses(scene.menu.guide, menu, scene.world);
  }
  if (clicks) {
    const Click click = scene.commands.clicks.front();
    scene.commands.clicks.pop_front();
    apply_command(scene, click_at(menu, PanelPoint{click.x, click.y}, hits(), scene.world));
    apply_guide_presses(scene.menu.guide, menu, scene.world);
  }
}

}  // namespace

Result<FrameSize> scene_frame_size(const Options& options, const Gpu& gpu) {
  return frame_size_check(options.size.width, options.size.height, options.dpr, gpu.limits.max_texture_side,
                          gpu.limits.max_buffer_bytes);
}

std::uint32_t warmup_steps(std::uint32_t fps, double warmup) {
  const double steps = std::round(double(fps) * warmup);
  if (!(steps > 0)) return 0;
  return steps >= 4294967295.0 ? 4294967295u : static_cast<std::uint32_t>(steps);
}

Result<std::unique_ptr<Scene>> script_scene(const SceneArgs& args, const Gpu& gpu, SchoolSource source,
                                            const MakeScenePointer& make_pointer) {
  const Options& o = args.options;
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

  scene->world = new_world(o.size.width, o.size.height, o.seed);
  if (o.sizes) scene->world.sizes = *o.sizes;
  scene->dpr = o.dpr;
  scene->opacity = opacity_share(o.opacity);
  set_up_quality_and_focus(*scene, args);
  set_up_shows(*scene, args);
  set_look(scene->look, o, o.aquarium_look.value_or(o.palette));
  scene->dials = view_dials(o.liquid, o.lens);
  scene->school.source = std::move(source);
  scene->school.cast = args.cast;
  scene->school.roster_mode = o.zazirav_away ? GuideMode::Away : GuideMode::Swims;

  // The live tuning as the window takes it, so KELVANE_TUNE and the playtest file reach a recorded
  // catch; it says once what it took.
  scene->tuning = args.tuning;
  if (!scene->tuning) {
    if (!args.tuning_host) fatal("a recording without a tuning host");
    scene->own_tuning = std::make_unique<LiveTune>(*args.tuning_host, live_tune_setup(*args.tuning_host));
    scene->tuning = scene->own_tuning.get();
  }
  const std::optional<std::string> visitor = set_up_visitors(*scene, args);
  auto pointer = make_pointer(visitor);
  if (!pointer) return std::unexpected(pointer.error());
  scene->pointer = std::move(*pointer);

  scene->dt = 1.0 / double(std::max(o.fps, 1u));
  const std::uint32_t warmup = warmup_steps(o.fps, o.warmup);
  for (std::uint32_t i = 0; i < warmup; ++i) {
    if (auto fed = step_scene_world(scene->school, scene->world, *scene->pointer, *scene->tuning, scene->dt))
      scene->latest_school = std::move(fed);
  }
  // Without a warm-up the school comes in with the first frame; --guide opens where Zazirav swims
  // when the recording starts, so the school is handed out now, with no time passing.
  if (warmup == 0 && o.guide) {
    if (auto fed = step_scene_world(scene->school, scene->world, *scene->pointer, *scene->tuning, 0.0))
      scene->latest_school = std::move(fed);
  }

  set_up_collection(*scene, args);
  set_up_menu(*scene, args);
  set_show_every(scene->world, o);  // with the menu: the timers arm as the recording starts
  if (auto set = set_up_guide_and_forms(*scene, args); !set) return std::unexpected(set.error());
  set_up_scheduled_times(*scene, args);
  scene->shows = schedule_shows(o);
  hold_back_later(*scene, args);
  if (Status walked = walk_menu(*scene, args); !walked) return std::unexpected(walked.error());
  catch_visit(*scene, args, visitor);
  return scene;
}

void script_actions(Scene& scene) {
  run_timed_actions(scene);
  age_scene_menu(scene.menu, float(scene.dt));
  step_visitors(scene);
  if (auto fed = step_scene_world(scene.school, scene.world, *scene.pointer, *scene.tuning, scene.dt))
    scene.latest_school = std::move(fed);
  land_reported_catch(scene);
  step_scene_guide(scene);
  drop_gone_selection(scene.menu.menu, scene.world);
  step_scene_scroll(scene.menu, tank_pointer(scene), scene.reach, float(scene.dt));
  age_toasts(scene.menu.menu, float(scene.dt));
  step_scene_cards(scene);
  spot_visible_visitor(scene.menu.menu, float(scene.dt), scene.world);
  check_zazirav(scene);
  press_with_pointer(scene);
}

PanelFrame scene_menu_panel(Scene& scene) { return prepare_panel(scene); }

void keep_drawn_panel(Scene& scene, PanelFrame& panel) {
  scene.drawn_hits = std::move(panel.hits);
  scene.drawn_pages = panel.page_count;
  scene.drawn_generation = scene.panel_generation;
}

const std::vector<HitRegion>* current_drawn_hits(const Scene& scene) {
  if (!scene.drawn_hits || scene.drawn_generation != scene.panel_generation) return nullptr;
  return &*scene.drawn_hits;
}

std::size_t draw_offscreen(Scene& scene) {
  PanelFrame panel = scene_menu_panel(scene);
  const std::size_t fish = draw_offscreen(scene, panel);
  // The next step's presses go by the regions this frame showed, as the window's do.
  keep_drawn_panel(scene, panel);
  return fish;
}

std::size_t draw_offscreen(Scene& scene, PanelFrame& panel) {
  const std::optional<Vec2> pointer = scene.pointer->shown(scene.world.width, scene.world.height);
  const std::vector<std::uint8_t> tinted = tinted_fish(scene.world, scene.school.entries);
  SpriteScene sprites;
  sprites.dpr = scene.dpr;
  sprites.opacity = scene.opacity;
  sprites.full_detail = scene.full_detail;
  sprites.tinted = tinted;
  sprites.visitors = scene.menu.cues.marks;
  build_sprites(scene.world, sprites, scene.sprites);
  const View view = frame_view(float(scene.frame.w_px), float(scene.frame.h_px), sprites.dpr, scene.look, scene.dials);
  scene.panel_fish = scene_panel_fish(scene.menu, panel, scene.world.time, scene.dpr);
  prepare_frame(scene.renderer, FishFrame{scene.sprites.sprites, scene.panel_fish, view});
  std::optional<PanelPoint> ring;
  if (pointer) ring = PanelPoint{pointer->x, pointer->y};
  draw_scene_panel(scene.panel, scene.glass, scene.fonts, scene.look, panel, ring, scene.frame.w_px, scene.frame.h_px,
                   scene.dpr, scene.dials);
  take_damage(scene.damage, view, scene.renderer, scene.glass, scene.panel.quads().quads);
  keep_panel_motion(scene.menu, panel, float(scene.dt));
  scene.reach = reach_of(panel);
  apply_scroll_requests(scene.menu.menu, scene.reach);
  return scene.sprites.sprites.size();
}

bool apply_quality_dials(Scene& scene, const RenderDials& dials) {
  scene.quality_dials = dials;
  scene.full_detail = dials.full_detail;
  scene.world.show_size = show_budget(dials.show_size);
  const bool fewer_or_more = scene.world.most_fish != dials.most_fish;
  scene.world.most_fish = dials.most_fish;
  return fewer_or_more;
}

void draw_scene_passes(Scene& scene) {
  const FrameDamage& damage = scene.damage;
  if (unchanged(damage)) return;
  DrawWithin tank, within;
  if (!damage.whole) {
    tank = std::span<const GpuRect>(damage.tank_rects);
    within = std::span<const GpuRect>(damage.rects);
  }
  draw_fish_passes(scene.renderer, scene.glass.frost ? scene.glass.targets.scene_target : scene.target, tank);
  draw_glass_passes(scene.glass, scene.target, &scene.renderer, within, damage.blur);
}

void draw_scene_whole(Scene& scene) {
  draw_fish_passes(scene.renderer, scene.glass.frost ? scene.glass.targets.scene_target : scene.target);
  draw_glass_passes(scene.glass, scene.target, &scene.renderer);
}

void rebuild_scene_roster(Scene& scene) {
  const float ring_size = scene.tuning ? scene.tuning->get().ring_size : shipped_tune().ring_size;
  rebuild_school_roster(scene.school, scene.world, scene.school.roster_mode, ring_size);
}

void resize_scene_tank(Scene& scene, PointSize size) {
  resize_world(scene.world, size.width, size.height);
}

}  // namespace kelvane
