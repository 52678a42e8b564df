#pragma once
// The cast: which species may swim in the player's school and how many of each, the menu's edits
// of the hidden list and the swim counts, and the named fish records every live school hands out.
// Every edit builds new lists and leaves the old ones alone, so the window can compare and do
// nothing when they are equal.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "school/cast_fish.h"
#include "school/fish_choice.h"
#include "school/schools.h"
#include "species/home_palette.h"
#include "species/packs.h"

namespace kelvane {

struct Cast {
  std::vector<std::uint64_t> owned;    // every pack species and every caught one; ascending, once each
  std::vector<std::uint64_t> allowed;  // owned less the hidden slugs (all of owned when that is empty)
  std::vector<std::uint64_t> caught;   // ascending, once each
  std::vector<FishChoice> caught_pairs;  // every caught colour of the collection, in its order
  std::vector<SchoolMember> counts;      // the "school_counts" setting, ascending
  friend bool operator==(const Cast&, const Cast&) = default;
};

// One kind of fish of a school and how many of it swim.
struct SchoolRow {
  std::uint64_t species = 0;  // 0 to 106
  Variant variant = Variant::Normal;
  bool tinted = false;
  std::uint64_t count = 0;
  friend bool operator==(const SchoolRow&, const SchoolRow&) = default;
};

// What a live school source hands out.
struct School {
  std::vector<CastFish> fish;               // the fish that should swim, in this order
  std::vector<NamedPalette> home_palettes;  // the home palette of each school or group name
  std::vector<CastFish> more_fish;          // appended after `fish` by the roster
  bool from_aquarium = false;               // from the aquarium source, not the made-up demo school
  friend bool operator==(const School&, const School&) = default;
};

enum class Rarity : std::uint8_t;  // catch/wild_pool.h

// Groups of species the picker shows and leaves out together: one rarity tier of the wild pool,
// the five Originals, or every other species.
enum class SpeciesGroupKind : std::uint8_t { Tier = 0, Originals = 5, Exotic = 6 };

struct SpeciesGroup {
  SpeciesGroupKind kind = SpeciesGroupKind::Originals;
  Rarity tier{};  // Tier only
  friend bool operator==(const SpeciesGroup&, const SpeciesGroup&) = default;
};

struct HiddenAndCounts {
  std::vector<std::string> hidden;
  std::vector<SchoolMember> counts;
  friend bool operator==(const HiddenAndCounts&, const HiddenAndCounts&) = default;
};

// The ids of the list that also stand in `listed`, in list order.
std::vector<std::uint64_t> keep_listed_ids(std::span<const std::uint64_t> ids,
                                           std::span<const std::uint64_t> listed);

// owned, allowed and caught from the packs (everyone owns every pack), the caught species and the
// hidden slugs; caught_pairs and counts are the caller's to fill.
Cast build_cast(std::span<const Pack> packs, std::span<const std::uint64_t> caught,
                std::span<const std::string> hidden);

// The species of the list whose slug is not hidden, in order; the whole list when none is left.
std::vector<std::uint64_t> species_pool(std::span<const std::uint64_t> species_list,
                                        std::span<const std::string> hidden);

// One fish per caught colour, at least one: how many of a species swim unless a count is stored.
std::uint64_t default_count(const Cast& cast, std::uint64_t species);

// How many of a species swim: 0 when it is not allowed.
std::uint64_t swim_count(const Cast& cast, std::uint64_t species);

// The caught school: for each allowed caught species, its count split over its caught colours.
std::vector<SchoolRow> caught_school_rows(const Cast& cast);

// The hidden list with the species of the list left out (hide) or brought back; none when hiding
// would leave no caught species swimming.
std::optional<std::vector<std::string>> set_hidden(const Cast& cast, std::span<const std::string> hidden,
                                                   std::span<const std::uint64_t> species_list, bool hide);
std::optional<std::vector<std::string>> toggle_species(const Cast& cast, std::span<const std::string> hidden,
                                                       std::uint64_t species);

// A Tier group holds the wild species of that tier; a species that is not wild is in none.
bool in_species_group(std::uint64_t species, const SpeciesGroup& group);
std::uint64_t count_in_group(std::span<const std::uint64_t> species_list, const SpeciesGroup& group);
// A group shown in full is left out; one partly or wholly left out comes back in full.
std::optional<std::vector<std::string>> toggle_group(const Cast& cast, std::span<const std::string> hidden,
                                                     const SpeciesGroup& group);

// The counts with a species' count one up (to at most `most`) or down (to at least 1); a count
// equal to the default is not stored.
std::vector<SchoolMember> step_swim_count(const Cast& cast, std::span<const SchoolMember> counts,
                                          std::uint64_t species, bool up, std::uint64_t most);

// A count stepper's press: down from 1 leaves the species out, up from 0 brings it back. None
// when leaving it out is refused.
std::optional<HiddenAndCounts> step_species_count(const Cast& cast, std::span<const std::string> hidden,
                                                  std::span<const SchoolMember> counts, std::uint64_t species,
                                                  bool up, std::uint64_t most);

// A landed catch: a first catch brings the species in at its default count; a later one raises
// its count by one, up to `most`.
HiddenAndCounts cast_after_catch(const Cast& cast, std::span<const std::string> hidden,
                                 std::span<const SchoolMember> counts, std::uint64_t species, std::uint64_t most);

// A fish record of species 0, plain, untinted, unplaced and not fixed.
CastFish new_cast_fish(std::string group, std::string name, std::optional<std::string> text,
                       std::uint64_t palette, bool herder);

// A provisional species from place p: species p mod 107, tinted on odd rounds, plain.
CastFish place_cast_fish(CastFish fish, std::uint64_t place);

// The placing rule: a fish that is not fixed takes the allowed species its place maps to, tinted
// on odd rounds through the allowed list (Zazirav when nothing is allowed).
void place_by_cast(CastFish& fish, const Cast& cast);
// The rule over both fish lists of a school.
void place_school_fish(School& school, const Cast& cast);

// The herder of a demo group: named "@herder", in the group's home palette, placed by the
// group's position in the list.
CastFish herder_fish(const std::string& group, std::span<const NamedPalette> home_palettes);

}  // namespace kelvane
