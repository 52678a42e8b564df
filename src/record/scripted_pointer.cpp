/*
 * Drives a recording's pointer from the scene clock. script_pointer turns the options into a
 * script, and step_pointer_slice then advances the clock, picks the dwell key in force, moves the
 * tracking hand and gives the world the resulting place. shown_pointer decides which source wins
 * and changes nothing, so a drawn frame and the world agree on the place. A tracking key that is
 * set but empty means the hand is still waiting for its visitor.
 */
#include "record/scripted_pointer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "base/hash.h"
#include "school/step.h"
#include "school/world.h"
#include "visitors/wild_state.h"

namespace kelvane {

namespace {

// Eases from 0 to 1 with no speed at either end: 0.25 gives about 0.156 and 0.5 gives 0.5. It
// expects u within 0 to 1, which the phase bounds in track_place ensure.
constexpr double smooth(double u) { return u * u * (3.0 - 2.0 * u); }

Vec2 lerp(Vec2 a, Vec2 b, double t) {
  return {float(double(a.x) + (double(b.x) - double(a.x)) * t), float(double(a.y) + (double(b.y) - double(a.y)) * t)};
}

// Where the tracked fish is aimed at: where it was `delay` seconds ago, or the tank's middle.
Vec2 track_aim(ScriptedPointer& pointer, const World& world) {
  // The caller must have checked that a track key is set. Without a fish the history is dropped,
  // so old places cannot mix with those of a fish found later.
  const Fish* fish = pointer.track_key->empty() ? nullptr : find_fish(world, *pointer.track_key);
  if (!fish) {
    pointer.history.clear();
    return {world.width / 2, world.height / 2};
  }
  // The front ends up as the newest sample at least `delay` old. With samples at 9.7, 9.8, 9.9 and
  // 10.0 and a delay of 0.15, 9.7 is popped and 9.8 is used. One sample is kept, so the front
  // exists even before the history spans the delay.
  pointer.history.push_back({pointer.clock, fish->pos});
  const double delay = pointer.hand ? double(pointer.hand->delay) : 0.0;
  while (pointer.history.size() >= 2 && pointer.history[1].time <= pointer.clock - delay) pointer.history.pop_front();
  return pointer.history.front().place;
}

bool resting(const ScriptedPointer& pointer) {
  return std::ranges::any_of(pointer.away,
                             [&](const AwayStretch& a) { return a.start <= pointer.clock && pointer.clock < a.end; });
}

void move_hand(ScriptedPointer& pointer, const World& world, double slice) {
  // The aim is taken before the rest test so that the history keeps filling while the hand rests;
  // otherwise the hand would wake to outdated samples.
  const Vec2 aim = track_aim(pointer, world);
  if (resting(pointer)) return;
  std::optional<Vec2> place;
  if (!pointer.track_key->empty()) {
    const double p = (pointer.clock - pointer.track_start) / std::max(pointer.track_length, 0.001);
    place = track_place(p, pointer.track_length, aim, {world.width, world.height});
  }
  // The speed limit needs a previous place, so a hand that was not shown appears at its place at
  // once. A speed of 600 over a slice of 1/60 s covers 10, a quarter of a distance of 40. The
  // floor of 1e-6 avoids dividing by zero when the hand is already there.
  if (place && pointer.active && pointer.hand) {
    const double dx = double(place->x) - double(pointer.place.x), dy = double(place->y) - double(pointer.place.y);
    const double distance = std::hypot(dx, dy);
    const double share = std::min(double(pointer.hand->speed) * slice / std::max(distance, 1e-6), 1.0);
    place = lerp(pointer.place, *place, share);
  }
  pointer.active = place.has_value();
  if (place) pointer.place = *place;
}

}  // namespace

std::vector<AwayStretch> attention_rests(double warmup, double length, const Attention& attention,
                                         std::uint64_t seed) {
  std::vector<AwayStretch> rests;
  // These bounds match the stretch in which track_place holds the hand on the fish: for 10 seconds
  // after a warm-up of 5, rests fall between 8.2 and 12.
  const double start = warmup + std::min(0.32 * length, 6.4), end = warmup + 0.7 * length;
  std::uint64_t state = (seed ^ 0x6D656574ULL) + splitmix_gamma;
  for (double t = start; t < end;) {
    const double u1 = top24_fraction(splitmix64(state));
    const double u2 = top24_fraction(splitmix64(state + splitmix_gamma));
    state += 2 * splitmix_gamma;
    // A drawn fraction of 0.5 gives the attention's own span and 0.25 gives three quarters of it.
    // A rest that would begin at or past the end is dropped, and one that crosses it is cut there.
    const double e = t + (u1 + 0.5) * double(attention.on);
    const double next = e + (u2 + 0.5) * double(attention.away);
    if (e < end) rests.push_back({e, std::min(next, end)});
    t = next;
  }
  return rests;
}

Result<ScriptedPointer> script_pointer(const Options& options, std::optional<std::string> visitor_key) {
  ScriptedPointer pointer;
  const double warmup = std::max(options.warmup, 0.0);
  pointer.track_start = warmup;
  pointer.track_length = double(options.frames) / double(std::max(options.fps, 1u));
  // A visitor still to arrive takes precedence over the key passed in, which is then ignored.
  if (options.track) {
    if (*options.track != "visitor") {
      pointer.track_key = *options.track;
    } else if (options.visit && options.arrive) {
      pointer.track_key = std::string();  // filled when the visitor arrives
    } else if (visitor_key) {
      pointer.track_key = std::move(visitor_key);
    } else {
      return fail("--track visitor needs --visit SLUG");
    }
  }
  pointer.hand = options.hand;
  if (pointer.track_key && options.attention)
    pointer.away = attention_rests(warmup, pointer.track_length, *options.attention, options.seed);
  // A step at 0 holds from the start of the warm-up, while later ones count from the first frame:
  // with a warm-up of 5, a step at 2 takes effect at 7.
  for (const PointerStep& step : options.dwell)
    pointer.dwell_path.push_back({step.seconds > 0 ? step.seconds + warmup : 0.0, !step.off, {step.x, step.y}});
  // Put in force here so that the pointer shows even before the first slice.
  if (!pointer.dwell_path.empty() && pointer.dwell_path.front().time == 0.0) pointer.dwell_point = pointer.dwell_path.front();
  pointer.cursor = options.cursor;
  return pointer;
}

Result<std::unique_ptr<ScenePointer>> new_scripted_pointer(const Options& options,
                                                           std::optional<std::string> visitor_key) {
  auto pointer = script_pointer(options, std::move(visitor_key));
  if (!pointer) return std::unexpected(pointer.error());
  return std::make_unique<ScriptedPointer>(std::move(*pointer));
}

// Crosses the tank, eases onto the fish, holds there until 0.7, then leaves for the lower right
// and stays. From 20 seconds up, the first two phases end at 3 and 6.4 seconds and the exit takes
// 2; shorter recordings use the fixed shares 0.15, 0.32 and 0.1. The length must be above zero.
std::optional<Vec2> track_place(double p, double length, Vec2 aim, Vec2 size) {
  if (p < 0) return std::nullopt;
  const double q = std::min(3.0 / length, 0.15), r = std::min(6.4 / length, 0.32), s = std::min(2.0 / length, 0.1);
  const double w = size.x, h = size.y, ax = aim.x, ay = aim.y;
  if (p < q) return Vec2{float(0.04 * w + 0.92 * w * (p / q)), float(ay + 20 * (p / q))};
  if (p < r) return lerp({float(0.96 * w), float(ay + 20)}, {float(ax + 2), float(ay + 1)}, smooth((p - q) / (r - q)));
  // The sway follows the fraction, not seconds, so its number of swings does not grow with the
  // recording's length.
  if (p < 0.7) return Vec2{float(ax + 2 + 2.5 * std::sin(90 * p)), float(ay + 1 - 1.5 * std::sin(90 * p))};
  if (p < 0.7 + s) return lerp({float(ax + 2), float(ay + 1)}, {float(0.92 * w), float(0.9 * h)}, smooth((p - 0.7) / s));
  return Vec2{float(0.92 * w), float(0.9 * h)};
}

// One turn takes 8 seconds, with the height swinging twice as fast as the width. At 1 second the
// place is about 0.74 of the width and 0.78 of the height; at 2 it is 0.84 and 0.5.
Vec2 figure_of_eight(double t, float width, float height) {
  const double a = t * 2 * std::numbers::pi * 0.125;
  return {float(0.5 * width + 0.34 * width * std::sin(a)), float(0.5 * height + 0.28 * height * std::sin(2 * a))};
}

void step_pointer_slice(ScriptedPointer& pointer, World& world, double slice) {
  pointer.clock += slice;
  for (const DwellKey& key : pointer.dwell_path)
    if (key.time <= pointer.clock) pointer.dwell_point = key;
  if (pointer.track_key) {
    move_hand(pointer, world, slice);
  } else if (!pointer.cursor && pointer.dwell_path.empty()) {
    return;  // no scripted pointer: the world's is left alone
  }
  // Also called when there is no place to show, so the world learns that the pointer has gone.
  move_world_pointer(world, shown_pointer(pointer, world.width, world.height));
}

// An active dwell key wins when there is no track, or once a card has flowed out. Otherwise the
// hand decides, even when it is hidden, and the figure of eight comes last.
std::optional<Vec2> shown_pointer(const ScriptedPointer& pointer, float width, float height) {
  const std::optional<Vec2> hand = pointer.active ? std::optional<Vec2>(pointer.place) : std::nullopt;
  if (pointer.dwell_point.on) {
    if (!pointer.track_key || pointer.dwell_over_track) return pointer.dwell_point.place;
    return hand;
  }
  if (pointer.track_key) return hand;
  if (pointer.cursor) return figure_of_eight(pointer.clock, width, height);
  return std::nullopt;
}

void ScriptedPointer::step_slice(World& world, double slice) { step_pointer_slice(*this, world, slice); }

std::optional<Vec2> ScriptedPointer::shown(float width, float height) const {
  return shown_pointer(*this, width, height);
}

void ScriptedPointer::card_out() {
  if (track_key) dwell_over_track = true;
}

// Acts just while the key is empty, so a later arrival does not take the hand away from its fish.
// The remainder is worked out before the start is overwritten: a track from 5 lasting 20 that
// meets its visitor at 11 restarts there with 14 left and still ends at 25.
void ScriptedPointer::visitor_arrived(const WildState& wild) {
  if (!track_key || !track_key->empty() || wild.visitors.empty()) return;
  track_key = wild.visitors.back().fish.key;
  const double left = track_start + track_length - clock;
  track_start = clock;
  track_length = std::max(left, 0.001);
}

}  // namespace kelvane
