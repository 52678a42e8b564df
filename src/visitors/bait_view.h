#pragma once
// The bait as the menu shows it, apart from the bait's rules: the menu's state needs no more.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "visitors/worm_kind.h"

namespace kelvane {

struct BaitView {
  std::uint64_t session_clock = 0;
  std::uint32_t visits_left = 0;
  std::optional<WormKind> session_kind;
  std::uint64_t chest_clock = 0;
  std::array<std::uint32_t, worm_kind_count> held{};
  bool chest_waiting = false;
  std::uint32_t clock_speed = 1;
  bool usable = false;   // the first three arrivals are behind the player
  bool can_come = false;  // and a bait visitor would find room now
  bool operator==(const BaitView&) const = default;
};

}  // namespace kelvane
