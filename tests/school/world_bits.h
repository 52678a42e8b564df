/*
 * Two worlds count as equal when world_bits gives the same string for both. It goes through the
 * fish, the group moves, the focus tracker and then the world's own values, handing the fields one
 * after another to Bits, which appends them to a single buffer. No names or tags are written, so
 * the order of the add calls is the whole format, and a field takes part in the comparison only
 * once it is listed here.
 */
#pragma once
// The state of a world as bytes, floats by their bits, so two worlds can be compared exactly.
// Records with padding are added field by field.

#include <cstring>
#include <optional>
#include <string>
#include <type_traits>

#include "school/world.h"

namespace kelvane::test {

class Bits {
 public:
  template <class T>
    requires std::is_trivially_copyable_v<T>
  Bits& add(const T& value) {
    // Copies the value's own bytes, so 0.0f and -0.0f differ although == calls them equal, and a
    // NaN matches another NaN with the same bits.
    const auto* p = reinterpret_cast<const char*>(&value);
    bytes_.append(p, sizeof value);
    return *this;
  }
  // The length goes in first to keep neighbouring texts apart: without it "ab" then "c" would give
  // the same bytes as "a" then "bc".
  Bits& add(const std::string& text) {
    add(text.size());
    bytes_ += text;
    return *this;
  }
  // For an optional this overload is more specialised than the raw one and wins, so the unused
  // storage of an empty optional stays out of the bytes.
  template <class T>
  Bits& add(const std::optional<T>& value) {
    add(value.has_value());
    if (value) add(*value);
    return *this;
  }
  const std::string& bytes() const { return bytes_; }

 private:
  std::string bytes_;
};

inline void add_motion_bits(Bits& b, const SwimMotion& m) {
  b.add(m.turn_kind).add(m.turn_clock).add(m.turn_sign).add(m.turn_size).add(m.seed).add(m.yaw_trail);
  b.add(m.pitch_trail).add(m.step_trail).add(m.trail_head).add(m.trail_len).add(m.stretch).add(m.yaw);
  b.add(m.wobble).add(m.pitch_aim).add(m.pitch).add(m.tail_phase).add(m.tail_rate).add(m.tail_size);
  b.add(m.tail_factor).add(m.accel).add(m.last_alert).add(m.flick_cooldown).add(m.turn_sum).add(m.fin_ripple);
}

inline void add_fish_bits(Bits& b, const Fish& f) {
  b.add(f.figure_slot).add(f.key).add(f.phase).add(f.path.leg_clock).add(f.path.centre).add(f.path.side);
  b.add(f.species).add(f.group).add(f.variant).add(f.palette).add(f.dir).add(f.drawn);
  b.add(f.murmur_member.member).add(f.murmur_member.u).add(f.murmur_member.v);
  b.add(f.id).add(f.jitter).add(f.size).add(f.pos).add(f.heading).add(f.speed).add(f.turn_rate).add(f.twist);
  b.add(f.turn_about.set).add(f.turn_about.side).add(f.turn_about.remaining).add(f.turn_about.progress);
  b.add(f.beat_state.running).add(f.beat_state.count).add(f.beat_state.side);
  b.add(f.depth).add(f.bob).add(f.presence).add(f.alert).add(f.settle);
  b.add(f.burst).add(f.temper).add(f.herder).add(f.leaving).add(f.staying).add(f.rising);
  add_motion_bits(b, f.motion);
}

inline std::string world_bits(const World& w) {
  Bits b;
  for (const Fish& f : w.fish) add_fish_bits(b, f);
  for (const GroupMove& g : w.group_moves) b.add(g.kind).add(g.param).add(g.next).add(g.level).add(g.on);
  const FocusTracker& t = w.tracker;
  for (const FocusEntry& e : t.entries) b.add(e.id).add(e.pos).add(e.radius).add(e.velocity).add(e.hold).add(e.level);
  b.add(t.has_focus).add(t.focus_id).add(t.pointer_velocity).add(t.pointer).add(t.rest_time).add(t.active);
  b.add(t.window).add(t.floor).add(t.ramp);
  b.add(w.look_key).add(w.look_blend).add(w.guide_called).add(w.rng_wander).add(w.rng_darts).add(w.rng_shows);
  b.add(w.time).add(w.crowd).add(w.excitement).add(w.clear_level).add(w.caught_key).add(w.breakout_key);
  return b.bytes();
}

}  // namespace kelvane::test
