/*
 * Sets the paths, aims and rings that part single fish from the school, kept in the World and Fish
 * records. A release swim starts on its first leg in start_release_swim and passes to the second
 * through begin_second_leg, which pop_release_bubbles can bring on early. The catch goes through
 * visitor_heading, which puts the world's one catch on the visitor in hand and pairs it with
 * escape_aim. The two ring functions only read the world.
 */
#include "school/visitor_motion.h"

#include <cmath>
#include <numbers>
#include <string>
#include <variant>

#include "base/numeric.h"
#include "base/steady_math.h"
#include "catch/catch_step.h"
#include "catch/fight_numbers.h"
#include "school/fish_scale.h"
#include "school/pick_tables.h"
#include "school/world.h"

namespace kelvane {
namespace {

constexpr float pi = std::numbers::pi_v<float>;
constexpr float wall_band = 120.0f;  // points from a wall within which an escape turns back

// Smoothstep holds its result to 0..1, so the fades below may pass in values outside that range:
// (22 - 30) / 4 = -2 gives 0.
float ease01(float x) { return smoothstep(0.0f, 1.0f, x); }

// Searches on past a fish that has the key but is not catchable, where strike_visitor stops at the
// first key match. The result points into world.fish, so it must not outlive a change to that
// list.
const Fish* catchable_with_key(const World& world, const std::string& key) {
  for (const Fish& fish : world.fish) {
    if (fish.key == key && is_catchable_visitor(fish)) return &fish;
  }
  return nullptr;
}

// The ring's radius: the visitor's near distance past the tuning's ring, and 40 points more.
float ring_radius(const World& world, const std::string& key, const Tune& tune) {
  return visitor_near_distance(world, key) + tune.ring_size + 40.0f;
}

}  // namespace

void start_release_swim(World& world, std::string_view key) {
  // One release swim at a time: a visitor cut short swims away.
  for (Fish& fish : world.fish) {
    if (fish.phase == swimming_free) continue;
    fish.phase = swimming_free;
    fish.burst = 1.0f;
    if (is_visitor_key(fish.key)) fish.leaving = true;
  }
  Fish* fish = find_fish(world, key);
  // The swims under way have been ended by now, even when the key finds no fish. The species check
  // keeps the table read below in range.
  if (fish == nullptr || fish->species >= species_count) return;
  const float s = max_num(size_scale(world, *fish), fish_display_scale(world, *fish));
  const float q = species_reaches()[fish->species];
  const float side = fish->jitter < 0.0f ? -1.0f : 1.0f;
  fish->phase = first_leg;
  fish->path = ReleasePath{};
  fish->path.centre = fish->pos;
  fish->path.outer_radius = 1.4f * s * q + 4.0f;
  fish->path.circle_radius = 0.4f * s * q;
  fish->path.side = side;
  // A quarter turn back from the heading makes the heading the circle's tangent: heading 0 on side
  // 1 starts at -pi/2, where a growing angle moves along +x.
  fish->path.start_angle = fish->heading - side * pi / 2.0f;
}

void begin_second_leg(Fish& fish, float angle) {
  fish.phase = second_leg;
  // The clock restarts here, so a caller that needs the first leg's clock for `angle` must read it
  // beforehand.
  fish.path.leg_clock = 0.0f;
  fish.path.start_heading = fish.heading;
  fish.path.end_heading = angle;
  fish.path.start_point = fish.pos;
}

void pop_release_bubbles(World& world) {
  for (Fish& fish : world.fish) {
    if (fish.phase != first_leg) continue;
    const ReleasePath& path = fish.path;
    const float spin = path.side * (2.0f * pi) / 3.0f;  // as the first leg turns
    // A leg clock of 1.5 is half a turn: from a start of -pi/2 on side 1 the fish leaves along
    // pi/2.
    begin_second_leg(fish, path.start_angle + spin * path.leg_clock);
  }
}

DartAim escape_aim(const World& world, const Fish& visitor) {
  const Vec2 p = visitor.pos;
  const float away = world.pointer ? steady_atan2(p.y - world.pointer->y, p.x - world.pointer->x) : visitor.heading;
  float ux = steady_cos(away), uy = steady_sin(away);
  // Each axis is mirrored by itself and at most once, so the direction keeps its length. In a tank
  // 1000 wide, a visitor at x = 950 fleeing along +x is past 880 and turns to -x.
  if ((p.x < wall_band && ux < 0.0f) || (ux > 0.0f && p.x > world.width - wall_band)) ux = -ux;
  if ((p.y < wall_band && uy < 0.0f) || (uy > 0.0f && p.y > world.height - wall_band)) uy = -uy;
  DartAim aim;
  aim.position = {p.x, p.y};
  aim.dart_heading = steady_atan2(uy, ux);
  aim.dive_heading = p.y > world.height - wall_band ? -pi / 2.0f : pi / 2.0f;
  aim.heading = visitor.heading;
  return aim;
}

std::optional<school::CatchView> visitor_heading(World& world, std::size_t index) {
  if (index >= world.fish.size() || !is_catchable_visitor(world.fish[index])) return std::nullopt;
  const Fish& visitor = world.fish[index];
  if (!world.catch_ || world.catch_->key != visitor.key) {
    const VisitorReach* reach = find_visitor_reach(world, visitor.key);
    world.catch_ = new_catch(visitor.key, reach != nullptr ? reach->fight : calm_fight_numbers());
  }
  // The view refers to the world's own catch, so a change made through it stays in the world; it
  // must not be used after that catch is replaced.
  return school::CatchView{*world.catch_, escape_aim(world, visitor)};
}

void strike_visitor(World& world, std::string_view key) {
  for (std::size_t i = 0; i < world.fish.size(); ++i) {
    if (world.fish[i].key != key) continue;
    if (const std::optional<school::CatchView> view = visitor_heading(world, i))
      (void)skip_to_next_break(view->catch_, view->aim);
    return;
  }
}

float visitor_near_distance(const World& world, std::string_view key) {
  const VisitorReach* reach = find_visitor_reach(world, key);
  return reach != nullptr ? reach->fight.grace : 0.0f;
}

MurmurationRing murmuration_ring(const World& world, const Tune& tune) {
  MurmurationRing ring;
  if (!world.murmuration || !world.murmur_visitor) return ring;
  const Fish* visitor = catchable_with_key(world, *world.murmur_visitor);
  if (visitor == nullptr) return ring;
  const Murmuration& m = *world.murmuration;
  ring.active = true;
  ring.centre = visitor->pos;
  ring.radius = ring_radius(world, visitor->key, tune);
  // At full strength and 20 s elapsed the middle factor is ease01(0.5) = 0.5 and the others are 1,
  // so the gain is 0.5.
  ring.gain = ease01(m.strength) * ease01((22.0f - m.elapsed) / 4.0f) * ease01(m.elapsed);
  return ring;
}

LegendRing legend_ring(const World& world, const Tune& tune) {
  LegendRing ring;
  if (!world.arrangement) return ring;
  const FigureRequest& figure = *world.arrangement;
  const auto* anchor_key = std::get_if<std::string>(&figure.anchor);
  if (anchor_key == nullptr) return ring;
  const Fish* visitor = catchable_with_key(world, *anchor_key);
  if (visitor == nullptr) return ring;
  ring.active = true;
  ring.centre = visitor->pos;
  ring.facing = visitor->heading;
  ring.radius = ring_radius(world, visitor->key, tune);
  // A spinning or breathing figure reaches as far as its farthest point swings; a still one as
  // far along the visitor's line as its points lie.
  const bool moving = !(figure.spin == 0.0f) || !(figure.breathe == 0.0f);
  for (const FigurePlace& p : figure.places) {
    // A point at (30, 40) counts 50 when the figure moves and 30 when it is still; a breathe of
    // 0.2 then makes the 50 into 60.
    ring.reach = max_num(ring.reach, moving ? std::sqrt(p.x * p.x + p.y * p.y) : std::fabs(p.x));
  }
  if (moving) ring.reach *= figure.breathe + 1.0f;
  ring.gain = ease01(figure.strength) * ease01(figure.elapsed / 1.5f);
  return ring;
}

}  // namespace kelvane
