#include "school/walkers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "fish_maker.h"
#include "school/fish_scale.h"
#include "school/step.h"
#include "species/species_tables.h"
#include "tuning/fake_tuning_host.h"
#include "tuning/live_tune.h"

namespace kelvane {
namespace {

using test::add_fish;

// A walker 30 points long keeps 38 points from the walls and from anything on the floor.
TEST(WalkerEntry, ComesInThroughAWallWithRoom) {
  const struct {
    std::vector<FloorSpan> spans;
    WallSide asked;
    float width;
    std::optional<WallSide> side;
  } cases[] = {
      {{}, WallSide::Left, 800.0f, WallSide::Left},
      {{}, WallSide::Right, 800.0f, WallSide::Right},
      {{}, WallSide::Left, 120.0f, std::nullopt},  // 120 - 2 x 38 is less than 60
      {{}, WallSide::Right, 120.0f, std::nullopt},
      {{{0.0f, 100.0f}}, WallSide::Left, 800.0f, WallSide::Right},     // the left wall is taken
      {{{80.0f, 120.0f}}, WallSide::Left, 800.0f, WallSide::Right},    // too little floor before it
      {{{200.0f, 300.0f}}, WallSide::Left, 800.0f, WallSide::Left},
      {{{0.0f, 50.0f}, {700.0f, 800.0f}}, WallSide::Right, 800.0f, std::nullopt},
  };
  for (const auto& c : cases) {
    const std::optional<WalkerEntry> entry = find_walker_entry(c.spans, c.asked, 30.0f, c.width);
    ASSERT_EQ(entry.has_value(), c.side.has_value()) << c.width << " " << c.spans.size();
    if (!entry) continue;
    EXPECT_EQ(entry->side, *c.side);
    EXPECT_EQ(entry->x, *c.side == WallSide::Left ? -38.0f : c.width + 38.0f);
  }
}

TEST(FloorStep, TurnsBackAtTheEndsOfItsStretch) {
  const struct {
    float x, direction;
    bool flip;
    float turned;
  } cases[] = {
      {50.0f, -1.0f, false, -1.0f}, {38.0f, -1.0f, false, 1.0f}, {30.0f, -1.0f, false, 1.0f},
      {50.0f, 1.0f, false, 1.0f},   {762.0f, 1.0f, false, -1.0f}, {770.0f, 1.0f, false, -1.0f},
      {400.0f, 1.0f, true, -1.0f},  {400.0f, -1.0f, true, 1.0f},  {762.0f, -1.0f, true, -1.0f},
  };
  for (const auto& c : cases) {
    const FloorStep step = floor_step({}, c.x, c.direction, 30.0f, 800.0f, false, c.flip);
    EXPECT_EQ(step.x, c.x);
    EXPECT_EQ(step.direction, c.turned) << c.x << " " << c.direction;
    EXPECT_TRUE(step.changed);
  }
}

// A walker on taken floor goes to the nearest free place: 262 and 438 are as near as each other
// to 350, and the candidate met first wins.
TEST(FloorStep, OffTakenFloorToTheNearestFreePlace) {
  const std::vector<FloorSpan> spans{{300.0f, 400.0f}};
  const std::optional<FreeStretch> near = free_stretch_near(spans, 30.0f, 800.0f, 350.0f);
  ASSERT_TRUE(near);
  EXPECT_EQ(near->position, 262.0f);
  EXPECT_EQ(near->left, 38.0f);
  EXPECT_EQ(near->right, 262.0f);
  EXPECT_TRUE(near->open_left);
  EXPECT_FALSE(near->open_right);

  const FloorStep step = floor_step(spans, 350.0f, 1.0f, 30.0f, 800.0f, false, false);
  EXPECT_EQ(step.x, 262.0f);
  EXPECT_EQ(step.direction, -1.0f);
  EXPECT_EQ(free_stretch_near(spans, 30.0f, 800.0f, 420.0f)->position, 438.0f);
  EXPECT_FALSE(free_stretch_near({{{0.0f, 800.0f}}}, 30.0f, 800.0f, 400.0f));
}

TEST(FloorStep, LeavingWalksToAnOpenWall) {
  const struct {
    std::vector<FloorSpan> spans;
    float x;
    float direction;
    bool changed;
  } cases[] = {
      {{}, 300.0f, -1.0f, true},
      {{}, 500.0f, 1.0f, true},
      {{{600.0f, 700.0f}}, 500.0f, -1.0f, true},          // only the left wall is open
      {{{100.0f, 200.0f}}, 300.0f, 1.0f, true},           // only the right
      {{{0.0f, 100.0f}, {600.0f, 800.0f}}, 350.0f, 1.0f, false},  // boxed in: stands still
      {{}, -20.0f, -1.0f, true},                          // on its way out past the wall
  };
  for (const auto& c : cases) {
    const FloorStep step = floor_step(c.spans, c.x, 1.0f, 30.0f, 800.0f, true, false);
    EXPECT_EQ(step.x, c.x);
    EXPECT_EQ(step.direction, c.direction) << c.x;
    EXPECT_EQ(step.changed, c.changed) << c.x;
  }
  // Not leaving, with less than twice its length of floor it has no room to walk.
  EXPECT_FALSE(floor_step({{{0.0f, 100.0f}, {220.0f, 800.0f}}}, 160.0f, 1.0f, 30.0f, 800.0f, false, false).changed);
}

TEST(FloorOffsets, OnlyTheWalkerStandsOnItsBody) {
  const auto& offsets = floor_offset_table();
  for (std::size_t i = 0; i < species_count; ++i) {
    if (i == floor_walker_species) {
      EXPECT_GT(offsets[i], 0.0f);
      EXPECT_LE(offsets[i], 24.0f);
    } else {
      EXPECT_EQ(offsets[i], 0.0f) << i;
    }
  }
  World w = new_world(400.0f, 300.0f, 1);
  add_fish(w, "koi/1", 34, {100.0f, 100.0f});
  const Fish& lobster = add_fish(w, "floor/lobster", floor_walker_species, {200.0f, 100.0f});
  std::vector<FloorLine> lines;
  walker_lines(w, lines);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].y, 300.0f);
  EXPECT_EQ(lines[0].length, 0.0f);
  const float scale = fish_display_scale(w, lobster);
  EXPECT_EQ(lines[1].y, 300.0f - offsets[floor_walker_species] * scale);
  EXPECT_EQ(lines[1].length, scale * species_length(floor_walker_species));
}

