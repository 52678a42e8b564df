#pragma once
// Previous and next buttons over a short list of choices, wrapping at both ends.

#include <cstdint>
#include <span>

namespace kelvane {

// A tagged choice: a kind and a number that only some kinds carry.
struct TankChoice {
  std::uint32_t kind = 0;
  std::uint64_t number = 0;
};

// The entry after (forward) or before the current code. A current code not in the list counts as
// the first entry; the list is never empty.
std::uint8_t step_tank_choice(std::span<const std::uint8_t> codes, std::uint8_t current, bool forward);

// The same over tagged entries; `carries_number` says which kinds compare their numbers too.
TankChoice step_tank_choice(std::span<const TankChoice> choices, TankChoice current, bool forward,
                            bool (*carries_number)(std::uint32_t kind));

}  // namespace kelvane
