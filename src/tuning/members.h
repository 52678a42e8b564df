#pragma once
// Member tables of the tuning records, shared by the readers, the JSON form, the dump, the file
// overlay and the ranges: one row per key in declaration order, with its kind and its field.
// Internal to src/tuning.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <utility>

#include "base/toml_record.h"
#include "tuning/tune.h"

namespace kelvane::tuning_detail {

enum class NumberKind : std::uint8_t { F32, U64 };

template <class R>
struct Member {
  std::string_view key;
  NumberKind kind;
  float R::*f32 = nullptr;
  std::uint64_t R::*u64 = nullptr;
  bool required = true;
};

template <class R>
constexpr Member<R> f(std::string_view key, float R::*field, bool required = true) {
  return Member<R>{key, NumberKind::F32, field, nullptr, required};
}
template <class R>
constexpr Member<R> u(std::string_view key, std::uint64_t R::*field, bool required = true) {
  return Member<R>{key, NumberKind::U64, nullptr, field, required};
}

template <class R>
struct Record;

template <>
struct Record<Fight> {
  static constexpr std::string_view name = "Fight";
  static constexpr std::array members = {
      u("darts", &Fight::darts),
      f("first", &Fight::first),
      f("last", &Fight::last),
      f("tire", &Fight::tire),
      f("last_shed", &Fight::last_shed),
      f("last_after", &Fight::last_after),
      f("top", &Fight::top),
      f("surge", &Fight::surge),
      f("shed", &Fight::shed),
      f("cool", &Fight::cool),
      f("fill", &Fight::fill),
      f("drain", &Fight::drain),
      f("grace", &Fight::grace),
      f("close", &Fight::close),
      f("struggle_at", &Fight::struggle_at),
      f("struggle_pace", &Fight::struggle_pace),
      f("struggle_burst", &Fight::struggle_burst),
      f("struggle_gap", &Fight::struggle_gap),
      f("struggle_turn", &Fight::struggle_turn),
      f("open_pace", &Fight::open_pace),
      f("open_for", &Fight::open_for),
      f("extra_every", &Fight::extra_every),
      f("tug", &Fight::tug),
      f("tug_every", &Fight::tug_every),
      f("tug_for", &Fight::tug_for),
      f("tell", &Fight::tell),
      f("rise_from", &Fight::rise_from),
      f("run_tell", &Fight::run_tell),
      f("run_top", &Fight::run_top),
      f("run_for", &Fight::run_for),
      f("run_at", &Fight::run_at),
      f("spent_pace", &Fight::spent_pace),
      f("spent_fill", &Fight::spent_fill),
      f("linger", &Fight::linger),
      u("phases", &Fight::phases, false),
      f("phase_at", &Fight::phase_at, false),
      f("phase2_speed", &Fight::phase2_speed, false),
      u("phase2_darts", &Fight::phase2_darts, false),
      f("phase2_cool", &Fight::phase2_cool, false),
      f("phase2_shed", &Fight::phase2_shed, false),
      f("burst", &Fight::burst, false),
      f("burst_for", &Fight::burst_for, false),
  };
};

template <>
struct Record<Moves> {
  static constexpr std::string_view name = "Moves";
  static constexpr std::array members = {
      f("keep", &Moves::keep),
      f("top", &Moves::top),
      f("drain", &Moves::drain),
  };
};

template <>
struct Record<Landing> {
  static constexpr std::string_view name = "Landing";
  static constexpr std::array members = {
      f("splash_for", &Landing::splash_for), f("splash", &Landing::splash),
      f("form_for", &Landing::form_for),     f("pop_delay", &Landing::pop_delay),
      f("pop_for", &Landing::pop_for),       f("hold_for", &Landing::hold_for),
      f("break_for", &Landing::break_for),   f("fade_for", &Landing::fade_for),
  };
};

template <>
struct Record<Focus> {
  static constexpr std::string_view name = "Focus";
  static constexpr std::array members = {
      f("window", &Focus::window),
      f("ramp", &Focus::ramp),
      f("floor", &Focus::floor),
      f("frost_from", &Focus::frost_from),
  };
};

template <>
struct Record<Effects> {
  static constexpr std::string_view name = "Effects";
  static constexpr std::array members = {
      u("bubbles", &Effects::bubbles),
      u("shards", &Effects::shards),
      f("shard_fly", &Effects::shard_fly),
      f("shards_for", &Effects::shards_for),
      f("flash_for", &Effects::flash_for),
      f("flash_strength", &Effects::flash_strength),
      u("rattles", &Effects::rattles),
      f("rattle_from", &Effects::rattle_from),
      f("rattle_every", &Effects::rattle_every),
      f("rattle_shake", &Effects::rattle_shake),
      f("rattle_swing", &Effects::rattle_swing),
  };
};

template <>
struct Record<Far> {
  static constexpr std::string_view name = "Far";
  static constexpr std::array members = {
      f("tell", &Far::tell),   f("long", &Far::long_),   f("shed", &Far::shed),
      f("drain", &Far::drain), f("grace", &Far::grace), f("linger", &Far::linger),
  };
};

// The ten numbers at the top of a Tune; its 17 tables follow them as keys 10 to 26.
inline constexpr std::array tune_numbers = {
    f("zone", &Tune::zone),       f("ring_size", &Tune::ring_size),
    f("ring", &Tune::ring),       f("near", &Tune::near),
    f("fill", &Tune::fill),       f("rearm", &Tune::rearm),
    f("attempt", &Tune::attempt), f("albino", &Tune::albino),
    u("profiles", &Tune::profiles), u("profiles_calm_trial", &Tune::profiles_calm_trial),
};

inline constexpr std::array<std::string_view, 27> tune_keys = {
    "zone",    "ring_size", "ring",    "near",   "fill",    "rearm",    "attempt",
    "albino",  "profiles",  "profiles_calm_trial", "beginner", "easy",  "medium", "hard",
    "epic",    "fierce",    "dart",    "double", "zigzag",  "dive",     "glide",
    "reverse", "tailflip",  "landing", "focus",  "effects", "far",
};

inline constexpr std::size_t first_tune_table = 10;

// Calls `visit` with the table at a Tune key position 10 to 26 and returns what it returns.
template <class T, class F>
decltype(auto) with_tune_table(T& tune, std::size_t index, F&& visit) {
  switch (index) {
    case 10: return visit(tune.beginner);
    case 11: return visit(tune.easy);
    case 12: return visit(tune.medium);
    case 13: return visit(tune.hard);
    case 14: return visit(tune.epic);
    case 15: return visit(tune.fierce);
    case 16: return visit(tune.dart);
    case 17: return visit(tune.double_);
    case 18: return visit(tune.zigzag);
    case 19: return visit(tune.dive);
    case 20: return visit(tune.glide);
    case 21: return visit(tune.reverse);
    case 22: return visit(tune.tailflip);
    case 23: return visit(tune.landing);
    case 24: return visit(tune.focus);
    case 25: return visit(tune.effects);
    default: return visit(tune.far);
  }
}

// Calls `visit(key, table)` for the 17 tables in declaration order.
template <class T, class F>
void for_each_tune_table(T& tune, F&& visit) {
  for (std::size_t i = first_tune_table; i < tune_keys.size(); ++i) {
    with_tune_table(tune, i, [&](auto& table) { visit(tune_keys[i], table); });
  }
}

template <class R>
constexpr std::size_t member_count = Record<R>::members.size();

template <class R>
constexpr std::array<std::string_view, member_count<R>> member_keys() {
  std::array<std::string_view, member_count<R>> keys{};
  for (std::size_t i = 0; i < keys.size(); ++i) keys[i] = Record<R>::members[i].key;
  return keys;
}

template <class R>
constexpr std::array<TomlField, member_count<R>> member_fields() {
  std::array<TomlField, member_count<R>> fields{};
  for (std::size_t i = 0; i < fields.size(); ++i) {
    fields[i] = TomlField{Record<R>::members[i].key, Record<R>::members[i].required};
  }
  return fields;
}

// Position of an exact key in a list, or the list's size.
template <std::size_t N>
constexpr std::size_t position_of(const std::array<std::string_view, N>& keys, std::string_view key) {
  for (std::size_t i = 0; i < N; ++i) {
    if (keys[i] == key) return i;
  }
  return N;
}

}  // namespace kelvane::tuning_detail
