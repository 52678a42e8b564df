#pragma once
// The made-up demo school of --demo N: a few groups, each named by a word and led by a herder, and
// short-lived members that come and go, each with a role word. The number of fish it aims for
// breathes on a one-minute wave between half and one and a half times N.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "school/cast.h"
#include "species/home_palette.h"

namespace kelvane {

inline constexpr std::uint64_t most_demo_fish = 800;

struct DemoMember {
  std::uint64_t group = 0;  // the id of its group
  std::uint64_t serial = 0;
  double leaves_at = 0.0;   // the school's time at which it leaves
  friend bool operator==(const DemoMember&, const DemoMember&) = default;
};

struct DemoSchool {
  std::vector<std::uint64_t> species;       // the cast's allowed species, ascending
  std::vector<DemoGroup> groups;            // the first `size` species, each with its name word
  std::vector<NamedPalette> home_palettes;  // of the group names
  std::vector<float> weights;               // arrival weight of each group, by position
  std::vector<DemoMember> members;
  std::uint64_t rng = 0;
  std::uint64_t size = 0;                   // N, at most 800
  std::uint64_t next_serial = 0;
  double time = 0.0;                        // seconds stepped since creation
  double next_arrival = 0.0;                // the time of the next arrival check
};

// Filled at once to `size` fish, herders included.
DemoSchool new_demo_school(std::uint64_t size, std::uint64_t seed, const Cast& cast);

// Members whose time is up leave; below the breathing target, one arrives at each check.
void step_demo_school(DemoSchool& school, double dt);

// The herders in group order, then the members.
School demo_school_fish(const DemoSchool& school);

// The species follow the cast's allowed list.
void set_demo_species(DemoSchool& school, const Cast& cast);

// Groups from the first `size` species; when they change, the home palettes and weights are
// made anew and members of groups that are gone leave with them.
void rebuild_demo_groups(DemoSchool& school);

// A new size while the school runs: the groups follow, and the oldest members stay.
void resize_demo_school(DemoSchool& school, std::uint64_t size);

// The number of fish (herders included) the school aims for now.
std::uint64_t demo_target(const DemoSchool& school);

// The group word of a species id: "firstmate" for 0 to "burrow" for 106; beyond, the words come
// round again with a number ("firstmate-2").
std::string school_name_word(std::uint64_t id);

// "scout", "ship", "task", "review" or "fix", by the serial's remainder of 5.
std::string_view demo_role_word(std::uint64_t serial);

}  // namespace kelvane
