/*
 * Turns group moods into steering for the fish. The moods advance first, then the fish that take
 * part are sorted into one list per group, and each list is reduced to a mean centre and a mean
 * heading for formation_steer. The pull lands in scratch.group_desires under the fish's index in
 * world.fish, so the two must stay in the same order. A group that is too small, too weak in mood
 * or without a common heading writes nothing.
 */
#include "school/formations.h"

#include "school/steering.h"

#include <cmath>
#include <vector>

#include "base/numeric.h"
#include "school/flock.h"
#include "school/world.h"

namespace kelvane {
namespace {

constexpr std::size_t fewest_to_form = 5;

// A group's centre is moved out of the clear zone, so its formation does not form inside it.
Vec2 out_of_clear_zone(const StepPlan& plan, Vec2 centre) {
  const ZoneDepth at = zone_depth(Zone{plan.centre, plan.clear_half, plan.clear_corner, plan.clear_band, 0.0f}, centre);
  const Vec2 out = at.out;
  const float depth = at.depth;
  return depth > 0.0f ? centre + out * depth : centre;
}

}  // namespace

void form_groups(World& world, const StepPlan& plan, StepScratch& scratch) {
  // Moods advance even for groups that form nothing below, so the draws taken from rng_shows do
  // not depend on who takes part.
  for (GroupMove& move : world.group_moves) step_group_mood(move, world.time, plan.dt, world.rng_shows);
  const float shows = max_num(plan.murmuration_envelope, plan.arrangement_envelope);

  std::vector<std::vector<FormationMember>> members(world.group_moves.size());
  for (std::size_t i = 0; i < world.fish.size(); ++i) {
    const Fish& fish = world.fish[i];
    if (fish.group < members.size() && takes_part_in_shows(world, fish)) members[fish.group].push_back({i, fish.pos});
  }

  std::vector<FormationSteer> steers;
  const float short_side = min_num(world.width, world.height);
  for (std::size_t g = 0; g < world.group_moves.size(); ++g) {
    const GroupMove& move = world.group_moves[g];
    // Shows push formations aside: with an envelope of 0.75 and a mood level of 0.8 the weight is
    // 0.25 x 0.8 = 0.2.
    const float weight = (1.0f - shows) * move.level;
    if (weight < 0.01f || members[g].size() < fewest_to_form) continue;
    Vec2 centre;
    Vec2 heading;
    for (const FormationMember& m : members[g]) {
      centre += m.pos;
      heading += fish_heading_dir(scratch, m.index, world.fish[m.index].heading);
    }
    centre = centre / static_cast<float>(members[g].size());
    if (plan.zone_strength > 0.0f) centre = out_of_clear_zone(plan, centre);
    heading = heading / static_cast<float>(members[g].size());
    const float length = norm(heading);
    // Opposed headings cancel out in the mean, and dividing by a length near zero would give a
    // meaningless direction.
    if (length < 0.001f) continue;
    heading = heading / length;

    const auto kind = static_cast<FormationKind>(move.kind);
    formation_steer(kind, move.param, members[g], centre, heading, short_side, steers);
    for (const FormationSteer& s : steers) {
      if (s.index >= scratch.group_desires.size()) continue;
      Desire& d = scratch.group_desires[s.index];
      d.direction = s.steer;
      d.weight = weight;
      // A mill leaves alignment and spacing untouched; for the others alignment is the cosine
      // between pull and swimming direction if both have unit length.
      if (kind != FormationKind::Mill) {
        const Vec2 along = fish_heading_dir(scratch, s.index, world.fish[s.index].heading);
        d.alignment = clamp_num(s.steer.x * along.x + s.steer.y * along.y, -1.0f, 1.0f);
        d.spacing = weight;
      }
    }
  }
}

}  // namespace kelvane
