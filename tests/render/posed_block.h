#pragma once
// How many posed records one fish takes: its slabs, a turn pair for every two slabs, its decal slots
// and its ripple (what lay_out_fish appends), for tests that size a posed buffer by hand.

#include <cstdint>

#include "render/frame_prep.h"

namespace kelvane {

inline constexpr std::uint32_t posed_block(bool long_body) {
  const std::uint32_t slabs = chain::slab_count(long_body);
  return slabs + (slabs + 1) / 2 + decal_slots + 1;
}

}  // namespace kelvane
