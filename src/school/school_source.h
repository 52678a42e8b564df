#pragma once
// Live school sources: what decides which fish swim. A source is stepped with the world every
// frame and hands out a fresh School at most every half second: the aquarium source follows the
// player's aquarium choice, the made-up demo school stands in for it under --demo N. Both keep
// their fish as members with serials, so a fish that stays keeps its key when the list is made
// again and only the fish that really come or go enter or leave the tank.

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string_view>
#include <variant>
#include <vector>

#include "school/aquarium.h"
#include "school/cast.h"
#include "school/demo_school.h"
#include "school/fish_choice.h"
#include "school/schools.h"

namespace kelvane {

inline constexpr double school_read_interval = 0.5;  // seconds between handed-out schools

// One fish of the aquarium source: its serial, never reused, names it ("fish-3").
struct SourceMember {
  std::uint64_t serial = 0;
  FishChoice kind;
  friend bool operator==(const SourceMember&, const SourceMember&) = default;
};

struct AquariumSource {
  AquariumKind choice;
  std::vector<SchoolRow> caught_rows;      // the cast's caught school
  std::vector<std::uint64_t> owned;        // the cast's owned species, ascending
  std::vector<SchoolMember> mine;          // the player's own school
  std::vector<SavedSchool> saved;          // the saved schools
  std::vector<SourceMember> members;       // the fish that swim, in order
  std::uint64_t next_serial = 0;
  std::uint64_t rng = 0;
  double time = 0.0;                       // seconds stepped since creation
  double next_cycle = 0.0;                 // when one fish of the demo aquarium is next swapped
  friend bool operator==(const AquariumSource&, const AquariumSource&) = default;
};

// The fixed demo aquarium, plain and untinted, swum whether or not the player owns its species.
struct DemoAquariumRow {
  std::string_view slug;
  std::uint64_t count = 0;
};
inline constexpr std::array<DemoAquariumRow, 5> demo_aquarium{{
    {"mackerel", 4}, {"snapper", 4}, {"kingfish", 3}, {"tuna", 3}, {"trout", 2}}};

// One per run. The state's alternative is the source's kind, and never changes; the window
// changes its content and then sets since_read to 0.5, so the next step hands out the new school.
struct SchoolSource {
  std::variant<DemoSchool, AquariumSource> state;
  double since_read = school_read_interval;
};

// Under --demo N a made-up school of min(N, 800) fish, else the aquarium source of the choice.
SchoolSource make_school_source(std::optional<std::uint64_t> demo, std::uint64_t seed, const Cast& cast,
                                const AquariumKind& choice);

// Steps the source; hands out a school when half a second has gathered since the last one (at
// once after a change).
std::optional<School> step_school_feed(SchoolSource& source, double dt);

AquariumSource new_aquarium_source(const AquariumKind& choice, std::uint64_t seed, const Cast& cast);

// A rebuilt cast: the caught school and the owned species follow it.
void set_aquarium_cast(AquariumSource& source, const Cast& cast);

// A rebuilt cast reaches whichever source runs: the aquarium's caught school and owned species, or
// the demo school's species; the next step hands the school out again.
void follow_cast(SchoolSource& source, const Cast& cast);

// The player's own school and saved schools changed.
void set_custom_schools(AquariumSource& source, std::span<const SchoolMember> mine,
                        std::span<const SavedSchool> saved);

// The rows of the choice: a theme, curated, own or saved school keeps only owned species, and
// swims the caught school when none is left (or the saved school does not exist).
std::vector<SchoolRow> aquarium_rows(const AquariumSource& source);

// Members made anew from the rows: members of a kind that stays keep their serials, in order.
void refresh_aquarium_members(AquariumSource& source);

// Every 4 to 10 minutes one fish of the demo aquarium leaves and another of its kind comes in.
void step_aquarium_source(AquariumSource& source, double dt);

// The members as fish named by their serial, each in the home palette of its slug.
School aquarium_school_fish(const AquariumSource& source);

// The "schools" folder inside the data folder; none without a data folder.
std::optional<std::filesystem::path> schools_folder(const std::optional<std::filesystem::path>& data_folder);

}  // namespace kelvane
