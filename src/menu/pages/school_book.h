#pragma once
// What the school editor works on in the menu state: the own school, the saved schools, the count
// Apply gives, and the frame's copy of what the editor reads (the roster's counts, the tank's fish,
// the caught counts and the species the picker shows).

#include <cstdint>
#include <vector>

#include "menu/cards/picker_shown.h"
#include "school/schools.h"

namespace kelvane {

struct SchoolBook {
  std::vector<SchoolMember> own_school;     // saved the moment it changes
  std::vector<SavedSchool> saved_schools;   // at most max_saved_schools
  std::uint64_t all_count = 10;             // 0 to 80 in steps of 5: what Apply gives
  // The frame's copy, refreshed each frame.
  std::vector<SchoolMember> roster_counts;  // what the current aquarium gives some species
  std::vector<std::uint64_t> tank_fish;     // the species of each fish of the current aquarium
  std::vector<std::uint32_t> caught;        // by species index; past its end: never caught
  std::vector<ShownSpecies> shown_school;   // the picker's shown species while a school is edited
  std::vector<ShownSpecies> shown_tank;     // and in the Aquarium
};

}  // namespace kelvane
