/*
 * Keeps walking fish on the tank floor and out of the floor spans already taken. The spans are
 * widened by a clearance that grows with the walker's length, and the free stretches between them
 * decide where a walker may enter, stand, turn and leave. Each step walk_floor settles fading and
 * turning about, asks floor_step for a place and direction, then moves the fish. The line it walks
 * on comes from walker_floor, which rests on a table built once from the species' bodies.
 */
#include "school/walkers.h"

#include <cmath>
#include <limits>
#include <numbers>

#include "base/hash.h"
#include "base/numeric.h"
#include "base/steady_math.h"
#include "school/fish_scale.h"
#include "species/solid_body.h"
#include "species/species_tables.h"

namespace kelvane {
namespace {

constexpr float infinity = std::numeric_limits<float>::infinity();

// A walker keeps this far from anything on the floor, on top of its own length.
float clearance(float length) { return length + 8.0f; }

// The ends are left out on purpose: with a span of 100 to 200 and m = 30, 70 and 230 are free.
// free_stretch_near tries just those points, so counting them as taken would leave it no place
// beside a span.
bool in_span(std::span<const FloorSpan> spans, float x, float m) {
  for (const FloorSpan& span : spans) {
    if (span.lo - m < x && x < span.hi + m) return true;
  }
  return false;
}

// An open side has no span between the stretch and that wall. A stretch can be empty when x lies
// beyond a wall: x = -30, m = 30 and a span starting at 20 give left 30 and right -10.
struct Stretch {
  float left = 0.0f;
  float right = 0.0f;
  bool open_left = false;
  bool open_right = false;
  bool empty() const { return right < left; }
};

// The free floor around x, between the nearest taken stretches on either side and the walls.
Stretch stretch_around(std::span<const FloorSpan> spans, float x, float m, float width) {
  // Infinity marks a side where no span was met, and is read as open before the walls cut the
  // stretch to m..width - m. A span whose widened range holds x is passed over by both tests, so
  // callers check in_span as well.
  float left = -infinity, right = infinity;
  for (const FloorSpan& span : spans) {
    if (span.hi + m <= x) left = max_num(left, span.hi + m);
    if (span.lo - m >= x) right = min_num(right, span.lo - m);
  }
  return {max_num(left, m), min_num(right, width - m), left == -infinity, right == infinity};
}

float wall_x(WallSide side, float m, float width) { return side == WallSide::Left ? -m : width + m; }

}  // namespace

const std::array<float, species_count>& floor_offset_table() {
  static const std::array<float, species_count> table = [] {
    std::array<float, species_count> offsets{};
    BodyWorkspace workspace;
    for (std::size_t i = 0; i < species_count; ++i) {
      const Species& row = species(i);
      if (row.gait != Gait::Walks) continue;
      const SpeciesBody body = build_species_body(row, workspace);
      // Searches the rows from the last one up and stops at the first with a filled texel; j + 1
      // is that row's far edge. Species that do not walk keep 0.
      for (std::uint32_t j = body_rows; j-- > 0;) {
        bool any = false;
        for (std::uint32_t c = 0; c < body.columns && !any; ++c) any = body.role_at(c, j) != role_clear;
        if (any) {
          offsets[i] = static_cast<float>(j + 1) / static_cast<float>(texels_per_pixel) - 24.0f;
          break;
        }
      }
    }
    return offsets;
  }();
  return table;
}

// Sets the line so that the lowest filled row meets the tank's bottom at the drawn scale. The
// species indexes the table unchecked, so it must be below species_count.
FloorLine walker_floor(const World& world, const Fish& fish) {
  const float scale = fish_display_scale(world, fish);
  return {world.height - floor_offset_table()[fish.species] * scale, scale * species_length(fish.species)};
}

void walker_lines(const World& world, std::vector<FloorLine>& lines) {
  lines.clear();
  for (const Fish& fish : world.fish) {
    // Fish that are not walkers get a placeholder, so that lines[i] belongs to world.fish[i].
    lines.push_back(fish.species == floor_walker_species ? walker_floor(world, fish) : FloorLine{world.height, 0.0f});
  }
}

std::optional<WalkerEntry> find_walker_entry(std::span<const FloorSpan> spans, WallSide side, float length,
                                             float width) {
  const float m = clearance(length);
  if (spans.empty()) {
    // Both ends have the same room here, so the asked side is enough. A length of 40 gives m = 48
    // and needs a width of at least 96 + 80 = 176; the entry at the left is then x = -48, outside
    // the tank.
    if ((width - m) - m >= 2.0f * length) return WalkerEntry{wall_x(side, m, width), side};
    return std::nullopt;
  }
  const auto opens = [&](WallSide wall) {
    const float p = wall_x(wall, m, width);
    if (in_span(spans, p, m)) return false;
    const Stretch s = stretch_around(spans, p, m, width);
    return s.right - s.left >= 2.0f * length && (wall == WallSide::Left ? s.open_left : s.open_right);
  };
  const WallSide other = side == WallSide::Left ? WallSide::Right : WallSide::Left;
  for (const WallSide wall : {side, other}) {
    if (opens(wall)) return WalkerEntry{wall_x(wall, m, width), wall};
  }
  return std::nullopt;
}

std::optional<FreeStretch> free_stretch_near(std::span<const FloorSpan> spans, float length, float width, float x) {
  const float m = clearance(length);
  std::optional<FreeStretch> best;
  float best_distance = 0.0f;
  const auto consider = [&](float candidate) {
    if (in_span(spans, candidate, m)) return;
    const Stretch s = stretch_around(spans, candidate, m, width);
    if (s.empty()) return;
    // The candidates only pick out the stretches; the place is the point of the stretch nearest x.
    // For a span of 100 to 200, m = 48, width 400 and x = 180, the stretches 48..52 and 248..352
    // lie 128 and 68 away, so 248 wins. Narrow stretches count too.
    const float place = clamp_num(x, s.left, s.right);
    const float distance = std::fabs(place - x);
    // On equal distance the candidate met first stays: the tank's ends, then the spans in order.
    if (!best || distance < best_distance) {
      best = FreeStretch{place, s.left, s.right, s.open_left, s.open_right};
      best_distance = distance;
    }
  };
  consider(m);
  consider(width - m);
  for (const FloorSpan& span : spans) {
    consider(span.lo - m);
    consider(span.hi + m);
  }
  return best;
}

// The last field of the result tells whether the fish may walk, not whether anything differs: it
// is true for a plain step onward, and can be false while x has been moved to a free place.
FloorStep floor_step(std::span<const FloorSpan> spans, float x, float direction, float length, float width,
                     bool leave, bool flip) {
  const float m = clearance(length);
  FreeStretch at;
  const Stretch own = stretch_around(spans, x, m, width);
  // A leaving walker past an open wall may have an empty stretch around it; without this exception
  // it would be set back inside the tank.
  const bool may_leave_through = leave && (own.open_left || own.open_right);
  if (in_span(spans, x, m) || (own.empty() && !may_leave_through)) {
    const std::optional<FreeStretch> near = free_stretch_near(spans, length, width, x);
    if (!near) return {x, direction, false};
    at = *near;
  } else {
    at = FreeStretch{x, own.left, own.right, own.open_left, own.open_right};
  }

  const float p = at.position;
  if (leave) {
    if (at.open_left && at.open_right) return {p, p < width / 2.0f ? -1.0f : 1.0f, true};
    if (at.open_left) return {p, -1.0f, true};
    if (at.open_right) return {p, 1.0f, true};
    return {p, direction, false};  // boxed in: no wall to leave through
  }
  // A walker that has just entered stands beyond the wall, so it is sent inward before the room
  // and turning rules apply.
  if (p < at.left) return {p, 1.0f, true};
  if (p > at.right) return {p, -1.0f, true};
  if (at.right - at.left < 2.0f * length) return {p, direction, false};  // no room to walk
  const float wanted = flip ? -direction : direction;
  // Being at an end outranks the wish to turn about, so a flip there cannot send the fish out of
  // its stretch.
  if (wanted > 0.0f && p >= at.right) return {p, -1.0f, true};
  if (wanted < 0.0f && p <= at.left) return {p, 1.0f, true};
  return {p, wanted, true};
}

float walk_floor(World& world, Fish& fish, FloorLine line, float dt, float cruise_speed) {
  bool flip = false, leave = false;
  if (!fish.leaving) {
    // About once in 12.5 seconds of its own time it turns about.
    flip = 0.08f * dt > splitmix_draw(world.rng_darts);
    fish.presence = min_num(fish.presence + dt / (fish.staying ? 2.5f : 0.8f), 1.0f);
  } else if (fish.staying) {
    // A staying fish fades where it walks; `leave` remains false, so it does not head for a wall.
    fish.presence -= dt / 2.5f;
  } else {
    fish.presence -= dt / 1.8f;
    leave = true;
  }
  fish.presence = max_num(fish.presence, 0.0f);

  const float facing = steady_cos(fish.heading) >= 0.0f ? 1.0f : -1.0f;
  const FloorStep step = floor_step(world.floor_spans, fish.pos.x, facing, line.length, world.width, leave, flip);
  float speed = fish.size * cruise_speed * 0.3f * (leave ? 1.7f : 1.0f);
  if (!step.changed) speed = 0.0f;

  fish.heading = step.direction > 0.0f ? 0.0f : std::numbers::pi_v<float>;
  fish.turn_rate = 0.0f;
  fish.dir = {step.direction, 0.0f};
  // The step starts from the place floor_step gave, which may differ from the old one. It can
  // overshoot the stretch's end a little; the next call to floor_step deals with that.
  fish.pos.x = step.x + step.direction * speed * dt;
  // Above the floor it drops onto it at 150 points a second.
  fish.pos.y = fish.pos.y < line.y ? min_num(fish.pos.y + 150.0f * dt, line.y) : line.y;
  return speed;
}

}  // namespace kelvane
