#pragma once
// What a landed first catch asks of the world beyond the greeting: Zazirav heralds the fish.

#include <cstdint>
#include <string>

#include "school/vec2.h"

namespace kelvane {

// The fish's name, the herald's step, where the fish landed, the seconds left (the visitor cues
// clear it at 0), and whether the guide has yet to take it up.
struct CatchHerald {
  std::string name;
  std::uint32_t step = 1;
  Vec2 position;
  float seconds = 3.0f;
  bool pending = true;
  friend bool operator==(const CatchHerald&, const CatchHerald&) = default;
};

}  // namespace kelvane
