#pragma once
// A species the picker shows, shared by the picker's entries and the school book that keeps the frame's copy.

#include <cstdint>

namespace kelvane {

// A species the picker shows, with its tier (0 common to 4 legendary).
struct ShownSpecies {
  std::uint64_t species = 0;
  std::uint8_t tier = 0;
  friend bool operator==(const ShownSpecies&, const ShownSpecies&) = default;
};

}  // namespace kelvane
