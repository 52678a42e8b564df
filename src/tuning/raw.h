#pragma once
// A tester's tuning file as read: the keys of the catch tuning, every one optional, plus the
// top-level `drain` and `grace` and the five retired keys of the old tracking fight.
//
// Every text that reads as a `Tune` also reads as a `Raw`, so a copy of the shipped defaults is a
// valid tuning file. Reading is strict in the same words as the `Tune` readers: a key outside a
// table's list refuses the whole file; a short array leaves its remaining keys absent.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "base/error.h"
#include "tuning/tune.h"

namespace kelvane {

// One table of the file: the record's numbers and which keys the file gave. A table that the file
// does not give and one given empty are the same thing.
template <class R, std::size_t N>
struct RawTable {
  R value{};
  std::array<bool, N> given{};
  bool any() const {
    for (bool g : given) {
      if (g) return true;
    }
    return false;
  }
};

using RawFight = RawTable<Fight, 42>;
using RawMoves = RawTable<Moves, 3>;
using RawLanding = RawTable<Landing, 8>;
using RawFocus = RawTable<Focus, 4>;
using RawEffects = RawTable<Effects, 11>;
using RawFar = RawTable<Far, 6>;

struct Raw {
  // Retired keys: only their presence is used.
  bool type = false;
  bool lively = false;
  bool ramp = false;
  bool dash_for = false;
  bool track = false;
  std::optional<float> zone, ring_size, ring, near, fill, drain, rearm, grace, attempt, albino;
  std::optional<std::uint64_t> profiles, profiles_calm_trial;
  RawFight beginner, easy, medium, hard, epic, fierce;
  RawMoves dart, double_, zigzag, dive, glide, reverse, tailflip;
  RawLanding landing;
  RawFocus focus;
  RawEffects effects;
  RawFar far;
};

// Reads a whole tuning file. The error is the TOML reader's, naming the line and column.
Result<Raw> parse_tuning_raw(std::string_view text);

}  // namespace kelvane
