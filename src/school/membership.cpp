/*
 * Keeps world.fish in line with a cast list, matching fish to entries by key. A list comes in
 * through cap_school_size, which may shorten it, then sync_school, which adds the show's extras,
 * then apply_cast, which does the matching. There, existing fish first take over entries, then all
 * fish are updated or sent off, and entries still without a fish are spawned. Fish sent off stay
 * in the list until drop_gone_fish removes them. Random places come from rng_wander and group
 * moods from rng_shows, so the order of calls decides what each fish gets.
 */
#include "school/membership.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <unordered_map>
#include <unordered_set>

#include "base/hash.h"
#include "base/numeric.h"
#include "base/steady_math.h"
#include "catch/wild_pool.h"
#include "school/fish_scale.h"
#include "school/pick_tables.h"
#include "school/swim_motion.h"
#include "school/walkers.h"
#include "school/world.h"

namespace kelvane {
namespace {

constexpr float two_pi = 2.0f * std::numbers::pi_v<float>;
constexpr float edge_offset = 24.0f;  // new fish start this far outside the tank

// Hashes a given stream state without advancing it; spawn_fish moves the stream on itself.
float fraction_of(std::uint64_t x) { return top24_fraction(splitmix64(x)); }

bool is_mascot(const CastFish& entry) { return entry.species == zazirav_species; }

using CastByKey = std::unordered_map<std::string_view, const CastFish*>;
using KeySet = std::unordered_set<std::string>;

// The map holds pointers into the cast, so the cast must outlive it and stay unchanged.
CastByKey cast_by_key(std::span<const CastFish> cast) {
  CastByKey map;
  for (const CastFish& entry : cast) map.emplace(entry.key, &entry);  // the first entry of a key counts
  return map;
}

// The entry a fish of `species` takes over: the first free one of its species (fixed ones only
// when asked), or rather a later free one that is no herder when the first is a herder.
const CastFish* takeover_entry(std::span<const CastFish> cast, std::uint64_t species, bool fixed_only,
                               const KeySet& fish_keys) {
  const auto fits = [&](const CastFish& e) {
    return e.species == species && (e.fixed || !fixed_only) && !fish_keys.contains(e.key);
  };
  const auto first = std::find_if(cast.begin(), cast.end(), fits);
  if (first == cast.end()) return nullptr;
  // With a free herder entry first and a free plain one later, the plain one is taken; the herder
  // entry is used when nothing else fits.
  if (first->herder) {
    const auto plain = std::find_if(first + 1, cast.end(), [&](const CastFish& e) { return fits(e) && !e.herder; });
    if (plain != cast.end()) return &*plain;
  }
  return &*first;
}

// Gives the fish the entry's key and group; answers the old key.
std::string take_over(World& world, Fish& fish, const CastFish& entry, KeySet& fish_keys) {
  std::string old_key = std::move(fish.key);
  // The key set must follow the rename: the new key stops apply_cast from spawning a second fish
  // for this entry, and keeps a later takeover from choosing it again.
  fish_keys.erase(old_key);
  fish.key = entry.key;
  fish_keys.insert(fish.key);
  fish.group = group_index(world, entry.group);
  // Jitter is derived from the key, so it changes with it. Callers therefore read the display
  // scale before the takeover if they want the old size.
  fish.jitter = key_jitter(fish.key);
  return old_key;
}

// Gives the caught fish a school entry once the cast has one free for its species. Until both
// entry and fish are found, joining_key stays set and the next sync tries again. Nothing is needed
// when the cast already holds the key.
void join_by_catch(World& world, std::span<const CastFish> cast, const CastByKey& by_key, KeySet& fish_keys) {
  if (!world.joining_key || by_key.contains(*world.joining_key)) return;
  const CastFish* entry = takeover_entry(cast, world.joining_species, false, fish_keys);
  Fish* fish = find_fish(world, *world.joining_key);
  if (entry == nullptr || fish == nullptr) return;
  // Measured before take_over changes the key, so the newcomer record carries the size the fish
  // had until now.
  const float scale = fish_display_scale(world, *fish);
  const std::string old_key = take_over(world, *fish, *entry, fish_keys);
  fish->leaving = false;
  world.joining_key.reset();
  rename_guide_keys(world, old_key, fish->key, scale);
}

// A visitor on its release swim after landing becomes the new school fish of its species.
void key_landed_visitors(World& world, std::span<const CastFish> cast, const CastByKey& by_key, KeySet& fish_keys) {
  for (std::size_t i = 0; i < world.fish.size(); ++i) {
    Fish& fish = world.fish[i];
    if (fish.phase == swimming_free || by_key.contains(fish.key)) continue;
    // Fixed entries alone qualify here, unlike in join_by_catch, so a landed visitor does not use
    // up an ordinary school place.
    const CastFish* entry = takeover_entry(cast, fish.species, true, fish_keys);
    if (entry == nullptr) continue;
    const float scale = fish_display_scale(world, fish);
    const std::string old_key = take_over(world, fish, *entry, fish_keys);
    if (world.style_flags != 0) rename_guide_keys(world, old_key, fish.key, scale);
  }
}

// Copies the entry's looks and role onto fish whose key is in the cast, and clears leaving, so a
// fish on its way out turns back when its key returns. Place, size and group are left as they are.
void update_fish(World& world, const CastByKey& by_key) {
  for (Fish& fish : world.fish) {
    const auto at = by_key.find(fish.key);
    if (at == by_key.end()) {
      // A fish on its release swim leaves once the swim is over.
      if (fish.phase == swimming_free) fish.leaving = true;
      continue;
    }
    const CastFish& entry = *at->second;
    fish.leaving = false;
    fish.staying = entry.fixed;
    fish.palette = entry.palette;
    fish.species = entry.species;
    fish.variant = entry.variant;
    fish.herder = entry.herder;
    fish.temper = temper_factors(fish.species, fish.key);
  }
}

// The release swim's circle grows to fit a fish that now swims larger; it never shrinks.
void widen_release_circles(World& world) {
  for (Fish& fish : world.fish) {
    if (fish.phase != first_leg) continue;
    // The larger of the two scales is used, so the circle fits whichever size is in effect.
    const float s = max_num(size_scale(world, fish), fish_display_scale(world, fish));
    const float q = species_reaches()[std::min<std::uint64_t>(fish.species, species_count - 1)];
    // With s = 1 and q = 50 the outer radius is 1.4 x 50 + 4 = 74 and the circle radius 20.
    const float outer = 1.4f * s * q + 4.0f;
    if (outer > fish.path.outer_radius) {
      fish.path.outer_radius = outer;
      fish.path.circle_radius = 0.4f * s * q;
    }
  }
}

// A walker coming in later walks in through the side wall nearer its edge place, on the floor,
// when the floor there has room; otherwise it keeps the edge place.
void enter_on_floor(const World& world, Fish& fish) {
  const FloorLine line = walker_floor(world, fish);
  const WallSide nearer = fish.pos.x < world.width / 2.0f ? WallSide::Left : WallSide::Right;
  const auto entry = find_walker_entry(world.floor_spans, nearer, line.length, world.width);
  // Without a gap in the floor spans long enough for the walker, all that spawn_fish set stays in
  // force.
  if (!entry) return;
  fish.pos = {entry->x, line.y};
  fish.drawn = fish.pos;
  // An entry left of the tank faces right, heading 0; one on the other side faces left, heading
  // pi.
  fish.heading = entry->x < 0.0f ? 0.0f : std::numbers::pi_v<float>;
  fish.dir = {steady_cos(fish.heading), 0.0f};
  // The swim motion was started with the old heading and has to be started again with the new one.
  fish.motion = init_swim_motion(fish.key, fish.heading, 95.0f, true);
}

}  // namespace

// The extra mixing spreads the hash so that similar keys get unrelated values. The top 24 bits
// divided by 2^23 lie in 0 to 2, and subtracting 1 centres them: 4194304 gives 0.5 - 1 = -0.5. The
// same key gives the same jitter in every run.
float key_jitter(std::string_view key) {
  std::uint64_t m = fnv1a64(key);
  m ^= m >> 33;
  m *= 0xFF51AFD7ED558CCDULL;
  m ^= m >> 33;
  m *= 0xC4CEB9FE1A85EC53ULL;
  const float j = static_cast<float>(m >> 40) * (1.0f / 8388608.0f) - 1.0f;
  return clamp_num(j, -1.0f, 1.0f);
}

std::vector<CastFish> keep_capped_entries(std::span<const CastFish> cast, std::uint64_t cap) {
  std::vector<CastFish> out;
  std::uint64_t kept = 0;
  for (const CastFish& entry : cast) {
    // Mascots and visitors do not use up the cap: with a cap of 2, the list school, visitor,
    // school, school keeps its first three entries.
    if (is_mascot(entry) || is_visitor_key(entry.key)) {
      out.push_back(entry);
    } else if (kept < cap) {
      ++kept;
      out.push_back(entry);
    }
  }
  return out;
}

void cap_school_size(World& world, std::span<const CastFish> cast) {
  const auto school = std::count_if(cast.begin(), cast.end(),
                                    [](const CastFish& e) { return !is_mascot(e) && !is_visitor_key(e.key); });
  // A cast within the limit is passed on without a copy.
  if (static_cast<std::uint64_t>(school) <= world.most_fish) {
    sync_school(world, cast);
    return;
  }
  const std::vector<CastFish> kept = keep_capped_entries(cast, world.most_fish);
  sync_school(world, kept);
}

void sync_school(World& world, std::span<const CastFish> cast) {
  if (world.show_extras.empty()) {
    apply_cast(world, cast);
    return;
  }
  std::vector<CastFish> joined(cast.begin(), cast.end());
  // Extras go after the cast, so when both hold the same key the cast's entry counts.
  joined.insert(joined.end(), world.show_extras.begin(), world.show_extras.end());
  apply_cast(world, joined);
}

// The order of the steps matters. Takeovers come before update_fish, which would otherwise mark
// the renamed fish as leaving, and before the spawn loop, which would otherwise fill their entries
// with new fish. The release circles are widened after the update, since species and key may have
// changed the fish's scale.
void apply_cast(World& world, std::span<const CastFish> cast) {
  const bool scattered = !world.filled_once;
  world.filled_once = true;
  const CastByKey by_key = cast_by_key(cast);
  KeySet fish_keys;
  for (const Fish& fish : world.fish) fish_keys.insert(fish.key);

  join_by_catch(world, cast, by_key, fish_keys);
  key_landed_visitors(world, cast, by_key, fish_keys);
  update_fish(world, by_key);
  widen_release_circles(world);

  for (const CastFish& entry : cast) {
    // Leaving fish still count towards the limit until they are dropped; entries passed over here
    // get another chance at the next sync.
    if (world.fish.size() >= most_school_fish) break;
    // The insert fails for a key that already swims and also for a repeated key within the cast,
    // so neither makes a second fish.
    if (!fish_keys.insert(entry.key).second) continue;
    spawn_fish(world, entry, scattered);
  }
  // Fish change places in the vector here, so indices and pointers into world.fish taken earlier
  // no longer name the same fish.
  std::stable_partition(world.fish.begin(), world.fish.end(), [](const Fish& f) { return !f.herder; });
}

void spawn_fish(World& world, const CastFish& entry, bool scattered) {
  // Each spawn uses four numbered draws from this state, whichever branch runs, so the stream
  // moves on by the same amount for scattered and edge fish.
  const std::uint64_t s = world.rng_wander;
  const float w = world.width;
  const float h = world.height;
  Fish fish;
  fish.group = group_index(world, entry.group);
  // A fixed entry was chosen by name: it fades in where it is, so it is seen at once.
  scattered = scattered || entry.fixed;
  if (scattered) {
    // Scattered fish land in the middle 76% of each side: in a tank 1000 wide, x runs from 120 to
    // 880.
    fish.pos = {0.12f * w + 0.76f * w * fraction_of(s + splitmix_gamma),
                0.12f * h + 0.76f * h * fraction_of(s + 2 * splitmix_gamma)};
    fish.heading = two_pi * fraction_of(s + 3 * splitmix_gamma);
  } else {
    // Four equal shares pick the side: a fraction of 0.6 gives 2.4, so edge 2, where y starts at
    // -24.
    const auto edge = saturate_cast<std::uint32_t>(std::floor(4.0f * fraction_of(s + splitmix_gamma)));
    const float v = fraction_of(s + 2 * splitmix_gamma);
    switch (edge) {
      case 0: fish.pos = {-edge_offset, v * h}; break;
      case 1: fish.pos = {w + edge_offset, v * h}; break;
      case 2: fish.pos = {v * w, -edge_offset}; break;
      default: fish.pos = {v * w, h + edge_offset}; break;
    }
    const float toward_centre = steady_atan2(h / 2.0f - fish.pos.y, w / 2.0f - fish.pos.x);
    // Aims at the tank's centre, give or take half a radian, so that edge fish swim inward without
    // all meeting at one point.
    fish.heading = rem_euclid(toward_centre + fraction_of(s + 3 * splitmix_gamma) - 0.5f, two_pi);
  }
  world.rng_wander = s + 4 * splitmix_gamma;
  // Sizes run from 0.94 to 1.06, and herders come out 3% smaller.
  fish.size = 0.94f + 0.12f * fraction_of(s + 4 * splitmix_gamma);
  if (entry.herder) fish.size *= 0.97f;
  world.id_counter += 1;
  fish.id = world.id_counter;
  fish.key = entry.key;
  fish.jitter = key_jitter(fish.key);
  const bool walks = species(entry.species).gait == Gait::Walks;
  fish.motion = init_swim_motion(fish.key, fish.heading, 95.0f, walks);
  fish.temper = temper_factors(entry.species, fish.key);
  fish.species = entry.species;
  fish.variant = entry.variant;
  fish.palette = entry.palette;
  fish.herder = entry.herder;
  fish.staying = entry.fixed;
  fish.phase = swimming_free;
  fish.dir = {steady_cos(fish.heading), steady_sin(fish.heading)};
  fish.drawn = fish.pos;
  // Must come after position, heading, direction and motion are set, because it overwrites them
  // when it finds a way in.
  if (!scattered && fish.species == floor_walker_species) enter_on_floor(world, fish);
  world.fish.push_back(std::move(fish));
}

// groups and group_moves grow together, so one index serves both and fish.group can look up the
// mood. A new group takes one draw from rng_shows and has its first mood switch 4 to 20 seconds
// from now.
std::uint64_t group_index(World& world, std::string_view name) {
  const auto at = std::find(world.groups.begin(), world.groups.end(), name);
  if (at != world.groups.end()) return static_cast<std::uint64_t>(at - world.groups.begin());
  world.groups.emplace_back(name);
  GroupMove move;
  move.next = world.time + 4.0 + 16.0 * static_cast<double>(splitmix_draw(world.rng_shows));
  world.group_moves.push_back(move);
  return world.groups.size() - 1;
}

void rename_guide_keys(World& world, std::string_view old_key, const std::string& new_key, float scale) {
  if (world.guide_target && world.guide_target->key == old_key) world.guide_target->key = new_key;
  if (world.guide_greeting && world.guide_greeting->key == old_key) world.guide_greeting->key = new_key;
  // The newcomer is replaced even when no guide key matched; after several renames in one sync the
  // last one stands.
  world.newcomer = Newcomer{new_key, scale, 0.0f};
}

// The three key lists are rebuilt from scratch, so a visitor missing from the span loses its reach
// and marks at once.
std::optional<RareVisitor> set_school_visitors(World& world, std::span<const SchoolVisitor> visitors) {
  world.visitor_reach.clear();
  world.marked_keys.clear();
  world.lab_keys.clear();
  for (const SchoolVisitor& v : visitors) {
    world.visitor_reach.push_back({v.fish.key, v.fight});
    if (v.marked) world.marked_keys.push_back(v.fish.key);
    if (v.lab) world.lab_keys.push_back(v.fish.key);
  }
  const auto rare = std::find_if(visitors.begin(), visitors.end(), [](const SchoolVisitor& v) {
    return v.fish.variant == Variant::Albino || v.rarity == Rarity::Legendary;
  });
  if (rare == visitors.end()) {
    // Forgetting the visitor lets the school react again if the same key turns up later.
    world.murmur_visitor.reset();
    return std::nullopt;
  }
  std::optional<RareVisitor> reaction;
  // An empty memory differs from any key, so the first rare visitor gets a reaction; the same one
  // in the next call does not.
  if (world.murmur_visitor != rare->fish.key) reaction = RareVisitor{rare->fish.key, rare->rarity};
  world.murmur_visitor = rare->fish.key;
  return reaction;
}

void drop_gone_fish(std::vector<Fish>& fish, float margin, float width, float height) {
  std::erase_if(fish, [&](const Fish& f) {
    // The comparisons are strict: with a margin of 50, a leaving fish at x = -50 is dropped. A
    // fish that is not leaving stays wherever it is.
    const bool inside = -margin < f.pos.x && f.pos.x < width + margin && -margin < f.pos.y && f.pos.y < height + margin;
    return f.leaving && (f.presence <= 0.0f || !inside);
  });
}

}  // namespace kelvane
