#pragma once
// The colours of every species, kept apart from the rest of the table so that they can be tuned
// against the drawings in one place.

#include <array>
#include <string_view>

#include "species/species_table.h"

namespace kelvane {

struct SpeciesColours {
  std::string_view slug;  // must match the table row at the same index
  Palette palette;
};

// One entry per species, in index order.
const std::array<SpeciesColours, species_count>& species_colours();

}  // namespace kelvane
