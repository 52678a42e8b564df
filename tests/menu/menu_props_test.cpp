#include "menu/menu_props.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace kelvane {
namespace {

TEST(MenuProps, TheCogTakesSixtyFourPointsOfFloorInABottomCorner) {
  struct Case {
    MenuCorner corner;
    std::vector<FloorSpan> spans;
  };
  const std::vector<FloorSpan> props{{100.0f, 140.0f}};
  for (const Case& c : {Case{MenuCorner::BottomRight, {{100.0f, 140.0f}, {736.0f, 800.0f}}},
                        Case{MenuCorner::BottomLeft, {{100.0f, 140.0f}, {0.0f, 64.0f}}},
                        Case{MenuCorner::TopLeft, {{100.0f, 140.0f}}}, Case{MenuCorner::TopRight, {{100.0f, 140.0f}}}}) {
    EXPECT_EQ(cog_floor_spans(props, c.corner, 800.0f), c.spans) << static_cast<int>(c.corner);
  }
}

TEST(MenuProps, TheCanStandsAwayFromTheCog) {
  EXPECT_TRUE(can_at_left(MenuCorner::BottomRight));
  EXPECT_TRUE(can_at_left(MenuCorner::TopRight));
  EXPECT_FALSE(can_at_left(MenuCorner::BottomLeft));
  EXPECT_FALSE(can_at_left(MenuCorner::TopLeft));
}

// A worm put to use sinks its can in on the side away from the cog; the floor then holds the can
// and the cog's corner, and the menu shows the worm.
TEST(MenuProps, AWormInUseSinksItsCanAndTakesItsFloor) {
  for (const MenuCorner corner : {MenuCorner::BottomRight, MenuCorner::BottomLeft}) {
    BaitState state;
    state.session_kind = WormKind::Plain;
    state.visits_left = 4;
    BaitHolder holder = new_bait_holder(state, 7, nullptr);
    WildState wild;
    BaitOffer offer;
    std::optional<PropsState> floor;
    std::uint64_t random = 7;
    const std::vector<FloorSpan> spans = step_menu_props(
        offer, floor, &holder, wild, random, PropsFrame{{BaitEvent::WormUsed, WormKind::Plain}, 0.1f, 800.0f, 600.0f, corner, {}});
    ASSERT_TRUE(floor && floor->can);
    EXPECT_EQ(floor->can->x < 400.0f, corner == MenuCorner::BottomRight);
    ASSERT_EQ(spans.size(), 2u);
    const FloorSpan cog = corner == MenuCorner::BottomRight ? FloorSpan{736.0f, 800.0f} : FloorSpan{0.0f, 64.0f};
    EXPECT_EQ(spans.back(), cog);
    EXPECT_EQ(offer.view.visits_left, 4u);
    EXPECT_NE(random, 7u);
  }
}

TEST(MenuProps, NoBaitLeavesTheFloorToTheCog) {
  BaitOffer offer;
  std::optional<PropsState> floor;
  WildState wild;
  std::uint64_t random = 1;
  const auto spans = step_menu_props(offer, floor, nullptr, wild, random, PropsFrame{{}, 0.1f, 800.0f, 600.0f, MenuCorner::TopLeft, {}});
  EXPECT_TRUE(spans.empty());
  EXPECT_EQ(offer.view, BaitView{});
}

// The Items place is offered only while the run keeps a bait record, and comes back with one.
TEST(MenuProps, TheItemsPlaceFollowsTheBaitRecord) {
  BaitOffer offer;
  std::optional<PropsState> floor;
  WildState wild;
  std::uint64_t random = 1;
  const PropsFrame frame{{}, 0.1f, 800.0f, 600.0f, MenuCorner::TopLeft, {}};
  (void)step_menu_props(offer, floor, nullptr, wild, random, frame);
  EXPECT_FALSE(offer.offered);
  BaitHolder holder = new_bait_holder(BaitState{}, 7, nullptr);
  (void)step_menu_props(offer, floor, &holder, wild, random, frame);
  EXPECT_TRUE(offer.offered);
}

// The chest follows the items: a waiting chest with none on the floor sinks in on the cog's side, a
// chest no longer waiting goes unless it is opening, and a floor already in line is left as it is.
TEST(MenuProps, TheChestFollowsTheItems) {
  enum class Floor { None, Arriving, Resting, Opening };
  struct Case {
    bool waiting;
    Floor floor;
    bool changed;
    std::optional<ChestStage> after;
  };
  const Case cases[] = {
      {true, Floor::None, true, ChestStage::Arriving},   {true, Floor::Resting, false, ChestStage::Resting},
      {true, Floor::Arriving, false, ChestStage::Arriving}, {false, Floor::None, false, std::nullopt},
      {false, Floor::Resting, true, std::nullopt},       {false, Floor::Arriving, true, std::nullopt},
      {false, Floor::Opening, false, ChestStage::Opening},
  };
  const PropsLayout layout{800.0f, 600.0f, true};
  for (const Case& c : cases) {
    BaitState state;
    state.chest_waiting = c.waiting;
    const BaitHolder holder = new_bait_holder(state, 7, nullptr);
    std::optional<PropsState> floor;
    if (c.floor != Floor::None) {
      floor.emplace();
      floor->chest = ChestBody{};
      floor->chest->x = 300.0f;
      floor->chest->stage = c.floor == Floor::Resting   ? ChestStage::Resting
                                       : c.floor == Floor::Opening ? ChestStage::Opening
                                                                   : ChestStage::Arriving;
    }
    std::uint64_t random = 7;
    EXPECT_EQ(update_chest_props(floor, &holder, random, layout), c.changed) << c.waiting << " " << int(c.floor);
    const std::optional<ChestBody> chest = floor ? floor->chest : std::nullopt;
    EXPECT_EQ(chest ? std::optional(chest->stage) : std::nullopt, c.after) << c.waiting << " " << int(c.floor);
    // Only a new chest draws its place.
    const bool placed = c.waiting && c.floor == Floor::None;
    EXPECT_EQ(random != 7u, placed);
    if (placed) {
      EXPECT_GE(chest->x, 0.12f * 800.0f);
    }
  }
}

// No bait means no chest waits: one on the floor goes.
TEST(MenuProps, NoBaitTakesAWaitingChestAway) {
  std::optional<PropsState> floor{PropsState{}};
  floor->chest = ChestBody{};
  std::uint64_t random = 1;
  EXPECT_TRUE(update_chest_props(floor, nullptr, random, PropsLayout{800.0f, 600.0f, false}));
  EXPECT_FALSE(floor->chest);
}

}  // namespace
}  // namespace kelvane
