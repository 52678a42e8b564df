/*
 * Draws the catch overlay into a recorded frame and checks the rectangles that come out: the pips
 * round a fish, the crosshair, the arrowhead, the shards and the explosion ring. Most tests build
 * a world with one fish or none, a catch record in the wanted phase and a tune with fixed sizes,
 * and `draw` turns the three into a list of glass rectangles. Pip growth and pip colours are
 * checked by calling their functions directly. Nothing runs a clock: a test sets the record's
 * times by hand and draws again.
 */
#include "menu/cards/catch_overlay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "ui/canvas_fixture.h"
#include "school/pick.h"
#include "school/world.h"
#include "tuning/tune.h"

namespace kelvane {
namespace {

using test::canvas_on;
using test::commands_of;

// Shared by the fish and the catch record, so that the record names the fish in the world. The hex
// escape ends at the `w` because that is no hex digit; a key going on with a letter from a to f
// would be swallowed into it.
const std::string visitor_key = "\x1Fwild/kingfish-1";

World one_visitor() {
  World world = new_world(800.0f, 600.0f, 1);
  Fish fish;
  fish.key = visitor_key;
  fish.pos = {400.0f, 300.0f};
  fish.drawn = fish.pos;
  fish.presence = 1.0f;
  world.fish.push_back(fish);
  return world;
}

// Pins the values the expected numbers rest on, whatever the shipped tune holds. Four bubbles put
// the pips a quarter of frost apart, and shards and rattles are off so that they add no rectangles
// to the counts; the shard test turns its own back on.
Tune overlay_tune() {
  Tune tune = shipped_tune();
  tune.effects.bubbles = 4;
  tune.ring_size = 60.0f;
  tune.zone = 40.0f;
  tune.effects.shards = 0;
  tune.effects.rattles = 0;
  tune.effects.flash_for = 0.3f;
  return tune;
}

// The phase keeps its default; tests that need a flash or a dart set it afterwards.
Catch chase(float frost) {
  Catch c;
  c.key = visitor_key;
  c.frost = frost;
  return c;
}

// Every call records into a new frame, so one test can draw several times and compare the results.
// Only the ring style and the fish outline are taken from `look`; the rest stays as the fixture's
// canvas has it.
std::vector<cmd::GlassRect> draw(const World& world, const Catch& record, const Tune& tune, LookState look = {}) {
  PanelFrame frame;
  Canvas canvas = canvas_on(frame);
  canvas.look.ring_style = look.ring_style;
  canvas.look.fish_outline = look.fish_outline;
  draw_catch_overlay(canvas, world, record, tune);
  return commands_of<cmd::GlassRect>(frame);
}

// The match is exact, with no tolerance, so callers must pass the corner just as it is drawn.
bool has_square(const std::vector<cmd::GlassRect>& rects, float left, float top) {
  return std::ranges::any_of(rects, [&](const cmd::GlassRect& r) { return r.rect == PanelRect{left, top, 2.0f, 2.0f}; });
}

// Pip i starts at i/4 and is whole a quarter later: pip 2 is absent at 0.5, showing at 0.51, whole
// at 0.75 and still whole at 1. Quarters are exact in binary, which lets the ends be compared for
// equality.
TEST(CatchOverlay, FourPipsFillOneAQuarterApart) {
  for (std::uint64_t i = 0; i < 4; ++i) {
    const float from = 0.25f * float(i);
    EXPECT_EQ(pip_appearance(from, i, 4), 0.0f) << i;
    EXPECT_GT(pip_appearance(from + 0.01f, i, 4), 0.0f) << i;
    EXPECT_EQ(pip_appearance(from + 0.25f, i, 4), 1.0f) << i;
    EXPECT_EQ(pip_appearance(1.0f, i, 4), 1.0f) << i;
  }
}

TEST(CatchOverlay, FourPipsStandAtTheTopRightBottomAndLeft) {
  const World world = one_visitor();
  // The ring's centre is asked of the picking code, not taken as the fish's position, so the
  // expected edges follow any offset between the two.
  const Vec2 c = fish_pick_offsets(world, world.fish[0], 0.0f, 0.0f);
  const std::vector<cmd::GlassRect> rects = draw(world, chase(1.0f), overlay_tune());
  ASSERT_FALSE(rects.empty());
  // The bounds start far outside the canvas so that the first rectangle replaces them all.
  float left = 1e9f, right = -1e9f, top = 1e9f, bottom = -1e9f;
  for (const cmd::GlassRect& r : rects) {
    left = std::min(left, r.rect.x);
    right = std::max(right, r.rect.x + r.rect.w);
    top = std::min(top, r.rect.y);
    bottom = std::max(bottom, r.rect.y + r.rect.h);
  }
  // Whole pips are the 5-cell mask with its outline: 14 points across, centred 60 out.
  EXPECT_NEAR(left, c.x - 67.0f, 1.0f);
  // 60 points to the pip's centre plus half of its 14 points makes 67.
  EXPECT_NEAR(right, c.x + 67.0f, 1.0f);
  EXPECT_NEAR(top, c.y - 67.0f, 1.0f);
  EXPECT_NEAR(bottom, c.y + 67.0f, 1.0f);
}

// A legend's second phase opens with its explosion: the sparkle ring spreads round the point it
// bolted from, out to the fight's `burst`, while the burst shows.
TEST(CatchOverlay, TheSecondPhasesExplosionDrawsTheSparkleRing) {
  World empty = new_world(800.0f, 600.0f, 1);  // no fish: only the explosion is drawn
  Catch bolted = chase(0.0f);
  bolted.fight.phases_on = true;
  bolted.fight.burst = 80.0f;
  bolted.fight.burst_for = 1.0f;
  bolted.burst_at = {200.0f, 200.0f};
  bolted.burst_time = 0.5f;
  const Tune tune = overlay_tune();
  EXPECT_TRUE(draw(empty, bolted, tune).empty());  // the burst is not showing
  bolted.burst_on = true;
  const std::vector<cmd::GlassRect> rects = draw(empty, bolted, tune);
  ASSERT_FALSE(rects.empty());
  // The reach is the greatest distance from the bolt point to a rectangle's centre.
  float reach = 0.0f;
  for (const cmd::GlassRect& r : rects)
    reach = std::max(reach, std::hypot(r.rect.x + r.rect.w / 2.0f - 200.0f, r.rect.y + r.rect.h / 2.0f - 200.0f));
  // Half way through, the outer ring's bubbles are centred 80 × (1 − 0.5³) = 70 points out; each
  // is a sprite some 8 points across.
  EXPECT_NEAR(reach, 70.0f, 8.0f);
  // The burst flag is still set here, so this shows that the ring needs both it and a fight with
  // phases.
  bolted.fight.phases_on = false;
  EXPECT_TRUE(draw(empty, bolted, tune).empty());
}

TEST(CatchOverlay, ShardsFlyOnlyWhenThereAreShards) {
  World empty = new_world(800.0f, 600.0f, 1);  // no fish: only the shards are drawn
  Catch broken = chase(0.0f);
  broken.phase.code = PhaseCode::Dart;
  broken.dart_time = 0.1f;
  broken.dart_aim.position = {200.0f, 200.0f};
  Tune tune = overlay_tune();
  tune.effects.shards_for = 0.5f;
  EXPECT_TRUE(draw(empty, broken, tune).empty());
  tune.effects.shards = 8;
  EXPECT_EQ(draw(empty, broken, tune).size(), 8u);
  // The end is exclusive: at a dart time equal to `shards_for` nothing is drawn.
  broken.dart_time = 0.5f;  // the burst is over
  EXPECT_TRUE(draw(empty, broken, tune).empty());
  broken.dart_time = 0.1f;
  broken.phase.code = PhaseCode::Chase;  // shards fly only from a broken ring
  EXPECT_TRUE(draw(empty, broken, tune).empty());
}

TEST(CatchOverlay, TheCrosshairsInnerArmsComeAboveFrost085) {
  const World world = one_visitor();
  const Vec2 c = fish_pick_offsets(world, world.fish[0], 0.0f, 0.0f);
  // The squares stand on whole points round the rounded centre, and `has_square` compares exactly.
  // A square centred n points out has its left edge at x + n − 1, hence x + 3 for 4 out and x + 1
  // for 2 out.
  const float x = std::round(c.x);
  const float y = std::round(c.y);
  const struct {
    float frost;
    bool inner;
  } cases[] = {{0.5f, false}, {0.85f, false}, {0.86f, true}, {1.0f, true}};
  // The threshold itself is excluded: 0.85 has no inner arms, 0.86 has them. The centre and the
  // outer arm are there in every case.
  for (const auto& [frost, inner] : cases) {
    const std::vector<cmd::GlassRect> rects = draw(world, chase(frost), overlay_tune());
    EXPECT_TRUE(has_square(rects, x - 1.0f, y - 1.0f)) << frost;
    EXPECT_TRUE(has_square(rects, x + 3.0f, y - 1.0f)) << frost;  // 4 out
    EXPECT_EQ(has_square(rects, x + 1.0f, y - 1.0f), inner) << frost;  // 2 out
  }
  Catch tell = chase(0.9f);  // none during the tell
  tell.phase.code = PhaseCode::Flash;
  EXPECT_FALSE(has_square(draw(world, tell, overlay_tune()), x - 1.0f, y - 1.0f));
}

TEST(CatchOverlay, TheArrowheadShowsBetweenTheInnerZoneAndTheRing) {
  World world = one_visitor();
  const Vec2 c = fish_pick_offsets(world, world.fish[0], 0.0f, 0.0f);
  // The alpha rises from 0 at 16 points (0.4 of the zone) to 0.45 at 32 (0.8 of it), so 24, half
  // way, gives 0.225. It then holds up to and including the ring's 60.
  const Tune tune = overlay_tune();  // zone 40, ring 60
  const struct {
    float distance;
    float alpha;  // 0: no arrowhead
  } cases[] = {{10.0f, 0.0f}, {16.0f, 0.0f}, {24.0f, 0.225f}, {32.0f, 0.45f}, {60.0f, 0.45f}, {61.0f, 0.0f}};
  for (const auto& [distance, alpha] : cases) {
    world.pointer = Vec2{c.x + distance, c.y};
    // At frost 0 there are no pips and no crosshair, so every rectangle drawn belongs to the
    // arrowhead.
    const std::vector<cmd::GlassRect> rects = draw(world, chase(0.0f), tune);
    if (alpha == 0.0f) {
      EXPECT_TRUE(rects.empty()) << distance;
      continue;
    }
    ASSERT_EQ(rects.size(), 3u) << distance;
    // The first square is centred 12 points from the fish towards the pointer, whatever the
    // pointer's distance.
    EXPECT_EQ(rects[0].rect, (PanelRect{c.x + 11.0f, c.y - 1.0f, 2.0f, 2.0f}));
    EXPECT_NEAR(rects[0].fill[3], alpha, 1e-4f) << distance;
  }
}

TEST(CatchOverlay, ThePipColourFollowsTheRingStyleTheOutlineAndTheFrost) {
  LookState clear;
  clear.ring_style = RingStyle::Clear;
  EXPECT_EQ(pip_palette(clear, 0.0f, false).rim, 0xF2FBFAu);
  EXPECT_EQ(pip_palette(clear, 1.0f, false).rim, 0xC4F7B0u);
  EXPECT_EQ(pip_palette(clear, 0.5f, true).rim, 0xFFFFFFu);  // the highlight while flashing
  EXPECT_NE(pip_palette(clear, 0.0f, false).outline,
            pip_palette(LookState{.ring_style = RingStyle::Dark}, 0.0f, false).outline);
  // With the dark outline the rim is a fixed colour and the frost shows in the body instead, from
  // 0.12 alpha at none to opaque at full.
  LookState dark_outline = clear;
  dark_outline.fish_outline = FishOutline::Dark;
  EXPECT_EQ(pip_palette(dark_outline, 0.0f, false).rim, 0x06141Bu);
  EXPECT_FLOAT_EQ(pip_palette(dark_outline, 0.0f, false).body_alpha, 0.12f);
  EXPECT_FLOAT_EQ(pip_palette(dark_outline, 1.0f, false).body_alpha, 1.0f);
  dark_outline.fish_outline = FishOutline::Halo;
  EXPECT_EQ(pip_palette(dark_outline, 0.0f, true).rim, 0xF4FBFAu);
  EXPECT_FLOAT_EQ(pip_palette(dark_outline, 0.0f, true).body_alpha, 1.0f);
}

TEST(CatchOverlay, ABrokenRingPopsItsLitPips) {
  World world = one_visitor();
  Catch broken = chase(0.0f);
  broken.phase.code = PhaseCode::Dart;
  // Pip 1 starts at 0.25, so at 0.3 it is only partly grown but still counts as lit; pips 2 and 3
  // have not begun.
  broken.frost_at_dart = 0.3f;  // pips 0 and 1 were lit
  broken.dart_aim.position = {300.0f, 300.0f};
  broken.dart_time = 0.15f;  // both burst into droplets, the last lit first
  const std::vector<cmd::GlassRect> rects = draw(world, broken, overlay_tune());
  // More rectangles than the ring has pips means that the lit ones have split into droplets.
  EXPECT_GT(rects.size(), 4u);
  broken.dart_time = 0.5f;  // all burst
  EXPECT_TRUE(draw(world, broken, overlay_tune()).empty());
}

}  // namespace
}  // namespace kelvane
