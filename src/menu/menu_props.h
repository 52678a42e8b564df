#pragma once
// The sea floor's props kept in step with the bait, once a frame and after a bait press: the panel's
// view of the worm, the props' answer to the bait's event, their step, and the floor the walkers
// keep out of. The window's world step and a recording's frame both call it.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "menu/menu_state.h"
#include "school/world.h"
#include "settings/words.h"
#include "visitors/bait.h"
#include "visitors/props.h"

namespace kelvane {

struct PropsFrame {
  BaitOutcome event;                  // the frame's bait event, or a press's
  float frame_seconds = 0.0f;         // 0 after a press: the props answer without stepping
  float width = 0.0f;                 // the tank, points
  float height = 0.0f;
  MenuCorner corner = MenuCorner::BottomRight;
  std::optional<PropsPoint> pointer;  // only while over the tank
};

// The can stands on the side away from the cog.
bool can_at_left(MenuCorner corner);

// The props' spans, then the menu button's 64 points of floor when it sits in a bottom corner.
std::vector<FloorSpan> cog_floor_spans(std::span<const FloorSpan> props_spans, MenuCorner corner, float width);

// The panel's bait view and the Items place's offer, and the `floor` props brought in line; `random`
// is the frame's splitmix64 stream, one draw a call. Answers the floor spans for the world.
std::vector<FloorSpan> step_menu_props(BaitOffer& offer, std::optional<PropsState>& floor, const BaitHolder* bait,
                                       const WildState& wild, std::uint64_t& random, const PropsFrame& frame);

// The chest brought in line with the items: one waiting with none on the floor sinks in (a chest
// kept from an earlier run, or one whose event was missed); one no longer waiting goes unless it is
// opening. `random` gives the new chest's place. Answers whether the props changed.
bool update_chest_props(std::optional<PropsState>& floor, const BaitHolder* bait, std::uint64_t& random,
                        const PropsLayout& layout);

}  // namespace kelvane
