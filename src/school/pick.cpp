/*
 * Tests tank points against fish bodies and maps body coordinates back to tank points.
 * pick_fish_at walks the fish from last to first and asks holds, which picks the ellipse or the
 * chain test by species. fish_pick_offsets runs the ellipse test's steps backwards, so a change to
 * the shift, turn or size in one must be mirrored in the other.
 */
#include "school/pick.h"

#include <cmath>
#include <limits>

#include "base/steady_math.h"
#include "school/fish_scale.h"
#include "school/pick_tables.h"
#include "school/pose.h"
#include "school/world.h"
#include "species/chain.h"
#include "species/species_tables.h"

namespace kelvane {

namespace {

// The leafy sea dragon is drawn above and ahead of its position and leans back: its ellipse is
// shifted by (ahead, up) x scale in the pick frame and turned by `lean` x the facing sign.
constexpr float dragon_ahead = 0.5f;
constexpr float dragon_up = 2.0f;
constexpr float dragon_lean = 0.24f;

// The name is looked up once, on the first call. If the species is not found, the empty result
// matches no index.
bool is_leafy_sea_dragon(std::uint64_t species_index) {
  static const std::optional<std::size_t> dragon = find_species("leafy-sea-dragon");
  return dragon && *dragon == species_index;
}

float facing_sign(float heading) { return steady_cos(heading) >= 0.0f ? 1.0f : -1.0f; }

bool inside_ellipse(const Fish& fish, float scale, Vec2 point) {
  const Vec2 d = point - fish.pos;
  const float c = steady_cos(fish.heading), n = steady_sin(fish.heading);
  // Turns the offset into the fish's frame: u runs along the heading, v across it.
  float u = c * d.x + n * d.y;
  float v = c * d.y - n * d.x;
  if (is_leafy_sea_dragon(fish.species)) {
    const float s = facing_sign(fish.heading);
    u -= dragon_ahead * scale;
    // The v axis flips with the facing. At heading 0 the centre lies at v = -2 x scale and at
    // heading pi at v = +2 x scale, and both are up on screen.
    v -= -dragon_up * s * scale;
    const float beta = -dragon_lean * s;
    const float cb = steady_cos(beta), sb = steady_sin(beta);
    const float turned_u = cb * u + sb * v;
    v = cb * v - sb * u;
    u = turned_u;
  }
  const float a = u / (species_length(fish.species) * scale);
  const float b = v / (species_pick_depths()[fish.species] * scale);
  return std::sqrt(a * a + b * b) <= 1.0f;
}

// The circles round the slabs of the long body's bent chain, as the renderer lays it.
bool inside_chain(const Fish& fish, float scale, Vec2 point) {
  const LongPickRecord& record = long_pick_record(fish.species);
  const BodyPose pose = fish_pose_at(fish.motion, scale, true);
  const Chain bent = chain::chain(pose_inputs(pose, true, species(fish.species).swim_wave, record.head_limit));
  // The fish's position is rounded to whole points before the offset is taken, then the division
  // by scale brings the point into the chain's own units.
  const Vec2 q = (point - Vec2{std::round(fish.pos.x), std::round(fish.pos.y)}) / scale;
  float best = std::numeric_limits<float>::infinity();
  for (std::size_t k = 0; k < chain::slab_count(true); ++k) {
    const SlabExtent& e = record.extents[k];
    // Written as a negation so a NaN extent is skipped too. A slab with top equal to bottom stays,
    // with radius 0.5.
    if (!(e.top <= e.bottom)) continue;
    // With top -4 and bottom 6, m is 1 and r is 5.5: the circle sits 1 off the slab's origin along
    // its tilted depth and reaches half a unit past both edges.
    const float m = (e.top + e.bottom) / 2.0f;
    const float r = (e.bottom - e.top) / 2.0f + 0.5f;
    const float yaw = bent.slabs[k][3], pitch = bent.slab_pitches[k];
    const Vec2 centre{bent.slabs[k][0] + m * steady_sin(pitch) * steady_cos(yaw), bent.slabs[k][1] + m * steady_cos(pitch)};
    const float score = norm(q - centre) / r;
    if (score < best) best = score;  // a NaN score never wins
  }
  // If every slab was skipped, best is still infinity and the point misses.
  return best <= 1.0f;
}

bool holds(const World& world, const Fish& fish, Vec2 point) {
  // Must come before the scale and shape calls, since the shape tests index per-species tables
  // with this value.
  if (fish.species >= species_count) return false;
  const float scale = fish_display_scale(world, fish);
  return species_is_long(fish.species) ? inside_chain(fish, scale, point) : inside_ellipse(fish, scale, point);
}

}  // namespace

std::optional<std::size_t> pick_fish_at(const World& world, Vec2 point) {
  // The index is tested before it is decremented, so it runs from size - 1 down to 0 and an empty
  // list never enters the loop.
  for (std::size_t i = world.fish.size(); i-- > 0;) {
    const Fish& fish = world.fish[i];
    if (!(fish.presence > 0.3f) || fish.leaving) continue;
    if (holds(world, fish, point)) return i;
  }
  return std::nullopt;
}

Vec2 fish_pick_offsets(const World& world, const Fish& fish, float a, float b) {
  // An out-of-range species borrows the zazirav row, where holds would refuse the fish.
  const std::size_t s = fish.species < species_count ? fish.species : zazirav_species;
  const float scale = fish_display_scale(world, fish);
  const float facing = facing_sign(fish.heading);
  float u = a * species_length(s) * scale;
  float v = b * facing * species_pick_depths()[s] * scale;
  if (is_leafy_sea_dragon(s)) {
    // The opposite angle to the one in inside_ellipse. The shift is added after the turn here
    // because the test subtracts it before turning.
    const float gamma = dragon_lean * facing;
    const float cg = steady_cos(gamma), sg = steady_sin(gamma);
    const float turned_u = cg * u + sg * v + dragon_ahead * scale;
    v = cg * v - sg * u - dragon_up * facing * scale;
    u = turned_u;
  }
  const float c = steady_cos(fish.heading), n = steady_sin(fish.heading);
  return fish.pos + Vec2{c * u - n * v, n * u + c * v};
}

}  // namespace kelvane
