#include "school/visitor_motion.h"

#include <cmath>
#include <string>
#include <variant>

#include "base/numeric.h"
#include "school/world.h"

namespace kelvane {
namespace {

float ease01(float x) { return smoothstep(0.0f, 1.0f, x); }

const Fish* catchable_with_key(const World& world, const std::string& key) {
  for (const Fish& fish : world.fish) {
    if (fish.key == key && is_catchable_visitor(fish)) return &fish;
  }
  return nullptr;
}

// The ring's radius: the visitor's near distance (none without its record) past the tuning's
// ring, and 40 points more.
float ring_radius(const World& world, const std::string& key, const Tune& tune) {
  float near = 0.0f;
  for (const VisitorReach& reach : world.visitor_reach) {
    if (reach.key == key) {
      near = reach.fight.grace;
      break;
    }
  }
  return near + tune.ring_size + 40.0f;
}

}  // namespace

MurmurationRing murmuration_ring(const World& world, const Tune& tune) {
  MurmurationRing ring;
  if (!world.murmuration || !world.murmur_visitor) return ring;
  const Fish* visitor = catchable_with_key(world, *world.murmur_visitor);
  if (visitor == nullptr) return ring;
  const Murmuration& m = *world.murmuration;
  ring.active = true;
  ring.centre = visitor->pos;
  ring.radius = ring_radius(world, visitor->key, tune);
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
    ring.reach = max_num(ring.reach, moving ? std::sqrt(p.x * p.x + p.y * p.y) : std::fabs(p.x));
  }
  if (moving) ring.reach *= figure.breathe + 1.0f;
  ring.gain = ease01(figure.strength) * ease01(figure.elapsed / 1.5f);
  return ring;
}

}  // namespace kelvane
