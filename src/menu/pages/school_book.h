#pragma once
// What the school editor works on in the menu state: the own school, the saved schools and the count
// Apply gives; and what it reads of the tank as the panel's collection was last worked out (the
// caught counts and the species the picker shows), kept with that collection, not in the menu.

#include <cstdint>
#include <vector>

#include "menu/cards/picker_shown.h"
#include "school/schools.h"

namespace kelvane {

struct SchoolBook {
  std::vector<SchoolMember> own_school;     // saved the moment it changes
  std::vector<SavedSchool> saved_schools;   // at most max_saved_schools
  std::uint64_t all_count = 10;             // 0 to 80 in steps of 5: what Apply gives
};

// Worked out with the panel's collection before the panel is built, so a press acts on what the
// panel it pressed showed.
struct SchoolView {
  std::vector<std::uint32_t> caught;        // by species index; past its end: never caught
  std::vector<ShownSpecies> shown_school;   // the picker's shown species while a school is edited
  std::vector<ShownSpecies> shown_tank;     // and in the Aquarium
};

}  // namespace kelvane
