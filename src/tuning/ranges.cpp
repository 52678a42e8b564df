#include "tuning/ranges.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

#include "tuning/members.h"

namespace kelvane {

namespace {

// Under the lowest (or not a number) becomes the lowest, over the highest the highest.
void range(float& v, float lo, float hi) {
  if (std::isnan(v) || v < lo) {
    v = lo;
  } else if (v > hi) {
    v = hi;
  }
}

// Raised to the lowest, then lowered to the highest; a bound that is not a number is passed over.
void at_least_at_most(float& v, float lo, float hi) { v = std::fmin(std::fmax(v, lo), hi); }

// 0 or less (or not a number) is off; anything else is held as a range.
void off_or_range(float& v, float lo, float hi) {
  if (std::isnan(v) || v <= 0.0f) {
    v = 0.0f;
  } else {
    range(v, lo, hi);
  }
}

void cap(std::uint64_t& v, std::uint64_t hi) { v = std::min(v, hi); }
void to_switch(std::uint64_t& v) { v = v != 0 ? 1 : 0; }

void clamp_fight(Fight& f) {
  cap(f.darts, 12);
  range(f.tire, 1.0f, 2.0f);
  range(f.last_shed, 0.0f, 0.3f);
  range(f.last_after, 0.0f, 2.0f);
  range(f.top, 1.0f, 20.0f);
  range(f.surge, 1.0f, 3.0f);
  range(f.shed, 0.0f, 0.3f);
  range(f.cool, 0.0f, 3.0f);
  range(f.fill, 0.2f, 20.0f);
  at_least_at_most(f.first, f.shed + 0.02f, 0.95f);
  at_least_at_most(f.last, f.first, 0.97f);
  range(f.drain, 0.2f, 60.0f);
  range(f.grace, 0.0f, 400.0f);
  range(f.close, 0.3f, 1.0f);
  range(f.struggle_at, 0.5f, 0.98f);
  range(f.struggle_pace, 0.0f, 1.5f);
  range(f.struggle_burst, 0.05f, 1.0f);
  range(f.struggle_gap, 0.05f, 2.0f);
  range(f.struggle_turn, 0.0f, 1.5f);
  range(f.open_pace, 0.0f, 1.0f);
  range(f.open_for, 0.05f, 1.0f);
  off_or_range(f.extra_every, 1.0f, 120.0f);
  range(f.tug, 0.0f, 1.0f);
  range(f.tug_every, 0.2f, 5.0f);
  range(f.tug_for, 0.05f, f.tug_every);
  range(f.tell, 0.0f, 2.0f);
  range(f.rise_from, 0.2f, 1.0f);
  range(f.run_tell, 0.0f, 3.0f);
  range(f.run_top, 1.0f, 4.0f);
  off_or_range(f.run_for, 1.0f, 4.0f);
  if (std::isnan(f.run_at) || f.run_at <= 0.0f || f.last < 0.2f) {
    f.run_at = 0.0f;
  } else {
    range(f.run_at, 0.1f, f.last - 0.1f);
  }
  range(f.spent_pace, 0.0f, 1.0f);
  range(f.spent_fill, 1.0f, 4.0f);
  range(f.linger, 0.0f, 5.0f);
}

// The legend's phases live in `fierce` alone; elsewhere the phase numbers are kept, but never a
// non-finite one.
void clamp_phases(Fight& f, bool fierce) {
  if (!fierce) {
    for (float* v : {&f.phase_at, &f.phase2_speed, &f.phase2_cool, &f.phase2_shed, &f.burst, &f.burst_for}) {
      if (!std::isfinite(*v)) *v = 0.0f;
    }
    return;
  }
  to_switch(f.phases);
  cap(f.phase2_darts, 12 - f.darts);
  range(f.phase_at, 0.2f, 0.9f);
  range(f.phase2_speed, 1.0f, 3.0f);
  range(f.phase2_cool, 0.0f, 3.0f);
  range(f.phase2_shed, 0.0f, 0.3f);
  range(f.burst, 20.0f, 400.0f);
  range(f.burst_for, 0.2f, 3.0f);
}

void clamp_table(Moves& m) {
  range(m.keep, 0.0f, 0.9f);
  range(m.top, 0.3f, 3.0f);
  range(m.drain, 0.25f, 4.0f);
}

void clamp_table(Landing& l) {
  range(l.splash_for, 0.1f, 2.0f);
  range(l.splash, 0.0f, 200.0f);
  range(l.form_for, 0.1f, 1.5f);
  range(l.pop_delay, 0.0f, 2.0f);
  range(l.pop_for, 0.05f, 1.0f);
  range(l.hold_for, l.form_for + l.pop_delay + l.pop_for, 10.0f);
  range(l.break_for, 0.2f, 2.0f);
  range(l.fade_for, 0.1f, 2.0f);
}

void clamp_table(Focus& focus) {
  range(focus.window, 0.0f, 3.0f);
  range(focus.ramp, 0.1f, 8.0f);
  range(focus.floor, 0.05f, 1.0f);
  range(focus.frost_from, 0.05f, 1.0f);
}

void clamp_table(Effects& e) {
  e.bubbles = std::clamp<std::uint64_t>(e.bubbles, 4, 32);
  cap(e.shards, 24);
  range(e.shard_fly, 4.0f, 120.0f);
  range(e.shards_for, 0.1f, 2.0f);
  range(e.flash_for, 0.1f, 1.5f);
  range(e.flash_strength, 0.0f, 1.4f);
  cap(e.rattles, 6);
  range(e.rattle_from, 0.5f, 0.98f);
  range(e.rattle_every, 0.1f, 2.0f);
  range(e.rattle_shake, 0.1f, 0.9f);
  range(e.rattle_swing, 0.0f, 12.0f);
}

void clamp_table(Far& far) {
  range(far.tell, 0.0f, 2.0f);
  range(far.long_, 1.0f, 4.0f);
  range(far.shed, 0.0f, 1.0f);
  range(far.drain, 0.25f, 4.0f);
  range(far.grace, 0.25f, 4.0f);
  range(far.linger, 0.0f, 5.0f);
}

// The six fights, found by walking the tuning's member table.
template <class F>
void for_each_fight(Tune& t, F&& visit) {
  tuning_detail::for_each_member(t, [&](std::string_view, auto& member) {
    if constexpr (std::is_same_v<std::remove_cvref_t<decltype(member)>, Fight>) visit(member);
  });
}

}  // namespace

Tune clamp_tune(Tune t) {
  range(t.zone, 4.0f, 80.0f);
  at_least_at_most(t.ring_size, t.zone, 120.0f);
  range(t.ring, 0.0f, 1.0f);
  range(t.near, 0.0f, 1.0f);
  range(t.fill, 0.2f, 20.0f);
  range(t.attempt, 0.0f, 0.9f);
  range(t.albino, 0.1f, 1.0f);
  to_switch(t.profiles);
  to_switch(t.profiles_calm_trial);

  tuning_detail::for_each_member(t, [&](std::string_view, auto& member) {
    using Member = std::remove_cvref_t<decltype(member)>;
    if constexpr (std::is_same_v<Member, Fight>) {
      clamp_fight(member);
      clamp_phases(member, &member == &t.fierce);
    } else if constexpr (!std::is_arithmetic_v<Member>) {
      clamp_table(member);
    }
    // The top-level numbers are held above; `rearm` waits for the fights.
  });

  // rearm last: it must stay above every shed, phase 2's included whatever `phases` says.
  float biggest = 0.0f;
  for_each_fight(t, [&](const Fight& f) { biggest = std::fmax(biggest, f.shed); });
  biggest = std::fmax(biggest, t.fierce.phase2_shed);
  range(t.rearm, biggest + 0.01f, 0.95f);
  return t;
}

}  // namespace kelvane
