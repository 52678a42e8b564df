/*
 * Steps the chest and the can through their lives and checks the items they leave to be drawn.
 * Bait events create or change them in a PropsState, step_props moves them on with time, and
 * draw_props turns the state into rectangles. Some tests drive step_chest directly to pin exact
 * steps, while the others go through the whole state with the shipped art. Positions inside a
 * chest or can are partly in art pixels, so a 720 high tank at scale 4 has its floor at row 180.
 */
#include "visitors/props.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace kelvane {
namespace {

const Props& art() { return props_art(); }

std::vector<PropItem> of_kind(const std::vector<PropItem>& items, PropItemKind kind) {
  std::vector<PropItem> found;
  std::copy_if(items.begin(), items.end(), std::back_inserter(found), [&](const PropItem& i) { return i.kind == kind; });
  return found;
}

// With the flag true the can stands near the left edge, and with false near the right, as the
// restored session below shows.
constexpr PropsLayout tank{1280.0f, 720.0f, true};

// A chest stepped until it rests.
PropsState resting_chest() {
  // The 64 steps match the 64 that bring a chest to rest in the sinking test. No session is given,
  // so there is no can.
  PropsState state;
  props_on_bait_event(state, BaitEvent::ChestAppeared, std::nullopt, std::nullopt, tank, 0.5f, art());
  for (int i = 0; i < 64; ++i) step_props(state, 0.1f, tank.width, tank.height, std::nullopt, art());
  return state;
}

TEST(Props, TheScaleIsTheLargestThatFits) {
  // 22 + 14 pixels of chest and can, 24 of chest height.
  EXPECT_EQ(props_scale(250.0f, 192.0f, art()), 4);
  // One unit less in either direction drops the scale from 4 to 3. The height turns at 192, twice
  // the 24 * 4 that the chest measures at scale 4.
  EXPECT_EQ(props_scale(249.0f, 192.0f, art()), 3);
  EXPECT_EQ(props_scale(250.0f, 191.0f, art()), 3);
  EXPECT_EQ(props_scale(100.0f, 100.0f, art()), 1);
}

TEST(Props, TheChestLandsInItsBandClearOfTheCan) {
  for (float r : {0.0f, 0.3f, 0.999f}) {
    const float x = chest_floor_x(1280.0f, 720.0f, true, r, art());
    EXPECT_GE(x, 0.12f * 1280.0f);
    // The right limit is loosened by 4, one art pixel at this scale, because x is held to
    // multiples of 4.
    EXPECT_LE(x + 22 * 4, 0.55f * 1280.0f + 4);
    EXPECT_EQ(std::fmod(x, 4.0f), 0.0f);
    // The can's centre is at 28 + 18 = 46 and its far edge at 46 + 28 = 74; with the gap of 12 the
    // chest may not start before 86.
    EXPECT_GE(x, 14 * 4 / 2 + 18 + 14 * 4 / 2 + 12);
  }
  // Too narrow for the band: held at the low bound, the can's far edge and the gap (scale 2).
  EXPECT_EQ(props_scale(180.0f, 720.0f, art()), 2);
  // The chest is 44 wide here, so the band's right limit would be 0.55 * 180 - 44 = 55, short of
  // the low bound of 58. The bound wins, whatever the random value.
  EXPECT_EQ(chest_floor_x(180.0f, 720.0f, true, 0.7f, art()), 14 + 18 + 14 + 12);
}

TEST(Props, TheChestSinksLandsSquashedAndRests) {
  ChestBody chest;
  chest.column = 10;
  const std::int32_t floor = 180;
  for (std::uint32_t n = 0; n < 64; ++n) {
    ASSERT_TRUE(step_chest(chest, floor, art()));
    const auto drawn = of_kind(chest.items, PropItemKind::Chest);
    // For the first six steps a pixel shows on even steps in place of the chest; from step 6 on
    // there is one chest item per step.
    if (n < 6) {
      EXPECT_TRUE(drawn.empty()) << n;
      EXPECT_EQ(of_kind(chest.items, PropItemKind::Pixel).empty(), n % 2 == 1) << n;
    } else {
      ASSERT_EQ(drawn.size(), 1u) << n;
    }
    // Landing takes three steps: squashed at 56, standing with its top at floor - 24 at 57, then
    // one pixel higher at 58. The tick count starts again from 0 once the chest rests.
    if (n == 56) {
      EXPECT_EQ(drawn[0].look, static_cast<std::uint8_t>(ChestLook::Squash));
    } else if (n == 57) {
      EXPECT_EQ(drawn[0].y, floor - 24);
    } else if (n == 58) {
      EXPECT_EQ(drawn[0].y, floor - 25);
    }
  }
  EXPECT_EQ(chest.stage, ChestStage::Resting);
  EXPECT_EQ(chest.ticks, 0u);

  // Resting bubbles start at steps 0, 13, 19, 26 and 39 of every 40.
  std::vector<std::uint32_t> starts;
  for (std::uint32_t n = 0; n < 40; ++n) {
    const std::size_t before = chest.bubbles.size();
    step_chest(chest, floor, art());
    // A new bubble draws at once; count those of age 1 after the step.
    if (std::any_of(chest.bubbles.begin(), chest.bubbles.end(), [](const PropBubble& b) { return b.age == 1; }))
      starts.push_back(n);
    (void)before;
  }
  EXPECT_EQ(starts, (std::vector<std::uint32_t>{0, 13, 19, 26, 39}));
}

TEST(Props, TheOpeningEndsAfterStepSeventyFive) {
  ChestBody chest;
  chest.stage = ChestStage::Opening;
  // A step adds one to ticks, so the step just played is ticks - 1. Steps 0 to 75 return true, the
  // next returns false, and a further call stays false.
  std::uint32_t last = 0;
  while (step_chest(chest, 180, art())) last = chest.ticks - 1;
  EXPECT_EQ(last, 75u);
  EXPECT_FALSE(step_chest(chest, 180, art()));
}

TEST(Props, AChargedPressOpensFurtherAlong) {
  PropsState charged = resting_chest();
  // The charge is spent on a head start: 0.8 begins the opening at tick 2, remembered in
  // opening_start, and the items show the half-open look at once, before any step.
  charged.hover_charge = 0.8f;
  open_chest_props(charged, WormKind::Glow);
  ASSERT_TRUE(charged.chest);
  EXPECT_EQ(charged.chest->stage, ChestStage::Opening);
  EXPECT_EQ(charged.chest->ticks, 2u);
  EXPECT_EQ(charged.chest->opening_start, 2u);
  EXPECT_EQ(of_kind(charged.chest->items, PropItemKind::Chest)[0].look, static_cast<std::uint8_t>(ChestLook::Half));
  EXPECT_EQ(charged.hover_charge, 0.0f);

  PropsState plain = resting_chest();
  const auto look = of_kind(plain.chest->items, PropItemKind::Chest)[0].look;
  props_on_bait_event(plain, BaitEvent::ChestOpened, WormKind::Reef, std::nullopt, tank, 0.0f, art());
  EXPECT_EQ(plain.chest->ticks, 0u);
  EXPECT_EQ(plain.chest->found, WormKind::Reef);
  // Without a charge the opening begins at tick 0 and the resting look stays until the next step,
  // so the picture does not jump.
  EXPECT_EQ(of_kind(plain.chest->items, PropItemKind::Chest)[0].look, look);
  // The whole opening plays out and the chest is gone.
  for (int i = 0; i < 80; ++i) step_props(plain, 0.1f, tank.width, tank.height, std::nullopt, art());
  EXPECT_FALSE(plain.chest);
}

TEST(Props, TheCanComesAndGoesWithTheSession) {
  PropsState state;
  props_on_bait_event(state, BaitEvent::WormUsed, WormKind::Ocean, WormKind::Ocean, tank, 0.0f, art());
  ASSERT_TRUE(state.can);
  EXPECT_EQ(state.can->sink_ticks, 50u);
  EXPECT_EQ(state.can->kind, WormKind::Ocean);
  EXPECT_EQ(state.can->x, 14 * 4 / 2 + 18);
  for (int i = 0; i < 60; ++i) step_props(state, 0.1f, tank.width, tank.height, std::nullopt, art());
  EXPECT_EQ(state.can->row, 720 / 4 - 22);
  // The span is 14 * 4 = 56 wide. Half of that left of 46 would be 18, but the edge lies on the
  // grid of 4, giving 20 to 76.
  EXPECT_EQ(props_floor_spans(state, art()), (std::vector<FloorSpan>{{20.0f, 76.0f}}));
  // The can follows the session argument, not the event: no session removes it, and a session
  // given without an event brings it back.
  props_on_bait_event(state, BaitEvent::None, std::nullopt, std::nullopt, tank, 0.0f, art());
  EXPECT_FALSE(state.can);

  // A session restored at start-up shows its can already standing, on the side away from the cog.
  props_on_bait_event(state, BaitEvent::None, std::nullopt, WormKind::Plain, {1280.0f, 720.0f, false}, 0.0f, art());
  ASSERT_TRUE(state.can);
  EXPECT_EQ(state.can->sink_ticks, 0u);
  EXPECT_EQ(state.can->x, 1280.0f - 46.0f);
}

TEST(Props, ASinkingChestUnderThePointerHoldsStill) {
  PropsState state;
  props_on_bait_event(state, BaitEvent::ChestAppeared, std::nullopt, std::nullopt, tank, 0.5f, art());
  for (int i = 0; i < 40; ++i) step_props(state, 0.1f, tank.width, tank.height, std::nullopt, art());
  const auto rect = chest_rect(state, art());
  ASSERT_TRUE(rect);
  const std::uint32_t ticks = state.chest->ticks;
  // Four pixels in from the corner, so the pointer is over the chest. Even a long step of 0.5 then
  // adds no tick; with the pointer away the count goes on.
  const PropsPoint over{rect->x + 4.0f, rect->y + 4.0f};
  step_props(state, 0.5f, tank.width, tank.height, over, art());
  EXPECT_EQ(state.chest->ticks, ticks);
  step_props(state, 0.1f, tank.width, tank.height, PropsPoint{0.0f, 0.0f}, art());
  EXPECT_GT(state.chest->ticks, ticks);
}

TEST(Props, PuffsAndWeed) {
  const auto first = landing_puff(0, 22);
  ASSERT_EQ(first.size(), 12u);
  // The puff starts one pixel outside each side of the chest: 22 / 2 + 1 = 12.
  EXPECT_EQ(first[0], (PuffCell{-12, 0, 'x'}));
  EXPECT_EQ(first[1], (PuffCell{12, 0, 'x'}));
  EXPECT_TRUE(landing_puff(8, 22).empty());
  EXPECT_EQ(landing_puff(6, 22).size(), 4u);  // pairs 2, 4 and 6 have dropped out, and pair 1

  std::vector<PropItem> weed;
  seaweed_cells(0.0f, 9, 0, 0, weed);
  // Here colour holds a letter, not an RRGGBB number.
  const auto leaves = std::count_if(weed.begin(), weed.end(), [](const PropItem& i) { return i.colour == 'G'; });
  EXPECT_EQ(leaves, 5 + 2);  // stems of rows 2 to 6 and the leaves at j = 3 and 6
  EXPECT_EQ(weed.front().colour, U'O');
}

TEST(Props, DrawingGivesRectanglesInTheTank) {
  PropsState state = resting_chest();
  props_on_bait_event(state, BaitEvent::WormUsed, WormKind::Golden, WormKind::Golden, tank, 0.0f, art());
  for (int i = 0; i < 70; ++i) step_props(state, 0.1f, tank.width, tank.height, std::nullopt, art());
  std::vector<PlainRect> list;
  draw_props(state, list, art(), false);
  ASSERT_FALSE(list.empty());
  for (const PlainRect& r : list) {
    EXPECT_GE(r.x, 0.0f);
    EXPECT_LE(r.y + r.h, 720.0f);
  }
  const std::size_t unlit = list.size();
  // No step is taken between the two drawings, so the charge alone accounts for the extra
  // rectangles.
  state.hover_charge = 0.9f;
  list.clear();
  draw_props(state, list, art(), false);
  EXPECT_GT(list.size(), unlit);  // the beams, the mouth line and the bubbles
}

}  // namespace
}  // namespace kelvane
