#pragma once
// The bait a scene starts with: no worm at all, or worms held with one in use or not, and the
// chest on the sea floor.

#include <array>
#include <cstdint>

#include "visitors/worm_kind.h"

namespace kelvane {

struct BaitStart {
  enum class Worm : std::uint8_t { None, NotInUse, InUse };
  enum class Chest : std::uint8_t { None, Fall, Rest, Open };
  Worm worm = Worm::None;
  std::uint32_t visits_left = 0;                      // of the worm in use
  std::array<std::uint32_t, worm_kind_count> held{};  // in WormKind order
  bool use_now = false;                               // the worm is put to use on the first frame
  Chest chest = Chest::None;
  WormKind kind = WormKind::Plain;                    // the worm kind shown
  friend bool operator==(const BaitStart&, const BaitStart&) = default;
};

}  // namespace kelvane
