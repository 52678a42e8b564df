/*
 * Brings visitors into a scene's wild state, at set-up and then frame by frame, and tells the
 * caller when something about them changed. Set-up builds the wild state first, then adds the
 * named visit, the released species and the catch lab's stock. Each frame brings a visit that has
 * fallen due, settles the breakouts the world reported, ticks the visitors and tends the lab.
 * Arrivals gather in a log, which is emptied into the collection separately.
 */
#include "scene/scene_visitors.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "base/error.h"
#include "catch/wild_pool.h"
#include "scene/scene_pointer.h"
#include "school/world.h"
#include "species/species_table.h"
#include "visitors/catch_lab.h"
#include "visitors/visitor_clock.h"
#include "visitors/visitor_life.h"

namespace kelvane {

SceneVisitors::SceneVisitors() = default;
SceneVisitors::~SceneVisitors() = default;

namespace {

// A visitor as the window brings one past the onboarding: the forced variant or a roll, and the
// class the early count gives.
Visitor& bring_by_species(WildState& wild, const Tune& tune, std::uint64_t species_index) {
  // `back()` relies on `bring_visitor` having put the newcomer at the end.
  bring_visitor(wild, tune, visitor_entry(wild.draw, species_index), class_for_early_count(wild.early_count));
  return wild.visitors.back();
}

Visitor& bring_visit(SceneVisitors& visitors, const Tune& tune) {
  Visitor& brought = bring_by_species(visitors.wild, tune, visitors.visit_species);
  brought.by_name = true;
  return brought;
}

bool arrive_due(SceneVisitors& visitors, ScenePointer& pointer, const Tune& tune) {
  if (!visitors.arrive_at || !clock_reached(pointer.clock, *visitors.arrive_at)) return false;
  // Cleared so that the visit comes once: the clock stays past this time, and every later frame
  // would bring another.
  visitors.arrive_at.reset();
  bring_visit(visitors, tune);
  pointer.visitor_arrived(visitors.wild);
  return true;
}

// The breakouts the last steps reported (frost drained away after the attempt counted; a dart
// free of the frost is no breakout); whether any visitor fled.
bool take_breakouts(WildState& wild, World& world) {
  bool fled = false;
  for (const std::string& key : world.thawed_keys) {
    const auto found = std::ranges::find(wild.visitors, key, [](const Visitor& v) -> const std::string& { return v.fish.key; });
    // A key whose visitor is no longer among the wild ones is passed over.
    if (found == wild.visitors.end()) continue;
    // A copy, because `visitor_broke_out` may change the list that `found` points into.
    const std::string name = found->fish.name;
    // The call stands left of `||`, so every breakout is settled even after one visitor has fled.
    fled = visitor_broke_out(wild, name) || fled;
  }
  // Emptied here, or the next frame would take the same breakouts again.
  world.thawed_keys.clear();
  return fled;
}

}  // namespace

WildState recorded_wild_state(const SceneDescription& options) {
  WildStart start;
  start.seed = options.seed;
  start.saved_early_count = early_arrivals;  // the recording starts past the onboarding
  start.catch_count = std::numeric_limits<std::uint32_t>::max();
  start.real_only = options.real_only;
  // Only --visitors lets the clock bring anyone.
  WildState wild = new_wild_state(options.visitors ? builtin_wild_pool() : WildPool{}, start, shipped_tune());
  if (options.stay) set_visitor_stay(wild, static_cast<float>(*options.stay));
  // One variant can be forced, so the first in the list is taken and the rest have no effect here.
  if (!options.variants.empty()) wild.draw.forced_variant = static_cast<std::uint8_t>(options.variants.front());
  return wild;
}

std::optional<std::string> set_up_scene_visitors(SceneVisitors& visitors, const SceneDescription& options, const Tune& tune,
                                                 TuningHost* host) {
  visitors.wild = recorded_wild_state(options);
  visitors.host = host;
  if (options.visit) {
    const auto species_index = find_species(*options.visit);
    if (!species_index) fatal("--visit names a species the start-up did not check");
    visitors.visit = true;
    visitors.visit_species = *species_index;
    if (options.arrive) {
      // The scene clock counts the warm-up, so it is added: an arrival at 3 s after a 2 s warm-up
      // is due at 5. A negative warm-up counts as none.
      visitors.arrive_at = *options.arrive + std::max(options.warmup, 0.0);
    } else {
      bring_visit(visitors, tune);
    }
  }
  const WildPool& pool = builtin_wild_pool();
  // Taken from the built-in pool even when the wild state was given an empty one, and capped at
  // its size.
  for (std::size_t i = 0; i < std::min<std::size_t>(options.release, pool.size()); ++i)
    bring_by_species(visitors.wild, tune, pool[i].species);
  if (options.catch_lab) {
    visitors.catch_lab = true;
    stock_lab(visitors.wild, tune);
    if (options.lab_rings) lab_key(visitors.wild, tune, LabKey::Rings, 0);
    if (options.lab_paused) lab_key(visitors.wild, tune, LabKey::Pause, 0);
  }
  visitors.lab.on = options.lab.has_value();
  visitors.lab.ideas = options.lab.value_or(shipped_lab_ideas());
  // The front is the named visit when it came at once. With `arrive` it is whoever was released or
  // stocked first, and without those there is no key.
  if (visitors.wild.visitors.empty()) return std::nullopt;
  return visitors.wild.visitors.front().fish.key;
}

bool step_scene_visitors(SceneVisitors& visitors, World& world, ScenePointer& pointer, const Tune& tune,
                         float frame_seconds, SceneEvents& events) {
  bool changed = arrive_due(visitors, pointer, tune);
  if (take_breakouts(visitors.wild, world)) {
    queue_event<scene_event::BrokeOut>(events);
    changed = true;
  }
  // The ticking calls stand left of `||` here and below, so an earlier change cannot skip them.
  changed = visitor_tick(visitors.wild, tune, frame_seconds) || changed;
  if (visitors.catch_lab) {
    // The lab's live changes need a tuning host; the restocking after them goes on without one.
    if (visitors.host) changed = apply_lab_fish(visitors.wild, tune, *visitors.poller, *visitors.host, frame_seconds) || changed;
    changed = stock_lab(visitors.wild, tune) || changed;
  }
  return changed;
}

std::vector<ArrivalNote> mark_arrivals_seen(WildState& wild, Collection& collection) {
  // Practice arrivals are not marked as seen, but they are still in the notes returned. The
  // exchange empties the log, so each arrival is handed out once.
  for (const ArrivalNote& note : wild.arrival_log) {
    if (!note.practice) mark_seen(collection, note.species);
  }
  return std::exchange(wild.arrival_log, {});
}

}  // namespace kelvane
