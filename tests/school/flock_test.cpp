/*
 * Tests the steering that arranges fish into shapes: placing a list of points on a flat u/v sheet,
 * steering members into a line, wedge or mill, and applying those shapes to a whole world. The
 * pure functions are checked first with hand-worked numbers. The steer helper runs formation_steer
 * about a centre at the origin with heading (1, 0), so x means forward and y means sideways
 * throughout. The world tests build a group whose mood is already on, run form_groups once and
 * read the desires it leaves in the scratch, which must be sized to the fish list beforehand.
 */
#include "school/flock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "fish_maker.h"
#include "school/formations.h"
#include "school/step_plan.h"
#include "school/world.h"

namespace kelvane {
namespace {

TEST(MurmurationSheet, EqualXStillSpreadsUInListOrder) {
  const std::vector<Vec2> at{{5, 40}, {5, 10}, {5, 30}, {5, 20}, {5, 0}};
  const std::vector<float> still(at.size(), 0.0f);
  const auto places = murmuration_sheet(at, still);
  // Each place is a rank stretched over -1 to 1. With five points, y = 10 is rank 1 of 0 to 4, so
  // v = 2 * 1 / 4 - 1 = -0.5. The x values all tie, so u simply follows the list.
  const float u[] = {-1.0f, -0.5f, 0.0f, 0.5f, 1.0f};
  const float v[] = {1.0f, -0.5f, 0.5f, 0.0f, -1.0f};
  for (std::size_t k = 0; k < at.size(); ++k) {
    EXPECT_FLOAT_EQ(places[k].u, u[k]) << k;
    EXPECT_FLOAT_EQ(places[k].v, v[k]) << k;
  }
}

TEST(MurmurationSheet, JitterShiftsAlongUAndBackAlongVWithinTheSheet) {
  const std::vector<Vec2> at{{0, 0}, {10, 10}};
  const std::vector<float> jitter{1.0f, -1.0f};
  const auto places = murmuration_sheet(at, jitter);
  // A jitter of 1 moves u by 0.08: -1 + 0.08 = -0.92. The same jitter takes 0.08 off v, which
  // would give -1.08 without the clamp.
  EXPECT_FLOAT_EQ(places[0].u, -0.92f);
  EXPECT_FLOAT_EQ(places[0].v, -1.0f);  // held to the sheet
  EXPECT_FLOAT_EQ(places[1].u, 0.92f);
  EXPECT_FLOAT_EQ(places[1].v, 1.0f);
}

TEST(RankPositions, OnePointRanksZero) {
  const std::vector<Vec2> one{{3, 4}};
  EXPECT_EQ(rank_positions(one, SheetAxis::Y), std::vector<float>{0.0f});
}

std::vector<FormationSteer> steer(FormationKind kind, const std::vector<FormationMember>& members, float spin = 1.0f) {
  // The output starts with a stale entry for fish 99, so a formation_steer that appended instead
  // of replacing would fail the size and order checks.
  std::vector<FormationSteer> out{{99, {9, 9}}};
  formation_steer(kind, spin, members, {0, 0}, {1, 0}, 600.0f, out);
  return out;
}

TEST(FormationSteer, WedgeOfTwoHasALeaderAndOneFishInArmTwo) {
  // d = 34: the apex lies 17 ahead of the centre, the follower 0.8 d back and 0.6 d to (-hy, hx).
  const auto out = steer(FormationKind::Wedge, {{7, {-10, 0}}, {3, {10, 0}}});
  // The leader goes from x = 10 to the apex at 17, a steer of 7 / 34. The follower's place is 17 -
  // 27.2 = -10.2 along and 20.4 to the side, so from (-10, 0) it steers by (-0.2, 20.4) / 34.
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[0].index, 3u);
  EXPECT_NEAR(out[0].steer.x, 7.0f / 34.0f, 1e-5f);
  EXPECT_NEAR(out[0].steer.y, 0.0f, 1e-6f);
  EXPECT_EQ(out[1].index, 7u);
  EXPECT_NEAR(out[1].steer.x, -0.2f / 34.0f, 1e-5f);
  EXPECT_NEAR(out[1].steer.y, 20.4f / 34.0f, 1e-5f);
}

// A line runs from the largest projection on the heading down, a wedge's arms split by the side
// offset; equal keys fall back to the front order and then to the smaller fish index, negative
// projections included.
TEST(FormationSteer, OrdersGoByFrontThenSideThenIndex) {
  struct Case {
    FormationKind kind;
    std::vector<FormationMember> members;
    std::vector<std::uint64_t> order;
  };
  // In the wedge, fish 5 is furthest forward and leads. The other six split three and three by
  // side offset: 2, 1 and 3 at y = -2, then 6, 7 and 4 at y = 3 and 5. Each arm is then listed
  // from front to back, with 1 before 3 because only the index separates them.
  const Case cases[] = {
      {FormationKind::Line,
       {{9, {5, 1}}, {11, {-1000, 0}}, {2, {5, -1}}, {10, {-3, 0.5f}}, {4, {7, 0}}, {6, {-3, 0}}},
       {4, 2, 9, 6, 10, 11}},
      {FormationKind::Wedge,
       {{4, {-1, 5}}, {3, {0, -2}}, {7, {0, 3}}, {5, {10, 0}}, {1, {0, -2}}, {6, {2, 3}}, {2, {4, -2}}},
       {5, 2, 1, 3, 6, 7, 4}},
  };
  for (const Case& c : cases) {
    std::vector<std::uint64_t> order;
    for (const FormationSteer& s : steer(c.kind, c.members)) order.push_back(s.index);
    EXPECT_EQ(order, c.order) << static_cast<int>(c.kind);
  }
}

TEST(FormationSteer, LineSpacingFollowsTheSchoolSizeWithinItsLimits) {
  struct Case {
    std::size_t members;
    float spacing;
  };
  for (const Case c : {Case{120, 16.0f}, Case{10, 34.0f}}) {
    // Every member already on its place in the file: no steer at all.
    std::vector<FormationMember> members;
    // The line is centred on the origin, so the first of 10 members stands 4.5 * 34 = 153 ahead
    // and the last 153 behind.
    const float lead = (static_cast<float>(c.members) - 1.0f) / 2.0f * c.spacing;
    for (std::size_t k = 0; k < c.members; ++k) {
      members.push_back({k, {lead - static_cast<float>(k) * c.spacing, 0.0f}});
    }
    for (const FormationSteer& s : steer(FormationKind::Line, members)) {
      EXPECT_LT(norm(s.steer), 1e-3f) << c.members << " member " << s.index;
    }
  }
}

TEST(FormationSteer, MillOnItsCircleOnlySpinsAndAtTheMiddlePushesPastLengthOne) {
  // Two members: R = sqrt(2) * 34 * 0.45.
  const float r = std::sqrt(2.0f) * 34.0f * 0.45f;
  const auto out = steer(FormationKind::Mill, {{0, {r, 0}}, {1, {0.5f, 0}}}, -1.0f);
  EXPECT_NEAR(out[0].steer.x, 0.0f, 1e-5f);
  // The spin alone has length 2.5 / 1.6 = 1.5625, so a steer is not limited to unit length; the
  // negative spin turns it towards -y at this point of the circle.
  EXPECT_NEAR(out[0].steer.y, -2.5f / 1.6f, 1e-5f);
  EXPECT_GT(norm(out[1].steer), 1.0f);
}

// A world whose one group is fully formed (its mood on, the next switch far off).
World formed_group(std::size_t fish) {
  World w = new_world(1000.0f, 600.0f, 3);
  w.groups = {"g"};
  GroupMove move;
  move.on = true;
  move.level = 1.0f;
  move.next = 1e9;
  move.kind = 0;
  w.group_moves = {move};
  for (std::size_t i = 0; i < fish; ++i) test::add_fish(w, "g/" + std::to_string(i), 34, {100.0f + 30.0f * i, 100.0f});
  return w;
}

float formed_weight(World& w, float murmuration_envelope) {
  StepPlan plan;
  plan.dt = 0.05f;
  plan.murmuration_envelope = murmuration_envelope;
  StepScratch scratch;
  scratch.group_desires.assign(w.fish.size(), Desire{});
  form_groups(w, plan, scratch);
  // Starting from zero means a result of 0 says that no fish got a positive weight, which is how
  // the caller tells "did not form".
  float most = 0.0f;
  for (const Desire& d : scratch.group_desires) most = std::fmax(most, d.weight);
  return most;
}

TEST(FormGroups, FourNeverFormFiveDoButNotInAMurmurationsMiddle) {
  struct Case {
    std::size_t fish;
    float envelope;
    bool forms;
  };
  for (const Case c : {Case{4, 0.0f, false}, Case{5, 0.0f, true}, Case{5, 1.0f, false}, Case{5, 0.5f, true}}) {
    World w = formed_group(c.fish);
    const float weight = formed_weight(w, c.envelope);
    EXPECT_EQ(weight > 0.0f, c.forms) << c.fish << " fish, envelope " << c.envelope;
  }
}

TEST(FormGroups, MillMembersGetNoSpacingRelief) {
  World w = formed_group(6);
  w.group_moves[0].kind = 1;
  w.group_moves[0].param = 1.0f;
  StepPlan plan;
  plan.dt = 0.05f;
  StepScratch scratch;
  scratch.group_desires.assign(w.fish.size(), Desire{});
  form_groups(w, plan, scratch);
  for (const Desire& d : scratch.group_desires) {
    // The positive weight proves that the mill did form, so the two zeros below are not just the
    // untouched defaults of a skipped group.
    EXPECT_GT(d.weight, 0.0f);
    EXPECT_EQ(d.spacing, 0.0f);
    EXPECT_EQ(d.alignment, 0.0f);
  }
}

}  // namespace
}  // namespace kelvane
