/*
 * Runs the shows from step to step: timers and the hour start them, the upkeep ages, fades and
 * ends them, and each fish in a show gets a desire in `scratch.show_desires`. A desire steers for
 * where the fish's place is and how it moves, found by sampling the place now and a tenth of a
 * second later. Fish beyond the end of `scratch.show_desires` get none, so that list must be sized
 * beforehand. Running `keep_arrangement` before `write_figure_desires` lets a newly seated fish
 * steer for its place in the same step.
 */
#include "school/shows.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <variant>
#include <vector>

#include "base/hash.h"
#include "base/numeric.h"
#include "base/steady_math.h"
#include "school/figures.h"
#include "school/show_starts.h"
#include "school/visitor_motion.h"
#include "school/world.h"

namespace kelvane {
namespace {

constexpr float pi = std::numbers::pi_v<float>;
constexpr float murmuration_length = 22.0f;  // seconds
constexpr float look_ahead = 0.1f;           // seconds between the two samples of a moving target
constexpr float margin = 24.0f;

// Flat outside 0 to 1, so callers may pass times before the start or past the end. An input of
// 0.25 gives about 0.16.
float ease01(float x) { return smoothstep(0.0f, 1.0f, x); }

struct Wait {
  double lo = 0.0;
  double hi = 0.0;
};

// The waits of the `every` codes 1 to 6; 0 is off.
constexpr std::array<Wait, 7> waits{{{0, 0}, {3600, 7200}, {3000, 4200}, {1500, 2100}, {600, 840}, {50, 70}, {15, 25}}};

// A cleared centre and a catch count as running too, since no timed show may start during either.
bool show_running(const World& world) {
  return world.clear_centre || world.catch_ || world.arrangement || world.murmuration;
}

void start_figure_show(World& world, std::size_t kind) {
  std::vector<ShowFigureKind> list;
  if (kind == 1) {
    list = {ShowFigureKind::Spiral};
  } else {
    list = {ShowFigureKind::Hello};
    // Time is offered only when the clock is known, which is what allows `clock_minutes` to be
    // read further down.
    if (world.clock_minutes) list.push_back(ShowFigureKind::Time);
  }
  // The same figure twice in a row only when there is no other: Hello and Time take turns.
  if (world.last_show.kind == LastShowKind::Figure) {
    std::vector<ShowFigureKind> others;
    for (const ShowFigureKind k : list) {
      if (static_cast<std::uint64_t>(k) != world.last_show.figure) others.push_back(k);
    }
    if (!others.empty()) list = std::move(others);
  }
  const float u = splitmix_draw(world.rng_shows);
  // The draw is scaled to the list: with two figures, 0.7 gives index 1. The cap on the next line
  // keeps the index in range should the product reach the list's size.
  const auto drawn = static_cast<std::size_t>(std::floor(static_cast<float>(list.size()) * u));
  const std::size_t at = std::min(drawn, list.size() - 1);
  const ShowFigureKind figure = list[at];
  const std::uint32_t minutes = figure == ShowFigureKind::Time ? *world.clock_minutes : 0;
  const float w = world.width, h = world.height;
  // `last_show` changes only when the figure really started, so a refused one does not use up its
  // turn.
  if (start_arrangement(world, show_figure_points(figure, minutes, {w / 2.0f, h / 2.0f}, w, h)) > 0) {
    world.last_show = {LastShowKind::Figure, static_cast<std::uint64_t>(figure)};
  }
}

// In a tank narrower than 48 points the upper limit would fall below the lower one, so it is
// raised to the margin and the point is held at 24.
Vec2 hold_inside(const World& world, Vec2 p) {
  return {clamp_num(p.x, margin, max_num(world.width - margin, margin)),
          clamp_num(p.y, margin, max_num(world.height - margin, margin))};
}

Desire show_desire(Vec2 along, Vec2 steer, float weight, float gain, float param, bool arrived) {
  Desire d;
  // The floor under the length avoids dividing by zero when the fish is on its place and the place
  // is still. An arrived fish gets a fixed direction, whatever `steer` is.
  d.direction = arrived ? Vec2{1.0f, 0.0f} : steer / max_num(norm(steer), 0.001f);
  d.weight = weight;
  // This uses the full length of `steer`, so it grows with the distance still to go as well as
  // with how well the fish is facing it.
  d.turn_hint = along.x * steer.x + along.y * steer.y;
  d.gain = gain;
  d.param = param;
  d.arrived = arrived;
  return d;
}

// The fish the arrangement forms around, while its key still names one.
const Fish* anchor_fish(const World& world, const FigureRequest& figure) {
  const auto* key = std::get_if<std::string>(&figure.anchor);
  return key != nullptr ? find_fish(world, *key) : nullptr;
}

// The waiting fish take the free places nearest them.
void place_waiting_fish(World& world, const FigureRequest& figure, Vec2 centre, const Fish* anchor) {
  std::vector<bool> taken(figure.places.size(), false);
  std::vector<std::size_t> waiting;
  for (std::size_t i = 0; i < world.fish.size(); ++i) {
    Fish& fish = world.fish[i];
    const bool joins = takes_part_in_shows(world, fish);
    if (fish.figure_slot) {
      if (joins && *fish.figure_slot < taken.size()) {
        taken[*fish.figure_slot] = true;
      } else {
        // A fish that may no longer take part, or whose slot lies past the figure's end, gives its
        // place up. The place is free in this very pass, but the fish itself is not put among the
        // waiting until the next.
        fish.figure_slot.reset();
      }
    } else if (joins && &fish != anchor) {
      waiting.push_back(i);
    }
  }
  std::vector<std::uint64_t> free;
  std::vector<Vec2> free_at;
  for (std::size_t k = 0; k < taken.size(); ++k) {
    if (taken[k]) continue;
    // `free` and `free_at` are filled side by side, because the matching answers positions in the
    // short list. With free places 2, 5 and 9, an answer of 1 means place 5.
    free.push_back(k);
    free_at.push_back(figure_point_at(figure, k, centre));
  }
  if (waiting.empty() || free.empty()) return;
  std::vector<Vec2> positions;
  for (const std::size_t i : waiting) positions.push_back(world.fish[i].pos);
  const auto slots = assign_figure_points(positions, free_at);
  for (std::size_t w = 0; w < waiting.size(); ++w) {
    Fish& fish = world.fish[waiting[w]];
    if (slots[w]) {
      fish.figure_slot = free[*slots[w]];
    } else {
      fish.figure_slot.reset();
    }
  }
}

}  // namespace

void schedule_shows(World& world, const StepPlan&) {
  // Taken before the timers run, for the chime at the end. A show that a timer starts in this step
  // is caught by the checks inside `start_murmuration_show` instead.
  const bool busy = show_running(world);
  for (std::size_t kind = 0; kind < world.show_timers.size(); ++kind) {
    const std::uint8_t code = world.every[kind];
    // A code past the end of the table counts as off.
    if (code == 0 || code >= waits.size()) continue;
    ShowTimer& timer = world.show_timers[kind];
    if (!timer.armed) {
      const auto u = static_cast<double>(splitmix_draw(world.rng_shows));
      // The wait is drawn evenly between the two limits: code 5 with a draw of 0.25 comes due 55
      // seconds from now.
      timer.due = world.time + waits[code].lo + (waits[code].hi - waits[code].lo) * u;
      timer.armed = true;
    }
    if (world.time < timer.due) continue;
    // A firing is spent even when the show cannot run: the next waits a fresh interval.
    timer.armed = false;
    // Asked afresh for each timer, because an earlier one in this loop may just have started a
    // show.
    if (show_running(world)) continue;
    if (kind == 0) {
      start_murmuration_show(world);
    } else {
      start_figure_show(world, kind);
    }
  }

  if (world.clock_minutes && world.on_the_hour && *world.clock_minutes % 60 == 0) {
    const std::uint32_t minute = *world.clock_minutes;
    // The condition holds for every step of the minute, so the minute is remembered and the hour
    // chimes once. It is noted even when a show is running, and a missed chime is not made up
    // later.
    if (!(world.chimed.done && world.chimed.minute == minute)) {
      world.chimed = {true, minute};
      if (!busy) start_murmuration_show(world);
    }
  }
}

void keep_arrangement(World& world, const StepPlan& plan) {
  if (!world.arrangement) return;
  FigureRequest& figure = *world.arrangement;
  if (const auto* key = std::get_if<std::string>(&figure.anchor)) {
    const Fish* fish = find_fish(world, *key);
    const bool caught = world.catch_ && world.catch_->key == *key;
    if (fish == nullptr || fish->leaving || fish->phase != swimming_free || caught) {
      const Vec2 at = fish != nullptr ? fish->pos : Vec2{world.width / 2.0f, world.height / 2.0f};
      // An anchor that is lost, leaving or caught is replaced by a fixed point, so the figure
      // fades where it stood. The assignment destroys the string that `key` points to, so `key`
      // must not be read after it.
      figure.anchor = FigureAnchorPoint{at.x, at.y};
      figure.released = true;
    }
  }
  // Being released is one-way here: nothing in the upkeep takes it back once the centre is clear
  // again.
  if (world.clear_centre) figure.released = true;
  figure.elapsed += plan.dt;
  if (figure.elapsed >= figure.hold) figure.released = true;
  // From full strength the fade takes three seconds.
  if (figure.released) figure.strength = max_num(figure.strength - plan.dt / 3.0f, 0.0f);
  if (figure.strength <= 0.0f) {
    // The reset ends the life of `figure`, so nothing below may touch it. Slots are cleared for
    // every fish, since they index places that no longer exist.
    world.arrangement.reset();
    for (Fish& fish : world.fish) fish.figure_slot.reset();
    send_extras_away(world);
    return;
  }
  // A fading figure seats nobody new, though fish already on it keep their places until it ends.
  if (figure.released) return;
  const Fish* anchor = anchor_fish(world, figure);
  Vec2 centre;
  if (anchor != nullptr) {
    centre = anchor->pos;
  } else {
    // A key that names no fish was turned into a point above, so when there is no anchor fish the
    // variant holds a point.
    const auto& point = std::get<FigureAnchorPoint>(figure.anchor);
    centre = {point.x, point.y};
  }
  place_waiting_fish(world, figure, centre, anchor);
}

void keep_murmuration(World& world, const StepPlan& plan, StepScratch& scratch) {
  if (!world.murmuration) return;
  Murmuration& m = *world.murmuration;
  m.elapsed += plan.dt;
  const bool visitor_gone = world.visitor_murmur && !world.murmur_visitor;
  // A full murmuration takes four seconds to fade this way, and lost strength does not come back.
  // Only one started for a visitor minds the visitor's leaving.
  if (world.clear_centre || visitor_gone) m.strength = max_num(m.strength - 0.25f * plan.dt, 0.0f);
  if (m.elapsed >= murmuration_length || m.strength <= 0.0f) {
    // Ended: its members are let go this very step, so nothing reads the record after this.
    world.murmuration.reset();
    world.visitor_murmur = false;
    send_extras_away(world);
    for (Fish& fish : world.fish) fish.murmur_member = {};
    return;
  }

  const MurmurationRing ring = murmuration_ring(world, plan.tune);
  const float outer = 2.2f * ring.radius;
  // Opens a hole by squeezing the disc out to `outer` into the band between the ring and `outer`.
  // With radius 100 and outer 220, a point 110 from the centre moves to 160 at full gain, while
  // one at 220 stays put, so there is no jump at the rim. A radius of 0 moves nothing and never
  // reaches the division.
  const auto part = [&](Vec2 p) {
    const Vec2 off = p - ring.centre;
    const float c = norm(off);
    if (!(c < outer)) return p;
    // At the very centre there is no direction to push in, so a fixed one is used.
    const Vec2 n = c <= 0.001f ? Vec2{1.0f, 0.0f} : off / c;
    return p + n * ((ring.radius + c * (outer - ring.radius) / outer - c) * ring.gain);
  };
  const float weight = show_envelopes(world).murmuration;
  const OrbitShow now = orbit_show(m);
  OrbitShow later = now;
  later.age += look_ahead;
  const OrbitFrame frame0 = orbit_frame(now, world.width, world.height);
  const OrbitFrame frame1 = orbit_frame(later, world.width, world.height);
  for (std::size_t i = 0; i < world.fish.size() && i < scratch.show_desires.size(); ++i) {
    const Fish& fish = world.fish[i];
    if (!fish.murmur_member.member || !takes_part_in_shows(world, fish)) continue;
    const OrbitPlace at0 = orbit_place(frame0, fish.murmur_member.u, fish.murmur_member.v);
    const OrbitPlace at1 = orbit_place(frame1, fish.murmur_member.u, fish.murmur_member.v);
    Vec2 p0{at0.pos[0], at0.pos[1]};
    Vec2 p1{at1.pos[0], at1.pos[1]};
    if (ring.active) {
      // Both samples go through the same shift, so their difference is the motion of the shifted
      // place.
      p0 = hold_inside(world, part(p0));
      p1 = hold_inside(world, part(p1));
    }
    // The place's own velocity plus a pull to close the gap: a place moving at 60 points a second
    // with the fish 20 points behind gives 60 + 50 = 110.
    const Vec2 steer = (p1 - p0) / look_ahead + 2.5f * (p0 - fish.pos);
    const Vec2 along = fish_heading_dir(scratch, i, fish.heading);
    scratch.show_desires[i] = show_desire(along, steer, weight, 0.45f, at0.depth, false);
  }
}

void write_figure_desires(World& world, const StepPlan& plan, StepScratch& scratch) {
  if (!world.arrangement) return;
  const FigureRequest& figure = *world.arrangement;
  const LegendRing legend = legend_ring(world, plan.tune);
  const float outer = legend.radius + 40.0f;

  // The middle of the tank stands in when the anchor's key names no fish.
  Vec2 a0{world.width / 2.0f, world.height / 2.0f};
  Vec2 a1 = a0;
  if (const Fish* anchor = anchor_fish(world, figure)) {
    a0 = anchor->pos;
    // The anchor's next position is guessed by carrying it straight on along its heading at its
    // present speed.
    a1 = a0 + Vec2{steady_cos(anchor->heading), steady_sin(anchor->heading)} * (anchor->speed * look_ahead);
  } else if (const auto* point = std::get_if<FigureAnchorPoint>(&figure.anchor)) {
    a0 = a1 = {point->x, point->y};
  }

  // The same product as the arrangement envelope in `show_envelopes`; the two must stay alike for
  // the fish and the rest of the school to fade together.
  const float weight = ease01(figure.elapsed / 1.5f) * ease01(figure.strength);
  for (std::size_t i = 0; i < world.fish.size() && i < scratch.show_desires.size(); ++i) {
    const Fish& fish = world.fish[i];
    if (!fish.figure_slot || *fish.figure_slot >= figure.places.size() || !takes_part_in_shows(world, fish)) continue;
    const std::size_t k = *fish.figure_slot;
    Vec2 p0 = hold_inside(world, figure_point_at_time(figure, k, a0, figure.elapsed));
    const Vec2 p1 = hold_inside(world, figure_point_at_time(figure, k, a1, figure.elapsed + look_ahead));
    if (legend.active) {
      // Swing the place round the visitor, at most 0.6 rad from the fish's own bearing, so the
      // fish circles the visitor instead of cutting through it.
      const Vec2 from = fish.pos - legend.centre;
      const Vec2 to = p0 - legend.centre;
      const float a_f = steady_atan2(from.y, from.x);
      // The remainder gives the shorter way round: from 3.0 to -3.0 rad the plain difference is
      // -6.0, but the turn is about 0.28.
      const float turn = std::remainder(steady_atan2(to.y, to.x) - a_f, 2.0f * pi);
      const float a = a_f + clamp_num(turn, -0.6f, 0.6f);
      p0 = hold_inside(world, legend.centre + Vec2{steady_cos(a), steady_sin(a)} * max_num(norm(to), outer));
    }
    const Vec2 v = (p1 - p0) / look_ahead;
    // Arrived means close to the place and the place nearly still, so fish on a moving figure keep
    // swimming after it.
    const bool arrived = norm(p0 - fish.pos) < 8.0f && norm(v) < 6.0f;
    const Vec2 steer = v + 2.5f * (p0 - fish.pos);
    const Vec2 along = fish_heading_dir(scratch, i, fish.heading);
    scratch.show_desires[i] = show_desire(along, steer, weight, 0.1f, figure.places[k].layer, arrived);
  }
}

ShowEnvelopes show_envelopes(const World& world) {
  ShowEnvelopes out;
  if (const auto& m = world.murmuration) {
    out.murmuration =
        ease01(m->strength) * ease01(m->elapsed / 3.0f) * ease01((murmuration_length - m->elapsed) / 4.0f);
  }
  if (const auto& a = world.arrangement) {
    out.arrangement = ease01(a->elapsed / 1.5f) * ease01(a->strength);
  }
  return out;
}

}  // namespace kelvane
