#pragma once
// The page's scroll and the side pane's: resting the pointer near the top or bottom edge of a scroll
// area scrolls it (nothing for 0.45 s, then from 30 up to 520 points a second over 2 s, times the
// square of how deep in the edge zone it rests); the page's glides and steps asked by the menu's
// actions; both offsets held in the range the last frame's panel reported; and the shown page
// offset easing toward its target.

#include <cstdint>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "menu/menu_state.h"
#include "menu/page_reach.h"
#include "school/vec2.h"
#include "ui/panel_frame.h"

namespace kelvane {

// The reach of a built frame; none while no scrolling page shows.
std::optional<Reach> reach_of(const PanelFrame& frame);

// One area that edge scrolling can move: its box, its offset now, its greatest and which offset
// it is (0 the page's target, 1 the side pane's).
struct ScrollArea {
  PanelRect rect;
  float offset = 0.0f;
  float largest = 0.0f;
  std::uint8_t which = 0;
};

// The side pane's area, then the page's (only while the menu is open).
std::vector<ScrollArea> scroll_areas(const MenuState& menu, const std::optional<Reach>& reach);

// One step of the edge clock over the areas; gives which offset moves (0, 1, or 2 none) and by how
// many points (negative upward).
std::pair<std::uint8_t, float> edge_scroll(EdgeScroll& edge, std::optional<PanelPoint> pointer,
                                           std::span<const ScrollArea> areas, float dt);

// Once a step: the edge scroll moves the side pane or the page's target (dropping a glide to a
// section that was still pending).
void step_edge_scroll(MenuState& menu, std::optional<PanelPoint> pointer, const std::optional<Reach>& reach,
                      float dt);

// Once a frame, after the panel is built: a pending glide or jump to a section, a pending step, and
// both offsets held in range. Nothing without a reach.
void apply_scroll_requests(MenuState& menu, const std::optional<Reach>& reach);

// Once a step: the shown offset closes 1 - e^(-18 dt) of its way to the target, and settles on it
// once within half a point.
void ease_page_scroll(MenuState& menu, float dt);

// Scrolls the inner list under the point, or else the page, by `amount` points (positive up).
void wheel_scroll(MenuState& menu, Vec2 at, float amount, const Reach& reach);

}  // namespace kelvane
