#pragma once
// The openings --later holds back, kept apart from the menu hooks that take and put them back: the
// scene keeps them without the menu's state.

#include <cstdint>
#include <optional>
#include <string>

namespace kelvane {

// What --later took out of the menu, put back at its scene time (S + warm-up). Zazirav's words and
// guide are not the menu's yet: his bubble holds them back itself when it comes.
struct HeldBack {
  double at = 0.0;
  bool open = false;
  std::optional<std::uint64_t> card;
  std::optional<std::string> selected;
  bool quick_open = false;
  bool quick_timers = false;
};

}  // namespace kelvane
