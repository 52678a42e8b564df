/*
 * Builds the list of fish the tank should hold, applies it to the world and summarises the result
 * by group. apply_roster drives the rest: it hands over the list from build_roster, sets the crowd
 * count and visitors, moves new arrivals to their spots, and calls school_roster last because that
 * reads which fish the world now holds.
 */
#include "school/roster.h"

#include <algorithm>
#include <array>
#include <map>
#include <set>

#include "school/show_starts.h"
#include "school/vec2.h"
#include "school/world.h"

namespace kelvane {

namespace {

// Fractions of the tank's width and height by slot; any other slot goes low in the middle.
Vec2 spot_fraction(std::uint8_t slot) {
  constexpr std::array<Vec2, 5> spots{
      {{0.16f, 0.28f}, {0.5f, 0.28f}, {0.84f, 0.28f}, {0.33f, 0.62f}, {0.67f, 0.62f}}};
  // Slots 2 to 6 map to entries 0 to 4, so slot 4 gives (0.84, 0.28). Slots 0 and 1 fail the first
  // test, which keeps the index from going negative.
  if (slot >= 2 && slot - 2 < static_cast<int>(spots.size())) return spots[slot - 2];
  return Vec2{0.5f, 0.86f};
}

bool is_plain_guide(const Fish& fish) {
  return fish.species == zazirav_species && fish.variant == Variant::Normal && !fish.leaving;
}

}  // namespace

GuideMode guide_mode(bool zazirav_away, bool guide_wants_him, bool lab_visit_on) {
  // Tested first, so the other two flags count only while he is away.
  if (!zazirav_away) return GuideMode::Swims;
  if (guide_wants_him || lab_visit_on) return GuideMode::Called;
  return GuideMode::Away;
}

CastFish guide_fish_spec() {
  CastFish fish = new_cast_fish("mascot", "Zazirav", std::nullopt, 0, false);
  // The same species and variant that is_plain_guide looks for; change them together.
  fish.species = zazirav_species;
  fish.variant = Variant::Normal;
  return fish;
}

std::vector<CastFish> build_roster(const School& feed, std::span<const SchoolVisitor> visitors, GuideMode mode) {
  std::vector<CastFish> roster;
  roster.reserve(1 + feed.fish.size() + feed.more_fish.size() + visitors.size());
  if (mode != GuideMode::Away) {
    CastFish guide = guide_fish_spec();
    // A called guide is not fixed, whatever the feed.
    guide.fixed = mode == GuideMode::Swims && feed.from_aquarium;
    roster.push_back(std::move(guide));
  }
  roster.insert(roster.end(), feed.fish.begin(), feed.fish.end());
  roster.insert(roster.end(), feed.more_fish.begin(), feed.more_fish.end());
  for (const SchoolVisitor& visitor : visitors) roster.push_back(visitor.fish);
  return roster;
}

SchoolRoster school_roster(const School& feed, const World& world, std::span<const std::uint64_t> pool) {
  SchoolRoster roster;
  // The keys are views into the feed's palette names, so they hold only while the feed is
  // unchanged.
  std::map<std::string_view, std::size_t> by_name;
  for (std::size_t i = 0; i < feed.home_palettes.size(); ++i) {
    const NamedPalette& group = feed.home_palettes[i];
    const auto first = std::ranges::find(feed.fish, group.name, &CastFish::group);
    // A group with fish in the feed takes its first fish's place; one without takes its own index
    // in the palette list.
    const std::uint64_t n = first == feed.fish.end() ? i : first->place;
    RosterGroup entry;
    entry.id = group.palette;
    // The pool is walked in rounds, with every second round tinted. With 5 species, n = 7 gives
    // pool[2] tinted and n = 12 gives pool[2] plain. The empty test also keeps the modulo from
    // dividing by zero.
    entry.look = pool.empty() ? FishChoice{zazirav_species, Variant::Normal, false}
                              : FishChoice{pool[n % pool.size()], Variant::Normal, (n / pool.size()) % 2 == 1};
    roster.groups.push_back(std::move(entry));
    // On a duplicate name the first group keeps the entry, so the later one gets no fish counted.
    by_name.emplace(group.name, i);
  }
  std::set<std::string_view> in_world;
  for (const Fish& fish : world.fish) {
    if (!fish.leaving) in_world.insert(fish.key);
  }
  for (const CastFish& fish : feed.fish) {
    const auto group = by_name.find(fish.group);
    // A fish whose group has no palette joins no group, but still counts in members below.
    if (group == by_name.end()) continue;
    RosterGroup& entry = roster.groups[group->second];
    ++entry.count;
    // Replaces the look taken from the pool; with several members, the last in the feed decides.
    entry.look = FishChoice{fish.species, fish.variant, fish.tinted};
    if (in_world.contains(fish.key)) entry.swimming.push_back(fish);
  }
  // Puts herders first and keeps feed order within both halves.
  for (RosterGroup& group : roster.groups) std::ranges::stable_partition(group.swimming, &CastFish::herder);
  roster.members = feed.fish.size();
  roster.visible = std::ranges::count_if(feed.fish, [](const CastFish& f) { return !f.group.starts_with('~'); });
  return roster;
}

std::uint64_t feed_crowd_count(const School& feed) { return feed.from_aquarium ? 0 : feed.fish.size(); }

std::optional<RareVisitor> apply_roster(World& world, SchoolRoster& roster, const School& feed,
                                        std::span<const SchoolVisitor> visitors,
                                        std::span<const VisitorSpot> placed, std::span<const std::uint64_t> pool,
                                        GuideMode mode, float ring_size) {
  cap_school_size(world, build_roster(feed, visitors, mode));
  world.crowd_count = feed_crowd_count(feed);
  std::optional<RareVisitor> rare = set_school_visitors(world, visitors);
  if (rare) react_to_rare_visitor(world, *rare, ring_size);
  for (const VisitorSpot& spot : placed) {
    // Only a fish the world has just added goes to its spot; one that already swims stays put.
    const auto fish = std::ranges::find_if(world.fish, [&](const Fish& f) {
      // Presence and speed both at zero mark a fish as just added.
      return f.key == spot.key && f.presence == 0.0f && f.speed == 0.0f;
    });
    if (fish == world.fish.end()) continue;
    const Vec2 at = spot_fraction(spot.slot);
    // Sets both positions to the same point. In a tank of 1000 x 500, slot 2 lands at (160, 140).
    fish->pos = fish->drawn = Vec2{at.x * world.width, at.y * world.height};
  }
  roster = school_roster(feed, world, pool);
  return rare;
}

bool guide_presence_differs(const World& world, GuideMode mode) {
  const bool present = std::ranges::any_of(world.fish, is_plain_guide);
  // True when a guide is present but should be away, or absent but wanted. One that is already
  // leaving counts as absent.
  return present == (mode == GuideMode::Away);
}

}  // namespace kelvane
