/*
 * Follows the pointer and the fish, picks at most one fish that the pointer is near and moving
 * along with, and gives it a level that climbs to 1 while it stays chosen and sinks to 0
 * afterwards. An update refreshes the entries, scores them, then moves hold and level, in that
 * order. The queries only read the state the last update left in the tracker, so they can lag
 * behind the world's fish.
 */
#include "school/focus.h"

#include <algorithm>
#include <cmath>

#include "base/numeric.h"
#include "base/steady_math.h"
#include "school/fish_scale.h"
#include "school/world.h"
#include "species/species_tables.h"

namespace kelvane {

void update_focus_tracker(FocusTracker& t, float dt, std::optional<Vec2> pointer, std::span<const Fish> fish,
                          const World& world) {
  // The velocities below divide by dt; written this way round, the test turns away NaN as well as
  // zero.
  if (!(dt > 0.0f)) return;
  // The blend follows elapsed time, not the number of updates: a dt equal to the smoothing time
  // closes about 63% of the gap.
  const float k = 1.0f - steady_exp(-dt / max_num(t.smoothing, 0.001f));

  if (t.pointer && pointer) {
    t.pointer_velocity += ((*pointer - *t.pointer) / dt - t.pointer_velocity) * k;
  } else {
    // A speed needs a position at both ends of the step, so a pointer that appears or goes starts
    // again from zero.
    t.pointer_velocity = {};
  }
  if (t.pointer && pointer && *t.pointer == *pointer) {
    t.rest_time += dt;
  } else {
    t.rest_time = 0.0f;
  }
  t.pointer = pointer;

  for (FocusEntry& entry : t.entries) entry.seen = false;
  // The entries mostly follow the fish order, so the entry after the last one found is tried
  // before the index is asked.
  std::size_t next = 0;
  for (const Fish& f : fish) {
    if (f.leaving || !(f.presence > 0.3f)) continue;
    const float radius = species_length(f.species) * fish_display_scale(world, f);
    std::optional<std::size_t> at;
    if (next < t.entries.size() && t.entries[next].id == f.id) {
      at = next;
    } else if (const auto found = t.index.find(f.id); found != t.index.end()) {
      at = found->second;
    }
    if (at) {
      next = *at + 1;
      FocusEntry& entry = t.entries[*at];
      entry.velocity += ((f.pos - entry.pos) / dt - entry.velocity) * k;
      entry.pos = f.pos;
      entry.radius = radius;
      entry.seen = true;
    } else {
      t.entries.push_back(FocusEntry{f.id, f.pos, radius, {}, 0.0f, 0.0f, true});
      t.index[f.id] = t.entries.size() - 1;
    }
  }
  // Erasing shifts the later entries and the index stores positions, so it is rebuilt whole. A
  // fish skipped above loses its level here at once, without fading.
  if (std::erase_if(t.entries, [](const FocusEntry& e) { return !e.seen; }) > 0) {
    t.index.clear();
    for (std::size_t i = 0; i < t.entries.size(); ++i) t.index[t.entries[i].id] = i;
  }

  // The best match in place and speed; a fish with some focus is held on to more loosely, and the
  // current focus gets a head start, so the focus does not flicker between neighbours.
  const FocusEntry* chosen = nullptr;
  if (pointer) {
    float best = 0.0f;
    for (const FocusEntry& entry : t.entries) {
      const bool current = t.has_focus && t.focus_id == entry.id;
      float o = 1.0f;
      if (entry.level > 0.0f) {
        o = t.stickiness;
      } else if (!(t.rest_time < t.rest_limit) && !current) {
        // Once the pointer has rested for the limit, a fish drifting past it cannot begin to gain
        // focus.
        continue;
      }
      const float d = norm(*pointer - entry.pos);
      const float m = norm(t.pointer_velocity - entry.velocity);
      const float reach = t.reach * o + entry.radius;
      const float slack = o * (t.speed_share * norm(entry.velocity) + t.speed_slack);
      if (!(d <= reach && m <= slack)) continue;
      // Lower is better: half the reach and half the slack score 1, or 0.5 for the current focus.
      const float score = d / reach + m / slack - (current ? 0.5f : 0.0f);
      if (chosen == nullptr || score < best) {
        chosen = &entry;
        best = score;
      }
    }
  }

  const float rise = dt / max_num(t.ramp, 0.001f);
  const float drop = dt / max_num(t.fall, 0.001f);
  bool active = false;
  for (FocusEntry& entry : t.entries) {
    // The choice is an address inside the entries, so none may be added or erased between choosing
    // and here.
    if (&entry == chosen) {
      entry.hold = min_num(entry.hold + dt, t.window);
      // A fresh fish must be held for the whole window before its level moves; one still fading
      // rises again at once.
      if (entry.level > 0.0f || entry.hold >= t.window) entry.level = min_num(entry.level + rise, 1.0f);
    } else {
      entry.hold = 0.0f;
      entry.level = max_num(entry.level - drop, 0.0f);
    }
    active = active || entry.hold > 0.0f || entry.level > 0.0f;
  }
  t.active = active;
  t.has_focus = chosen != nullptr;
  if (chosen != nullptr) t.focus_id = chosen->id;
}

const FocusEntry* focus_entry(const FocusTracker& tracker, std::uint32_t id) {
  // Inactive means every hold and level is zero, so a lookup could only lead to a share of 0.
  if (!tracker.active) return nullptr;
  const auto found = tracker.index.find(id);
  return found == tracker.index.end() ? nullptr : &tracker.entries[found->second];
}

float focus_share(const FocusTracker& tracker, std::uint32_t id) {
  const FocusEntry* entry = focus_entry(tracker, id);
  return entry == nullptr ? 0.0f : smoothstep(0.0f, 1.0f, entry->level);
}

float focus_time_scale(const FocusTracker& tracker, std::uint32_t id) {
  // With a floor of 0.2, a share of 0.5 gives 0.6 and a full share gives the floor itself.
  return 1.0f - (1.0f - tracker.floor) * focus_share(tracker, id);
}

std::optional<std::string> held_fish_key(const World& world) {
  const FocusTracker& tracker = world.tracker;
  if (!tracker.has_focus) return std::nullopt;
  const FocusEntry* entry = focus_entry(tracker, tracker.focus_id);
  if (entry == nullptr || !(entry->hold > 0.0f || entry->level > 0.0f)) return std::nullopt;
  for (const Fish& fish : world.fish) {
    if (fish.id == tracker.focus_id) return fish.key;
  }
  return std::nullopt;
}

bool is_focus_target(const FocusTargetContext& context, const Fish& fish) {
  if (fish.leaving || fish.phase != swimming_free || !is_visitor_key(fish.key)) return false;
  return focus_share(context.tracker, fish.id) > 0.0f || (context.key && *context.key == fish.key);
}

std::optional<std::string_view> chase_focus_key(const World& world) {
  if (!world.catch_) return std::nullopt;
  const Catch& chase = *world.catch_;
  // With frost the key is given in any phase, without it only during the chase.
  if (chase.frost > 0.0f || chase.phase.code != PhaseCode::Chase) return std::string_view(chase.key);
  return std::nullopt;
}

std::vector<std::string> collect_focus_targets(std::span<const Fish> fish, const World& world,
                                               std::optional<std::string_view> key) {
  const FocusTargetContext context{world.tracker, key};
  std::vector<std::string> keys;
  for (const Fish& f : fish)
    if (is_focus_target(context, f)) keys.push_back(f.key);
  return keys;
}

}  // namespace kelvane
