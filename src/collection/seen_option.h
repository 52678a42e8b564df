#pragma once
// A species and how often it was seen, as a scene's collection is given it before it starts.

#include <cstddef>
#include <cstdint>

namespace kelvane {

struct SeenOption {
  std::size_t species = 0;
  std::uint32_t count = 1;  // at least 1
  friend bool operator==(const SeenOption&, const SeenOption&) = default;
};

}  // namespace kelvane
