/*
 * Works out how each fish wants to move in a step, from its neighbours, its group, the shows, the
 * tank's edges, the zones, the guide and the pointer. `resolve_guide` finds the guide's aims,
 * which reach the steering through `plan.guide`, and `steer_school` gathers what the fish share
 * and fills `scratch.steers` in the order of `world.fish`. The world is only read, so no fish's
 * steer depends on another's being worked out first. A steer has two movement parts: the desire,
 * in which edge and zone pushes are capped, and a correction that carries their excess.
 */
#include "school/steering.h"

#include <cmath>
#include <numbers>
#include <span>
#include <variant>

#include "base/numeric.h"
#include "base/steady_math.h"
#include "school/focus.h"
#include "school/world.h"

namespace kelvane {
namespace {

constexpr float pi = std::numbers::pi_v<float>;

// A rounded box that pushes fish out of it over a band around its edge.
Vec2 sign(Vec2 v) { return {kelvane::sign(v.x), kelvane::sign(v.y)}; }

// What every fish of one step shares.
struct Shared {
  const World& world;
  const StepPlan& plan;
  std::span<const NeighbourSums> sums;
  std::span<const Desire> group_desires;
  std::span<const Desire> show_desires;
  std::span<const GroupCentroid> centroids;
  Zone clear_zone;
  std::optional<Zone> figure_zone;          // round the running arrangement, when it outweighs the clear zone
  std::optional<std::size_t> greeting_fish; // left out of the greeting's pull
};

std::optional<Vec2> arrangement_centre(const World& world, const FigureRequest& arrangement) {
  if (const auto* point = std::get_if<FigureAnchorPoint>(&arrangement.anchor)) return Vec2{point->x, point->y};
  if (const Fish* fish = find_fish(world, std::get<std::string>(arrangement.anchor))) return fish->pos;
  // The anchor's fish may be gone already; the figure then has no zone in this step.
  return std::nullopt;
}

std::optional<Zone> figure_zone(const World& world, const StepPlan& plan) {
  if (!world.arrangement || !(plan.arrangement_envelope > plan.zone_strength)) return std::nullopt;
  const FigureRequest& a = *world.arrangement;
  const std::optional<Vec2> centre = arrangement_centre(world, a);
  if (!centre) return std::nullopt;
  // A spinning or breathing figure sweeps a circle; a still one only its own box.
  Vec2 extent;
  if (a.spin != 0.0f || a.breathe != 0.0f) {
    float radius = 0.0f;
    for (const FigurePlace& p : a.places) radius = max_num(radius, std::sqrt(p.x * p.x + p.y * p.y));
    // With the farthest place 200 points out and `breathe` 0.12 the reach is 224, which makes the
    // box below 284 to each side with corners of 142.
    extent = Vec2{radius, radius} * (1.0f + a.breathe);
  } else {
    for (const FigurePlace& p : a.places) extent = {max_num(extent.x, std::fabs(p.x)), max_num(extent.y, std::fabs(p.y))};
  }
  Zone zone;
  zone.centre = *centre;
  zone.half = extent + Vec2{60.0f, 60.0f};
  zone.corner = min_num(zone.half.x, zone.half.y) / 2.0f;
  zone.band = 60.0f;
  zone.strength = plan.arrangement_envelope;
  return zone;
}

// A list shorter than the school yields the default desire. It is static, so the reference stays
// good after the call.
const Desire& desire_at(std::span<const Desire> desires, std::size_t i) {
  static constexpr Desire none{};
  return i < desires.size() ? desires[i] : none;
}

bool is_present_visitor(const Fish& fish) { return !fish.leaving && is_visitor_key(fish.key); }

// A fish on its way out heads for the nearest edge.
Steer leave_for_nearest_edge(const Fish& fish, float w, float h) {
  // Compares the distances to the four sides; ties go to left, then right, then top, and the
  // bottom is what remains. At (900, 200) in a tank of 1000 by 600 the right side is nearest with
  // 100.
  const float x = fish.pos.x, y = fish.pos.y;
  float a = pi / 2.0f;
  if (x <= w - x && x <= y && x <= h - y) {
    a = pi;
  } else if (w - x <= y && w - x <= h - y) {
    a = 0.0f;
  } else if (y <= h - y) {
    a = -pi / 2.0f;
  }
  return Steer{Vec2{steady_cos(a), steady_sin(a)} * 0.5f, {}, 0.0f};
}

Steer steer_fish(const Shared& s, std::size_t i) {
  const World& world = s.world;
  const StepPlan& plan = s.plan;
  const Fish& fish = world.fish[i];
  const float w = world.width, h = world.height;
  // A leaving fish ignores everything else, unless it is also marked as staying.
  if (fish.leaving && !fish.staying) return leave_for_nearest_edge(fish, w, h);

  static constexpr NeighbourSums alone{};
  const NeighbourSums& n = i < s.sums.size() ? s.sums[i] : alone;
  const Desire& group = desire_at(s.group_desires, i);
  const Desire& show = desire_at(s.show_desires, i);
  const float bw = show.weight, as = group.spacing;
  const TemperFactors& temper = fish.temper;
  const bool visitor = is_present_visitor(fish);
  const bool zazirav = plan.guide.guide == i;
  const bool in_shows = takes_part_in_shows(world, fish);

  Vec2 d, g;
  float alert = 0.0f;

  // A show loosens the school's own rules through its weight: at 1 the push from neighbours keeps
  // a tenth of its strength, and alignment and cohesion keep three tenths.
  d += n.push * ((1.0f - 0.9f * bw) * 1.6f * (1.0f - 0.5f * as));
  // The sums are divided by their weight, so a fish without neighbours must skip this.
  if (n.weight > 0.0f) {
    const float k = 1.0f - 0.7f * bw;
    d += n.heading_sum / n.weight * k * plan.align_factor * temper.align_weight;
    d += (n.centre_sum / n.weight - fish.pos) / 70.0f * k * 0.9f * temper.cohere_weight * (1.0f - 0.6f * as);
  }

  // Edges: a push that grows steeply past the margin, held to what a desire may be; the rest is
  // correction.
  {
    Vec2 margin{plan.edge_margin, plan.edge_margin};
    if (visitor && (world.style_flags & style_large_visitors) != 0) margin = {0.2f * w, 0.2f * h};
    const auto push = [](float depth, float m) { return depth > 0.0f ? ramp(depth / m) : 0.0f; };
    const Vec2 raw{push(margin.x - fish.pos.x, margin.x) - push(fish.pos.x - (w - margin.x), margin.x),
                   push(margin.y - fish.pos.y, margin.y) - push(fish.pos.y - (h - margin.y), margin.y)};
    // The cap falls from 6 to 1.8 as a show reaches full weight. Nothing is lost by it: a push of
    // 10 outside a show puts 6 into the desire and 4 into the correction.
    const float most = 6.0f * (1.0f - 0.7f * bw);
    const Vec2 held{clamp_num(raw.x, -most, most), clamp_num(raw.y, -most, most)};
    d += held;
    g += raw - held;
  }

  if (zazirav && plan.guide.aim) {
    const Vec2 v = *plan.guide.aim - fish.pos;
    const float dist = max_num(norm(v), 1.0f);
    // The pull grows with distance up to 2.5, reached at `gain` points: with a gain of 80, a guide
    // 40 points away is drawn with 1.25.
    d += v / dist * (min_num(dist / plan.guide.gain, 1.0f) * 2.5f);
  }

  // The greeting: fish farther than 60 points are drawn in with a sideways swirl, nearer ones
  // pushed back.
  if (plan.guide.greeting && fish.species != zazirav_species && !visitor && s.greeting_fish != i) {
    const Vec2 v = *plan.guide.greeting - fish.pos;
    const float dist = norm(v);
    if (1.0f < dist && dist < 320.0f) {
      const Vec2 u = v / dist;
      const float toward = dist > 60.0f ? 1.0f : -0.6f;
      // The second term is the direction turned a quarter, which makes the swirl. For a greeting
      // straight to the right and 100 points off, the pull is (1, 0.9) before scaling.
      d += Vec2{toward * u.x - 0.9f * u.y, toward * u.y + 0.9f * u.x} * (1.6f * plan.guide.greeting_bob);
    }
  }

  // Only a fish that takes part in shows but holds no place is kept out of the figure's box. The
  // others get the clear zone, or those with a place would be pushed off it.
  const Zone& zone = s.figure_zone && !fish.figure_slot && in_shows ? *s.figure_zone : s.clear_zone;
  if (zone.strength > 0.0f) {
    const ZoneDepth at = zone_depth(zone, fish.pos);
    const float push = at.depth > 0.0f ? ramp(at.depth / zone.band) : 0.0f;
    // Split like the edge push: a push of 18 at strength 0.5 makes 9, of which 6 go to the desire
    // and 3 to the correction.
    const float m = min_num(push, 18.0f) * zone.strength;
    const float held = min_num(m, 6.0f);
    d += at.out * held;
    g += at.out * (m - held);
  }

  // The group leash: a fish strayed far from its group's centre is drawn back, less so among kin
  // of other groups. The centre itself is kept out of the zone.
  if (fish.group < s.centroids.size() && s.centroids[fish.group].count >= 2) {
    const GroupCentroid& c = s.centroids[fish.group];
    const float count = static_cast<float>(c.count);
    Vec2 centre = c.sum / count;
    if (zone.strength > 0.0f) {
      const ZoneDepth at = zone_depth(zone, centre);
      // Without this shift the leash would draw strays into the zone while the zone drives them
      // out.
      if (at.depth > 0.0f) centre += at.out * at.depth;
    }
    const Vec2 v = centre - fish.pos;
    const float dist = norm(v);
    // The leash grows with the group but is at least 70 points: 4 fish get 70 and 25 get 80,
    // before temper and spacing stretch it.
    const float leash = max_num(16.0f * std::sqrt(count), 70.0f) / std::sqrt(temper.cohere_weight) * (1.0f + 3.0f * as);
    if (dist > leash) {
      // `v` is not a unit vector, so `dist` in the divisor normalises it. The pull starts at zero
      // at the end of the leash and is full at twice its length; a show of full weight switches it
      // off.
      d += v * ((1.0f - bw) * 1.4f * min_num((dist - leash) / leash, 1.0f) / ((1.0f + n.kin_total) * dist));
    }
  }

  if (plan.shy_pointer && plan.shy_level > 0.0f) {
    const Vec2 away = fish.pos - *plan.shy_pointer;
    const float dist = norm(away);
    const float reach = 130.0f * std::sqrt(temper.shyness);
    // A fish with no shyness has a reach of 0 and never passes this test, which also keeps the
    // division by `reach` from dividing by zero.
    if (dist < reach) {
      // A fish the pointer is following closely does not shy from it.
      const float focus = focus_hold(world.tracker, fish.id);
      // With shyness 1, level 1 and no focus, a fish halfway into its reach is pushed with 2 and
      // is fully alert.
      const float shy = temper.shyness * 4.0f * plan.shy_level * (1.0f - dist / reach) * (1.0f - focus);
      d += away * (shy / max_num(dist, 1.0f));
      alert = min_num(2.0f * shy, 1.0f);
    }
  }

  // The rings round a visitor a show forms around, and the cone ahead of it that a figure parts.
  if (in_shows) {
    const Vec2 ring_centre = fish.murmur_member.member ? plan.murmuration_ring.centre : plan.legend_ring.centre;
    float ring = 0.0f, outer = 0.0f, gain = 0.0f;
    bool active = false;
    // A murmuration member is parted by the murmuration's ring even if it also has a slot. A fish
    // with neither leaves `active` false, so the centre chosen above goes unused.
    if (fish.murmur_member.member) {
      active = plan.murmuration_ring.active;
      ring = plan.murmuration_ring.radius;
      outer = 2.2f * ring;
      gain = plan.murmuration_ring.gain;
    } else if (fish.figure_slot) {
      active = plan.legend_ring.active;
      ring = plan.legend_ring.radius;
      outer = ring + 40.0f;
      gain = plan.legend_ring.gain;
    }
    if (active) {
      const Vec2 v = fish.pos - ring_centre;
      const float dist = max_num(norm(v), 1.0f);
      if (dist < outer) {
        // Runs from 0 at the outer rim to 1 on the ring and on to at most 2 inside it, so the push
        // stays bounded at the visitor itself.
        const float inside = min_num((outer - dist) / (outer - ring), 2.0f);
        d += v / dist * (12.0f * gain * inside);
        alert = max_num(alert, min_num(0.5f * gain * inside, 1.0f));
      }
    }
    if (fish.figure_slot && plan.legend_ring.active) {
      const LegendRing& legend = plan.legend_ring;
      const Vec2 v = fish.pos - legend.centre;
      const float dist = max_num(norm(v), 1.0f);
      // The cosine of the angle between the visitor's facing and the fish: 1 is dead ahead, and
      // 0.7 is about 45 degrees to either side.
      const float ahead = (steady_cos(legend.facing) * v.x + steady_sin(legend.facing) * v.y) / dist;
      if (ahead > 0.7f && dist < 1.4f * legend.reach) {
        // Rescaled to start from zero at the cone's edge: a cosine of 0.85 gives half the gain.
        const float part = (ahead - 0.7f) / 0.3f * legend.gain;
        d += v / dist * (14.0f * part);
        alert = max_num(alert, part);
      }
    }
  }

  d += group.direction * (1.6f * group.weight) + show.direction * (3.0f * bw);

  // A fish outside the tank is driven back in, 12 for every return margin's width outside. Inside
  // it both pushes are zeros, and a zero added changes no sum that started at +0.
  const bool inside = fish.pos.x >= 0.0f && fish.pos.y >= 0.0f && fish.pos.x <= w && fish.pos.y <= h;
  if (!inside) {
    const Vec2 rm = plan.return_margin;
    // A fish 20 points past the left side with a return margin of 40 gets 6 to the right. It goes
    // into the correction, which has no cap here.
    g += Vec2{max_num(-fish.pos.x, 0.0f) / rm.x, max_num(-fish.pos.y, 0.0f) / rm.y} * 12.0f;
    g += Vec2{max_num(fish.pos.x - w, 0.0f) / rm.x, max_num(fish.pos.y - h, 0.0f) / rm.y} * -12.0f;
  }
  return Steer{d, g, alert};
}

}  // namespace

float focus_hold(const FocusTracker& tracker, std::uint32_t id) {
  const FocusEntry* entry = focus_entry(tracker, id);
  if (entry == nullptr) return 0.0f;
  // The stronger of the two signs of focus counts: a level of 0.3 with a hold of 1 in a window of
  // 2 gives 0.5. The floor avoids dividing by a zero window.
  return min_num(max_num(entry->level, entry->hold / max_num(tracker.window, 0.001f)), 1.0f);
}

float ramp(float r) { return r <= 1.0f ? 6.0f * r * r : 6.0f * (1.0f + 8.0f * (r - 1.0f)); }

GuideAims resolve_guide(const World& world) {
  GuideAims aims;
  for (std::size_t i = 0; i < world.fish.size(); ++i) {
    // The first such fish in the list that is not leaving becomes the guide.
    if (world.fish[i].species == zazirav_species && !world.fish[i].leaving) {
      aims.guide = i;
      break;
    }
  }
  // Answers null for no key, an unknown key or a fish on its way out, so each caller can fall back
  // to a fixed point.
  const auto swimming = [&](const std::optional<std::string>& key) -> const Fish* {
    if (!key) return nullptr;
    const Fish* fish = find_fish(world, *key);
    return fish != nullptr && !fish->leaving ? fish : nullptr;
  };

  if (aims.guide && world.guide_target) {
    const GuideTarget& target = *world.guide_target;
    std::optional<Vec2> p;
    if (const Fish* visited = swimming(target.key)) {
      p = visited->pos;
    } else if (target.has_point) {
      p = target.point;
    }
    if (p) {
      const Vec2 guide = world.fish[*aims.guide].pos;
      if (target.circling) {
        // The aim runs ahead of the guide's own bearing by a full turn for every 3 on the clock;
        // at 0.75 it is a quarter turn on, 52 points from the target.
        const float a = steady_atan2(guide.y - p->y, guide.x - p->x) + 2.0f * pi * (target.clock / 3.0f);
        aims.aim = *p + Vec2{steady_cos(a), steady_sin(a)} * 52.0f;
        aims.gain = 12.0f;
      } else {
        const Vec2 from = guide - *p;
        // Keeps the guide 56 points off, on the side it is already on. Here the pull eases off
        // from 80 points away, when circling only from 12.
        aims.aim = *p + from * (56.0f / max_num(norm(from), 1.0f));
        aims.gain = 80.0f;
      }
    }
  }

  if (world.guide_greeting) {
    const GuideGreeting& greeting = *world.guide_greeting;
    if (const Fish* greeted = swimming(greeting.key)) {
      aims.greeting = greeted->pos;
      aims.greeting_key = greeted->key;
    } else {
      aims.greeting = greeting.point;
    }
    // Half a sine wave: 0 at the start, 1 at 1.2 and 0 again at 2.4. The floor stops the following
    // negative half from turning the pull round.
    aims.greeting_bob = max_num(0.0f, steady_sin(pi * greeting.clock / 2.4f));
  }
  return aims;
}

void steer_school(const World& world, const StepPlan& plan, StepScratch& scratch) {
  // Filled by position, so the values must follow the order of the fields in `Shared`.
  Shared shared{world, plan, scratch.grid.sums, scratch.group_desires, scratch.show_desires, scratch.centroids,
                {}, {}, {}};
  shared.clear_zone = Zone{plan.centre, plan.clear_half, plan.clear_corner, plan.clear_band, plan.zone_strength};
  shared.figure_zone = figure_zone(world, plan);
  if (plan.guide.greeting_key) {
    // The key is looked up once here, so `steer_fish` need only compare an index.
    for (std::size_t i = 0; i < world.fish.size(); ++i) {
      if (world.fish[i].key == *plan.guide.greeting_key) {
        shared.greeting_fish = i;
        break;
      }
    }
  }
  scratch.steers.clear();
  for (std::size_t i = 0; i < world.fish.size(); ++i) scratch.steers.push_back(steer_fish(shared, i));
}

// The depth is the band less the signed distance to the rounded edge, so it equals `band` on the
// edge, is larger inside and falls to 0 a band's width outside. With half 100, corner 20 and band
// 60, a point 130 to the right of the centre has depth 60 - (50 - 20) = 30.
ZoneDepth zone_depth(const Zone& zone, Vec2 pos) {
  const Vec2 p = pos - zone.centre;
  const Vec2 q{std::fabs(p.x) - (zone.half.x - zone.corner), std::fabs(p.y) - (zone.half.y - zone.corner)};
  const Vec2 s = sign(p);
  float dist = 0.0f;
  Vec2 out;
  // At least one part is above zero here, so the length divided by below cannot be zero.
  if (q.x > 0.0f || q.y > 0.0f) {
    const Vec2 outside{max_num(q.x, 0.0f), max_num(q.y, 0.0f)};
    dist = norm(outside);
    out = {s.x * outside.x / dist, s.y * outside.y / dist};
  } else {
    dist = max_num(q.x, q.y);
    // Between the corners and inside, the way out is straight through the nearer side.
    out = q.x > q.y ? Vec2{s.x, 0.0f} : Vec2{0.0f, s.y};
  }
  return {out, zone.band - (dist - zone.corner)};
}

}  // namespace kelvane
