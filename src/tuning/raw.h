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
#include "tuning/members.h"
#include "tuning/tune.h"

namespace kelvane {

// One table of the file: the record's numbers and which keys the file gave, by position in the
// record's member table. A table that the file does not give and one given empty are the same thing.
template <class R>
struct RawTable {
  R value{};
  std::array<bool, tuning_detail::member_count<R>> given{};
  bool any() const {
    for (bool g : given) {
      if (g) return true;
    }
    return false;
  }
};

using RawFight = RawTable<Fight>;
using RawMoves = RawTable<Moves>;
using RawLanding = RawTable<Landing>;
using RawFocus = RawTable<Focus>;
using RawEffects = RawTable<Effects>;
using RawFar = RawTable<Far>;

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

namespace tuning_detail {

// The file's 34 keys in declaration order. A key shared with `Tune` holds the optional form of the
// `Tune` member's kind, in the same order of kinds (bool, the retired keys, comes first), which the
// overlay checks when it is built.
using RawMember = MemberOf<Raw, bool, std::optional<float>, std::optional<std::uint64_t>, RawFight, RawMoves,
                           RawLanding, RawFocus, RawEffects, RawFar>;

template <>
struct Record<Raw> {
  static constexpr std::string_view name = "Raw";
  static constexpr auto members = std::to_array<RawMember>({
      {"type", &Raw::type, false},
      {"lively", &Raw::lively, false},
      {"ramp", &Raw::ramp, false},
      {"dash_for", &Raw::dash_for, false},
      {"track", &Raw::track, false},
      {"zone", &Raw::zone, false},
      {"ring_size", &Raw::ring_size, false},
      {"ring", &Raw::ring, false},
      {"near", &Raw::near, false},
      {"fill", &Raw::fill, false},
      {"drain", &Raw::drain, false},
      {"rearm", &Raw::rearm, false},
      {"grace", &Raw::grace, false},
      {"attempt", &Raw::attempt, false},
      {"albino", &Raw::albino, false},
      {"profiles", &Raw::profiles, false},
      {"profiles_calm_trial", &Raw::profiles_calm_trial, false},
      {"beginner", &Raw::beginner, false},
      {"easy", &Raw::easy, false},
      {"medium", &Raw::medium, false},
      {"hard", &Raw::hard, false},
      {"epic", &Raw::epic, false},
      {"fierce", &Raw::fierce, false},
      {"dart", &Raw::dart, false},
      {"double", &Raw::double_, false},
      {"zigzag", &Raw::zigzag, false},
      {"dive", &Raw::dive, false},
      {"glide", &Raw::glide, false},
      {"reverse", &Raw::reverse, false},
      {"tailflip", &Raw::tailflip, false},
      {"landing", &Raw::landing, false},
      {"focus", &Raw::focus, false},
      {"effects", &Raw::effects, false},
      {"far", &Raw::far, false},
  });
};

}  // namespace tuning_detail

// Reads a whole tuning file. The error is the TOML reader's, naming the line and column.
Result<Raw> parse_tuning_raw(std::string_view text);

}  // namespace kelvane
