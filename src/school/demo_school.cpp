/*
 * Runs the simulated school from one seeded random stream and turns its state into fish on
 * request. Creation, a new size and a new species list pass through the group rebuild, which keeps
 * groups, home palettes and weights in step with one another. Members arrive by weighted draw and
 * leave by the school's own clock, while herders are implied by the groups and count towards the
 * size. Stepping changes the state and the conversion to fish only reads it, so it can be called
 * as often as needed.
 */
#include "school/demo_school.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include <fmt/format.h>

#include "base/hash.h"
#include "base/numeric.h"
#include "base/steady_math.h"

namespace kelvane {

namespace {

// Mixed into the caller's seed by XOR, so distinct seeds stay distinct and the school's draws
// differ from a stream started on the bare seed.
constexpr std::uint64_t demo_seed_salt = 0x71756F72;

// Indexed by species id, so the order carries meaning: inserting or moving a word renames the
// groups after it, and palettes are looked up by those names.
constexpr std::array<std::string_view, 107> name_words{
    "firstmate", "reef",      "kelp",       "tide",      "shoal",     "drift",     "brine",     "lagoon",
    "current",   "estuary",   "trench",     "reach",     "shallows",  "sound",     "harbour",   "bight",
    "gulf",      "atoll",     "cove",       "inlet",     "strait",    "lee",       "swell",     "channel",
    "basin",     "creek",     "bay",        "delta",     "fjord",     "sandbar",   "abyss",     "narrows",
    "headland",  "skerry",    "eddy",       "riptide",   "billabong", "saltmarsh", "seamount",  "rockpool",
    "upwelling", "backwater", "tideway",    "shelf",     "spit",      "wash",      "pool",      "mere",
    "loch",      "tarn",      "fen",        "marsh",     "bog",       "weir",      "rapids",    "falls",
    "ford",      "quay",      "jetty",      "wharf",     "pier",      "dock",      "mooring",   "anchorage",
    "haven",     "port",      "sluice",     "lock",      "canal",     "brook",     "rill",      "stream",
    "spring",    "oxbow",     "shingle",    "beach",     "dune",      "surf",      "breaker",   "foam",
    "spray",     "undertow",  "mangrove",   "seagrass",  "gyre",      "trough",    "ridge",     "cay",
    "islet",     "mudflat",   "tidepool",   "saltpan",   "seep",      "vent",      "canyon",    "plateau",
    "wreck",     "buoy",      "beacon",     "lighthouse", "rip",      "dropoff",   "fathom",    "ledge",
    "spur",      "crevice",   "burrow"};

constexpr std::array<std::string_view, 5> role_words{"scout", "ship", "task", "review", "fix"};

// Whether a member arrived: a group is drawn by weight, and the member stays 6 to 36 seconds.
// Both draws are always taken.
bool add_demo_member(DemoSchool& school) {
  // Taking both draws before any exit moves the stream by two per call whatever the outcome, so
  // later draws do not depend on whether a member was added.
  const float u1 = splitmix_draw(school.rng);
  const float u2 = splitmix_draw(school.rng);
  // Stays 0 if rounding keeps the remainder from falling below zero, so the first and heaviest
  // group takes that leftover. With weights 1, 0.69 and 0.53 the total is about 2.22; a draw of
  // 0.5 leaves 1.11, then 0.11, then a negative value, which picks index 1.
  std::size_t index = 0;
  if (!school.weights.empty()) {
    float total = 0.0f;
    for (float w : school.weights) total += w;
    float left = u1 * total;
    for (std::size_t i = 0; i < school.weights.size(); ++i) {
      left -= school.weights[i];
      if (left < 0.0f) {
        index = i;
        break;
      }
    }
  }
  // Without groups index 0 is already out of range; the serial is then not used up.
  if (index >= school.groups.size()) return false;
  // Appending keeps the members in order of arrival, which resizing relies on to keep the oldest.
  // Their leaving times are not in order.
  school.members.push_back(DemoMember{school.groups[index].id, school.next_serial,
                                      school.time + 6.0 + 30.0 * static_cast<double>(u2)});
  ++school.next_serial;
  return true;
}

std::uint64_t fish_count(const DemoSchool& school) { return school.groups.size() + school.members.size(); }

// A group's home palette, and its name's place among the palettes, where its fish are placed.
struct GroupLook {
  std::uint64_t palette = 0;
  std::uint64_t place = 0;
};

// A name without a palette entry gets palette 0 and place 0.
GroupLook group_look(std::span<const NamedPalette> palettes, std::string_view name) {
  const auto at = std::ranges::find(palettes, name, &NamedPalette::name);
  if (at == palettes.end()) return {};
  return GroupLook{at->palette, static_cast<std::uint64_t>(at - palettes.begin())};
}

}  // namespace

// The number starts at 2, which keeps later rounds apart from the plain words: id 107 gives
// remainder 0 and quotient 1, so "firstmate-2", and id 108 gives "reef-2".
std::string school_name_word(std::uint64_t id) {
  if (id < name_words.size()) return std::string(name_words[id]);
  const std::uint64_t round = name_words.size() - 1;
  return fmt::format("{}-{}", name_words[(id - 1) % round], (id - 1) / round + 1);
}

std::string_view demo_role_word(std::uint64_t serial) { return role_words[serial % role_words.size()]; }

// Groups must be built before the fill, since they supply the weights and already count as fish.
// With no species the school stays empty, and the break ends the fill if an arrival fails.
DemoSchool new_demo_school(std::uint64_t size, std::uint64_t seed, const Cast& cast) {
  DemoSchool school;
  school.species = cast.allowed;
  school.rng = seed ^ demo_seed_salt;
  school.size = size;
  rebuild_demo_groups(school);
  while (!school.groups.empty() && fish_count(school) < school.size) {
    if (!add_demo_member(school)) break;
  }
  return school;
}

std::uint64_t demo_target(const DemoSchool& school) {
  // For a size of 40 the target is 40 at the start, 60 after 15 seconds and 20 after 45.
  const double wave = steady_sin(2.0 * std::numbers::pi * school.time / 60.0) * 0.5 + 1.0;
  const auto target = saturate_cast<std::uint64_t>(round_half_away(wave * static_cast<double>(school.size)));
  // Herders do not leave on the wave, so the target cannot sink below their number.
  return std::max<std::uint64_t>(target, school.groups.size());
}

// Time moves first and departures follow, so the arrival checks see the places just freed. A
// falling target sends no one away; it only holds back new arrivals.
void step_demo_school(DemoSchool& school, double dt) {
  school.time += dt;
  std::erase_if(school.members, [&](const DemoMember& m) { return m.leaves_at <= school.time; });
  // A long step catches up on several checks, 0.25 to 0.75 seconds apart, each measured against
  // the target at the step's end.
  while (school.next_arrival <= school.time) {
    if (fish_count(school) < demo_target(school)) add_demo_member(school);
    school.next_arrival += 0.25 + 0.5 * static_cast<double>(splitmix_draw(school.rng));
  }
}

void rebuild_demo_groups(DemoSchool& school) {
  std::vector<DemoGroup> groups;
  const std::size_t n = std::min<std::uint64_t>(school.size, school.species.size());
  for (std::size_t i = 0; i < n; ++i) {
    groups.push_back(DemoGroup{school.species[i], school_name_word(school.species[i])});
  }
  const bool same = std::ranges::equal(groups, school.groups, [](const DemoGroup& a, const DemoGroup& b) {
    return a.id == b.id && a.name == b.name;
  });
  // Unchanged groups keep their palettes, weights and members, so a repeated call costs little and
  // disturbs nothing.
  if (same) return;
  const auto named = [&](std::string_view name) {
    return std::ranges::find(groups, name, &DemoGroup::name) != groups.end();
  };
  // Palettes are assigned for the new list, then cut down to names that are in it.
  school.home_palettes = assign_group_palettes(groups);
  std::erase_if(school.home_palettes, [&](const NamedPalette& p) { return !named(p.name); });
  std::erase_if(school.members, [&](const DemoMember& m) {
    return std::ranges::find(groups, m.group, &DemoGroup::id) == groups.end();
  });
  school.weights.clear();
  for (std::size_t k = 0; k < groups.size(); ++k) {
    // Weights fall with position: 1, 0.69, 0.53 and so on. They must stay parallel to the groups,
    // because the arrival draw uses one index for both.
    school.weights.push_back(1.0f / (1.0f + 0.45f * static_cast<float>(k)));
  }
  school.groups = std::move(groups);
}

void set_demo_species(DemoSchool& school, const Cast& cast) {
  school.species = cast.allowed;
  rebuild_demo_groups(school);
}

void resize_demo_school(DemoSchool& school, std::uint64_t size) {
  school.size = size;
  rebuild_demo_groups(school);
  // The comparison avoids unsigned wrap when the groups alone reach the size. A size of 10 with 4
  // groups keeps 6 members; growth is left to later arrival checks.
  const std::uint64_t keep = size > school.groups.size() ? size - school.groups.size() : 0;
  if (school.members.size() > keep) school.members.resize(keep);
}

School demo_school_fish(const DemoSchool& school) {
  School out;
  for (const DemoGroup& group : school.groups) out.fish.push_back(herder_fish(group.name, school.home_palettes));
  for (const DemoMember& member : school.members) {
    const auto group = std::ranges::find(school.groups, member.group, &DemoGroup::id);
    if (group == school.groups.end()) continue;
    const GroupLook look = group_look(school.home_palettes, group->name);
    // Key and role both come from the serial, which is not reused within a school, so a member
    // keeps the same identity from one conversion to the next.
    CastFish fish = new_cast_fish(group->name, fmt::format("demo-{}", member.serial),
                                  std::string(demo_role_word(member.serial)), look.palette, false);
    out.fish.push_back(place_cast_fish(std::move(fish), look.place));
  }
  out.home_palettes = school.home_palettes;
  out.from_aquarium = false;
  return out;
}

}  // namespace kelvane
