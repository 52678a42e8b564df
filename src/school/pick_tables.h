#pragma once
// Per-species side tables for picking and a few neighbours, each built once for the life of the
// process on first use and then only read, so no species body is built again to answer a click or
// to size a release swim. Indexed by species row, 0 to 107.
//
// Two more tables of the same kind live where they were first needed and are read from there:
// the long flags (`species_long_flags`, species/species_tables.h) and the walkers' floor offsets
// (`floor_offset_table`, school/walkers.h).

#include <array>
#include <cstddef>
#include <cstdint>

#include "species/body_measures.h"
#include "species/species_table.h"

namespace kelvane {

// Half the body's depth, in art pixels, that the pick ellipse spans.
const std::array<float, species_count>& species_pick_depths();

// How far the body reaches from its middle point however it is turned, in art pixels.
const std::array<float, species_count>& species_reaches();

inline constexpr std::uint8_t no_temper = 255;

// The species' temper as its number (0 bold to 5 slow), no_temper for a species without facts.
const std::array<std::uint8_t, species_count>& species_tempers();

// What picking a long body along its bent chain needs: its slab extents and its head limit.
struct LongPickRecord {
  SlabExtents extents{};
  float head_limit = 0.0f;
};

// Built only for a species that is actually picked, under a guard of its own.
const LongPickRecord& long_pick_record(std::size_t species_index);

}  // namespace kelvane
