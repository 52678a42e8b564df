/*
 * Holds per-species measures in function-local statics and returns references that stay valid for
 * the rest of the process. Depths, reaches and tempers are filled for all species on the first
 * call, while long_pick_record fills one species at a time.
 */
#include "school/pick_tables.h"

#include <algorithm>
#include <mutex>
#include <vector>

#include "species/chain.h"
#include "species/facts.h"
#include "species/solid_body.h"
#include "species/species_tables.h"

namespace kelvane {

namespace {

// Every table reads the bodies the renderer shares, so none builds a body of its own.
template <class T, class Make>
std::array<T, species_count> per_species(Make make) {
  std::array<T, species_count> table{};
  for (std::size_t s = 0; s < species_count; ++s) table[s] = make(s, species_body_for_gpu(s));
  return table;
}

}  // namespace

const std::array<float, species_count>& species_pick_depths() {
  static const auto table = [] {
    const std::vector<float> depths = pick_depths(species_table());
    std::array<float, species_count> kept{};
    // Copies exactly species_count values, so pick_depths must return at least that many, in
    // species order.
    std::copy_n(depths.begin(), species_count, kept.begin());
    return kept;
  }();
  return table;
}

const std::array<float, species_count>& species_reaches() {
  static const auto table = per_species<float>([](std::size_t s, const GpuBody&) { return species_reach(species(s)); });
  return table;
}

const std::array<std::uint8_t, species_count>& species_tempers() {
  static const auto table = [] {
    std::array<std::uint8_t, species_count> indices{};
    for (std::size_t s = 0; s < species_count; ++s) {
      const Fact* fact = species_fact(s);
      indices[s] = fact == nullptr ? no_temper : static_cast<std::uint8_t>(fact->temper);
    }
    return indices;
  }();
  return table;
}

const LongPickRecord& long_pick_record(std::size_t species_index) {
  static std::array<std::once_flag, species_count> built;
  static std::array<LongPickRecord, species_count> records;
  // An index past the end reads the last row, so 108 gives the record of 107.
  const std::size_t s = species_index < species_count ? species_index : species_count - 1;
  // Callers that arrive together for one species wait until its record is written, while other
  // species have their own flags and do not wait. If the build throws, the flag stays unset and
  // the next call tries again.
  std::call_once(built[s], [s] {
    const GpuBody& gpu = species_body_for_gpu(s);
    records[s] = LongPickRecord{species_slab_extents(species(s)), body_head_limit(gpu.body, gpu.long_body)};
  });
  return records[s];
}

}  // namespace kelvane
