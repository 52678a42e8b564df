/*
 * Keeps one optional floor record in line with the bait. The frame step creates the record on
 * first use and lets the props answer the bait event before they move; the chest update compares
 * the floor's chest with the bait's own flag and adds or removes it. Both draw places from the
 * caller's random stream.
 */
#include "menu/menu_props.h"

#include "base/hash.h"
#include "visitors/props_art.h"

namespace kelvane {

bool can_at_left(MenuCorner corner) { return corner == MenuCorner::BottomRight || corner == MenuCorner::TopRight; }

// On a tank 800 points wide, BottomRight adds {736, 800} and BottomLeft {0, 64}; a top corner adds
// nothing.
std::vector<FloorSpan> cog_floor_spans(std::span<const FloorSpan> props_spans, MenuCorner corner, float width) {
  std::vector<FloorSpan> spans(props_spans.begin(), props_spans.end());
  if (corner == MenuCorner::BottomRight) spans.push_back({width - 64.0f, width});
  if (corner == MenuCorner::BottomLeft) spans.push_back({0.0f, 64.0f});
  return spans;
}

std::vector<FloorSpan> step_menu_props(BaitOffer& offer, std::optional<PropsState>& floor, const BaitHolder* bait,
                                       const WildState& wild, std::uint64_t& random, const PropsFrame& frame) {
  std::optional<WormKind> session_kind;
  // The Items place lives only while this run keeps a bait record.
  offer.offered = bait;
  if (bait) {
    offer.view = bait_view(*bait, wild);
    session_kind = bait->state.session_kind;
  } else {
    offer.view = BaitView{};
  }
  // Drawn even when the frame has no event, so the stream moves on equally in each call.
  const float u = splitmix_draw(random);
  if (!floor) floor.emplace();
  PropsState& props = *floor;
  const Props& art = props_art();
  props_on_bait_event(props, frame.event.event, frame.event.kind, session_kind,
                      PropsLayout{frame.width, frame.height, can_at_left(frame.corner)}, u, art);
  step_props(props, frame.frame_seconds, frame.width, frame.height, frame.pointer, art);
  return cog_floor_spans(props_floor_spans(props, art), frame.corner, frame.width);
}

bool update_chest_props(std::optional<PropsState>& floor, const BaitHolder* bait, std::uint64_t& random,
                        const PropsLayout& layout) {
  const bool waiting = bait && !bait->off && bait->state.chest_waiting;
  // Null without a floor; otherwise it may still point at an empty optional, hence the double test
  // below.
  std::optional<ChestBody>* chest = floor ? &floor->chest : nullptr;
  if (waiting && !(chest && *chest)) {
    if (!floor) floor.emplace();
    props_on_bait_event(*floor, BaitEvent::ChestAppeared, std::nullopt,
                        bait->state.session_kind, layout, splitmix_draw(random), props_art());
    return true;
  }
  // An opening chest has stopped waiting but stays, or its opening would be cut short.
  if (!waiting && chest && *chest && (*chest)->stage != ChestStage::Opening) {
    chest->reset();
    return true;
  }
  return false;
}

}  // namespace kelvane
