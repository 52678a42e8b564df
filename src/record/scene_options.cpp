/*
 * Turns the parsed options into the description a scene is built from. Most fields pass straight
 * across under the same name; the bait is translated from the options' enums into the scene's own,
 * and two flags are derived from options that need fish present at the start. Options that act
 * later, such as the pointer's or the shows', are not copied here but read from the options by the
 * code that runs them.
 */
#include "record/scene_options.h"

namespace kelvane {

namespace {

// The options and the scene have separate enums, so a new bait or chest state needs a case here as
// well. A value without a case leaves the field as BaitStart initialises it.
BaitStart bait_start(const BaitScene& bait) {
  BaitStart start;
  switch (bait.state) {
    case BaitSceneState::None: start.worm = BaitStart::Worm::None; break;
    case BaitSceneState::NoWormInUse: start.worm = BaitStart::Worm::NotInUse; break;
    case BaitSceneState::WormInUse: start.worm = BaitStart::Worm::InUse; break;
  }
  switch (bait.chest) {
    case ChestState::None: start.chest = BaitStart::Chest::None; break;
    case ChestState::Fall: start.chest = BaitStart::Chest::Fall; break;
    case ChestState::Rest: start.chest = BaitStart::Chest::Rest; break;
    case ChestState::Open: start.chest = BaitStart::Chest::Open; break;
  }
  start.visits_left = bait.visits_left;
  start.held = bait.held;
  start.use_now = bait.use_now;
  start.kind = bait.kind;
  return start;
}

}  // namespace

// A new scene option needs its own line here; without one the scene keeps the description's
// default and nothing reports it.
SceneDescription describe_recorded_scene(const Options& o) {
  SceneDescription d;
  d.size = o.size;
  d.dpr = o.dpr;
  d.fps = o.fps;
  d.warmup = o.warmup;
  d.seed = o.seed;
  d.transparent = o.transparent;
  d.behind = o.behind;
  d.quality = o.quality;
  d.no_focus = o.no_focus;
  d.focus_mode = o.focus_mode;
  d.demo = o.demo;
  d.frenzy = o.frenzy;
  d.sizes = o.sizes;
  d.aquarium = o.aquarium;
  d.own = o.own;
  d.saved = o.saved;
  d.hidden = o.hidden;
  d.variants = o.variants;
  d.real_only = o.real_only;
  d.mark_new = o.mark_new;
  d.prestige = o.prestige;
  d.sort = o.sort;
  d.palette = o.palette;
  d.aquarium_look = o.aquarium_look;
  d.ring_style = o.ring_style;
  d.font = o.font;
  d.outline = o.outline;
  d.new_fish_outline = o.new_fish_outline;
  d.catch_outline = o.catch_outline;
  d.opacity = o.opacity;
  d.art = o.art;
  d.liquid = o.liquid;
  d.lens = o.lens;
  d.reduce_motion = o.reduce_motion;
  d.panel = o.panel;
  d.cog = o.cog;
  d.cog_opacity = o.cog_opacity;
  d.link = o.link;
  d.catch_level = o.catch_level;
  d.visitors = o.visitors;
  d.visit = o.visit;
  d.arrive = o.arrive;
  d.stay = o.stay;
  d.release = o.release;
  d.banked = o.banked;
  d.catch_lab = o.catch_lab;
  d.lab_paused = o.lab_paused;
  d.lab_rings = o.lab_rings;
  d.lab = o.lab;
  d.zazirav_away = o.zazirav_away;
  d.murmurs = o.murmurs;
  d.shapes = o.shapes;
  d.text = o.text;
  d.focus_timer = o.focus_timer;
  d.session_pace = o.session_pace;
  d.bait = bait_start(o.bait_scene);
  // --guide finds Zazirav, and --catch the visitor, where they swim as the recording starts.
  d.school_at_once = o.guide.has_value();
  d.school_at_once_with_visitor = o.catch_;
  return d;
}

}  // namespace kelvane