class Walker : public testing::Test {
 protected:
  testing_support::FakeTuningHost host;
  LiveTune tuning{host, LiveTuneSetup{}};
};

// Dropped in mid-water, the lobster falls onto the floor and from then on walks the floor line,
// turning back at both ends of its stretch and keeping clear of what lies on the floor.
TEST_F(Walker, StaysOnTheFloorLineAndTurnsAtTheEnds) {
  World w = new_world(400.0f, 300.0f, 5);
  w.floor_spans = {{180.0f, 220.0f}};
  add_fish(w, "floor/lobster", floor_walker_species, {60.0f, 100.0f});
  const FloorLine line = walker_floor(w, w.fish[0]);
  const float m = line.length + 8.0f;
  const float dt = 1.0f / 60.0f;
  bool landed = false;
  float lowest = 1e9f, highest = -1e9f;
  int turns = 0;
  float direction = std::cos(w.fish[0].heading);
  for (int i = 0; i < 60 * 120; ++i) {
    const float y = w.fish[0].pos.y;
    step_simulation(w, dt, tuning);
    const Fish& f = w.fish[0];
    if (!landed) {
      EXPECT_LE(f.pos.y - y, 150.0f * dt + 1e-3f);  // falls at 150 points a second
      landed = f.pos.y == line.y;
      continue;
    }
    ASSERT_EQ(f.pos.y, line.y);
    ASSERT_TRUE(f.heading == 0.0f || f.heading == std::numbers::pi_v<float>);
    // It stays on its own side of the span, within one step of its stretch.
    const float slack = f.speed * dt + 1e-3f;
    ASSERT_GE(f.pos.x, m - slack);
    ASSERT_LE(f.pos.x, 180.0f - m + slack);
    lowest = std::min(lowest, f.pos.x);
    highest = std::max(highest, f.pos.x);
    if (std::cos(f.heading) != direction) ++turns;
    direction = std::cos(f.heading);
  }
  EXPECT_TRUE(landed);
  EXPECT_LT(lowest, m + 1.0f);
  EXPECT_GT(highest, 180.0f - m - 1.0f);
  EXPECT_GE(turns, 4);
  EXPECT_EQ(w.fish[0].presence, 1.0f);
}

// Leaving, it walks out through the nearer open wall at 1.7 times its pace and fades in 1.8 s.
TEST_F(Walker, LeavesThroughAWall) {
  World w = new_world(400.0f, 300.0f, 5);
  Fish& lobster = add_fish(w, "floor/lobster", floor_walker_species, {120.0f, 300.0f});
  lobster.pos.y = walker_floor(w, lobster).y;
  lobster.leaving = true;
  step_simulation(w, 0.1f, tuning);
  ASSERT_EQ(w.fish.size(), 1u);
  EXPECT_EQ(w.fish[0].heading, std::numbers::pi_v<float>);
  EXPECT_FLOAT_EQ(w.fish[0].speed, w.fish[0].size * 95.0f * 0.3f * 1.7f);
  EXPECT_FLOAT_EQ(w.fish[0].presence, 1.0f - 0.1f / 1.8f);
  for (int i = 0; i < 30 && !w.fish.empty(); ++i) step_simulation(w, 0.1f, tuning);
  EXPECT_TRUE(w.fish.empty());
}

}  // namespace
}  // namespace kelvane
