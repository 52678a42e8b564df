/*
 * Brings the numbers of a `Tune` within their limits. Each record type has a table of bounds whose
 * rows name a key, a way of holding it and limits that are constants or are computed from the
 * record. `hold_record` walks a table in order, finds the member by key and passes it to the
 * `hold` overload for its type. Row order matters, because a computed limit reads members that
 * earlier rows have already held. `clamp_tune` applies this to the nested records first and to the
 * tuning's own numbers last.
 */
#include "tuning/ranges.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <type_traits>

#include "base/error.h"
#include "tuning/members.h"

namespace kelvane {

namespace {

using enum Hold;

// Several rows a line, grouped as the fight reads them.
constexpr auto fight_bounds = std::to_array<Bound<Fight>>({
    {"darts", Cap, 0, 12}, {"tire", Range, 1, 2}, {"last_shed", Range, 0, 0.3f}, {"last_after", Range, 0, 2},
    {"top", Range, 1, 20}, {"surge", Range, 1, 3}, {"shed", Range, 0, 0.3f}, {"cool", Range, 0, 3},
    {"fill", Range, 0.2f, 20},
    {"first", Between, 0, 0.95f, [](const Fight& f) { return f.shed + 0.02f; }},
    {"last", Between, 0, 0.97f, [](const Fight& f) { return f.first; }},
    {"drain", Range, 0.2f, 60}, {"grace", Range, 0, 400}, {"close", Range, 0.3f, 1},
    {"struggle_at", Range, 0.5f, 0.98f}, {"struggle_pace", Range, 0, 1.5f}, {"struggle_burst", Range, 0.05f, 1},
    {"struggle_gap", Range, 0.05f, 2}, {"struggle_turn", Range, 0, 1.5f},
    {"open_pace", Range, 0, 1}, {"open_for", Range, 0.05f, 1}, {"extra_every", OffOrRange, 1, 120},
    {"tug", Range, 0, 1}, {"tug_every", Range, 0.2f, 5},
    {"tug_for", Range, 0.05f, 0, nullptr, [](const Fight& f) { return f.tug_every; }},
    {"tell", Range, 0, 2}, {"rise_from", Range, 0.2f, 1}, {"run_tell", Range, 0, 3}, {"run_top", Range, 1, 4},
    {"run_for", OffOrRange, 1, 4},
    // Off with a last step under 0.2: no room between 0.1 and 0.1 before it.
    {"run_at", OffOrRange, 0.1f, 0, nullptr, [](const Fight& f) { return f.last - 0.1f; }},
    {"spent_pace", Range, 0, 1}, {"spent_fill", Range, 1, 4}, {"linger", Range, 0, 5},
    // The legend's phases.
    {"phases", Switch, 0, 0, nullptr, nullptr, true},
    {"phase2_darts", Cap, 0, 0, nullptr, [](const Fight& f) { return static_cast<float>(12 - f.darts); }, true},
    {"phase_at", Range, 0.2f, 0.9f, nullptr, nullptr, true}, {"phase2_speed", Range, 1, 3, nullptr, nullptr, true},
    {"phase2_cool", Range, 0, 3, nullptr, nullptr, true}, {"phase2_shed", Range, 0, 0.3f, nullptr, nullptr, true},
    {"burst", Range, 20, 400, nullptr, nullptr, true}, {"burst_for", Range, 0.2f, 3, nullptr, nullptr, true},
});

constexpr auto moves_bounds = std::to_array<Bound<Moves>>({
    {"keep", Range, 0, 0.9f}, {"top", Range, 0.3f, 3}, {"drain", Range, 0.25f, 4},
});

// `hold_for` must follow the three times its lower limit adds up. With 0.5, 0.2 and 0.3 it is at
// least 1.0; at their own upper limits they sum to 4.5, still under its 10.
constexpr auto landing_bounds = std::to_array<Bound<Landing>>({
    {"splash_for", Range, 0.1f, 2}, {"splash", Range, 0, 200}, {"form_for", Range, 0.1f, 1.5f},
    {"pop_delay", Range, 0, 2}, {"pop_for", Range, 0.05f, 1},
    {"hold_for", Range, 0, 10, [](const Landing& l) { return l.form_for + l.pop_delay + l.pop_for; }},
    {"break_for", Range, 0.2f, 2}, {"fade_for", Range, 0.1f, 2},
});

constexpr auto focus_bounds = std::to_array<Bound<Focus>>({
    {"window", Range, 0, 3}, {"ramp", Range, 0.1f, 8}, {"floor", Range, 0.05f, 1}, {"frost_from", Range, 0.05f, 1},
});

// `bubbles` has a floor as well, so 0 becomes 4, while a count under `Cap` may stay 0.
constexpr auto effects_bounds = std::to_array<Bound<Effects>>({
    {"bubbles", Clamp, 4, 32}, {"shards", Cap, 0, 24}, {"shard_fly", Range, 4, 120}, {"shards_for", Range, 0.1f, 2},
    {"flash_for", Range, 0.1f, 1.5f}, {"flash_strength", Range, 0, 1.4f}, {"rattles", Cap, 0, 6},
    {"rattle_from", Range, 0.5f, 0.98f}, {"rattle_every", Range, 0.1f, 2}, {"rattle_shake", Range, 0.1f, 0.9f},
    {"rattle_swing", Range, 0, 12},
});

constexpr auto far_bounds = std::to_array<Bound<Far>>({
    {"tell", Range, 0, 2}, {"long", Range, 1, 4}, {"shed", Range, 0, 1},
    {"drain", Range, 0.25f, 4}, {"grace", Range, 0.25f, 4}, {"linger", Range, 0, 5},
});

// rearm stays above every shed of the six fights, phase 2's included whatever `phases` says.
float above_every_shed(const Tune& t) {
  // With a largest shed of 0.12 the result is 0.13. Once the fights are held no shed exceeds 0.3,
  // so the result stays at or below 0.31, well under rearm's upper limit of 0.95.
  float biggest = 0.0f;
  tuning_detail::for_each_member(t, [&](std::string_view, const auto& member) {
    if constexpr (std::is_same_v<std::remove_cvref_t<decltype(member)>, Fight>) biggest = std::fmax(biggest, member.shed);
  });
  return std::fmax(biggest, t.fierce.phase2_shed) + 0.01f;
}

// `zone` stands before `ring_size`, whose lower limit it is: a zone of 200 is first cut to 80, and
// the ring is then held between 80 and 120.
constexpr auto tune_bounds = std::to_array<Bound<Tune>>({
    {"zone", Range, 4, 80},
    {"ring_size", Between, 0, 120, [](const Tune& t) { return t.zone; }},
    {"ring", Range, 0, 1}, {"near", Range, 0, 1}, {"fill", Range, 0.2f, 20}, {"attempt", Range, 0, 0.9f},
    {"albino", Range, 0.1f, 1}, {"profiles", Switch}, {"profiles_calm_trial", Switch},
    {"rearm", Range, 0, 0.95f, above_every_shed},
});

void hold(float& v, Hold how, float lo, float hi) {
  switch (how) {
    case Range:
      // NaN needs its own test: it compares false with both limits and would otherwise pass
      // through unchanged.
      if (std::isnan(v) || v < lo) {
        v = lo;
      } else if (v > hi) {
        v = hi;
      }
      return;
    // `fmax` returns its other argument for a NaN, so NaN becomes `lo`. Should the limits cross,
    // `hi` wins.
    case Between: v = std::fmin(std::fmax(v, lo), hi); return;
    case OffOrRange:
      // Zero, negative and NaN all mean off, and so do crossed limits: `run_at` with a `last` of
      // 0.15 has an upper limit of 0.05 under its 0.1. A small positive value is raised instead,
      // so an `extra_every` of 0.5 becomes 1.
      if (std::isnan(v) || v <= 0.0f || hi < lo) {
        v = 0.0f;
      } else {
        hold(v, Range, lo, hi);
      }
      return;
    case Cap:
    case Clamp:
    case Switch: break;
  }
  // Reached when a table row gives a float member a whole-number kind, a mistake in the table
  // rather than in a tuning file.
  fatal("a tuning number's bound is for whole numbers");
}

void hold(std::uint64_t& v, Hold how, float lo, float hi) {
  switch (how) {
    // `lo` is not read here. The limit of `phase2_darts` is 12 minus `darts`, so 9 darts leave 3;
    // `darts` must be held to 12 first, or the unsigned subtraction would wrap to a huge number.
    case Cap: v = std::min(v, static_cast<std::uint64_t>(hi)); return;
    case Clamp: v = std::clamp(v, static_cast<std::uint64_t>(lo), static_cast<std::uint64_t>(hi)); return;
    case Switch: v = v != 0 ? 1 : 0; return;
    case Range:
    case Between:
    case OffOrRange: break;
  }
  fatal("a tuning whole number's bound is for decimals");
}

// Applies a record's table in order. `legend` says whether the record is the fight with phases.
template <class R>
void hold_record(R& record, bool legend = true) {
  // A member without a row in the table is left as it was.
  for (const Bound<R>& bound : bounds_of<R>()) {
    const auto& members = tuning_detail::Record<R>::members;
    const auto member = std::ranges::find(members, bound.key, [](const auto& m) { return m.key; });
    if (member == members.end()) fatal("a tuning bound names a key its record does not have");
    tuning_detail::visit_member(record, *member, [&](auto& value) {
      using Value = std::remove_cvref_t<decltype(value)>;
      // The visitor is compiled for every type a member may have, and a `Tune` also holds whole
      // records; those are skipped here because `clamp_tune` holds them itself.
      if constexpr (std::is_arithmetic_v<Value>) {
        // Outside the legend these values are not held, only cleared to 0 when NaN or infinite. A
        // `burst` of 5 stays 5 in an ordinary fight but rises to 20 in the legend's.
        if (bound.legend_only && !legend) {
          if constexpr (std::is_floating_point_v<Value>) {
            if (!std::isfinite(value)) value = 0.0f;
          }
          return;
        }
        // Computed as each row is reached, from the record as held so far: a `shed` of 0.5 has
        // already become 0.3 when `first` gets its lower limit of 0.32.
        const float lo = bound.lo_of ? bound.lo_of(record) : bound.lo;
        const float hi = bound.hi_of ? bound.hi_of(record) : bound.hi;
        hold(value, bound.hold, lo, hi);
      }
    });
  }
}

}  // namespace

// The tables have static storage, so these spans do not expire. A new record type inside `Tune`
// needs its own table and specialisation, as `clamp_tune` calls `hold_record` for each member that
// is not a number.
template <> std::span<const Bound<Tune>> bounds_of<Tune>() { return tune_bounds; }
template <> std::span<const Bound<Fight>> bounds_of<Fight>() { return fight_bounds; }
template <> std::span<const Bound<Moves>> bounds_of<Moves>() { return moves_bounds; }
template <> std::span<const Bound<Landing>> bounds_of<Landing>() { return landing_bounds; }
template <> std::span<const Bound<Focus>> bounds_of<Focus>() { return focus_bounds; }
template <> std::span<const Bound<Effects>> bounds_of<Effects>() { return effects_bounds; }
template <> std::span<const Bound<Far>> bounds_of<Far>() { return far_bounds; }

// Works on its own copy and returns it, leaving the caller's tuning as it was.
Tune clamp_tune(Tune t) {
  // The tables first: the tuning's own numbers (rearm above all) are held over the held fights.
  tuning_detail::for_each_member(t, [&](std::string_view, auto& member) {
    using Member = std::remove_cvref_t<decltype(member)>;
    if constexpr (std::is_same_v<Member, Fight>) {
      // The key is ignored, so the legend is recognised by address; this works because the walk
      // passes references to the members of `t` itself.
      hold_record(member, &member == &t.fierce);
    } else if constexpr (!std::is_arithmetic_v<Member>) {
      hold_record(member);
    }
  });
  // Must stay last. Over an unheld `shed` of 5, rearm's lower limit would be 5.01, and `Range`
  // would lift it there, past its upper limit of 0.95.
  hold_record(t);
  return t;
}

}  // namespace kelvane
