#pragma once
// The bait's two props on the tank's sea floor: the sunken chest that sinks in when a chest is due
// and waits to be opened, and the worm can that stands while a worm session runs. Where they
// stand, how bait events start and end them, the frame's steps and the drawing.

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "base/rect.h"
#include "school/world.h"
#include "visitors/bait.h"
#include "visitors/plain_rect.h"
#include "visitors/props_art.h"
#include "visitors/sea_floor.h"

namespace kelvane {

struct PropsState {
  float tank_width = 0.0f;   // points, from the last step
  float tank_height = 0.0f;
  float hover_charge = 0.0f;  // 0 to 1: the menu's hover-to-press on the chest
  std::optional<ChestBody> chest;
  std::optional<CanBody> can;
};

// Where the props stand: the tank, and the can on the side away from the menu's cog.
struct PropsLayout {
  float width = 0.0f;
  float height = 0.0f;
  bool can_at_left = false;
};

using PropsPoint = Point;

// Points, left and top edges inside, right and bottom outside.
using PropsRect = Rect;

// Points a sprite pixel: 4, 3, 2 or 1, the largest the tank has room for.
std::int32_t props_scale(float width, float height, const Props& props);

// A chest's left edge for r in [0, 1): on a whole pixel in its band, clear of the can.
float chest_floor_x(float width, float height, bool can_at_left, float r, const Props& props);

// The chest's click rectangle (without its top six rows), or nothing.
std::optional<PropsRect> chest_rect(const PropsState& state, const Props& props);

// The sea floor the props take, as the walkers keep out of it: a resting chest's, then the can's.
std::vector<FloorSpan> props_floor_spans(const PropsState& state, const Props& props);

// A bait event (or none), then the can made to follow the session.
void props_on_bait_event(PropsState& state, BaitEvent event, std::optional<WormKind> kind, std::optional<WormKind> session_kind,
                         const PropsLayout& layout, float r, const Props& props);

// The opening, from a look (and a tick) the hover charge has already reached.
void open_chest_props(PropsState& state, WormKind kind);

// One frame; `pointer` only while it is over the tank.
void step_props(PropsState& state, float frame_seconds, float width, float height, std::optional<PropsPoint> pointer,
                const Props& props);

void draw_props(const PropsState& state, std::vector<PlainRect>& list, const Props& props, bool light);

void draw_prop_item(const PropsState& state, std::vector<PlainRect>& list, const PropItem& item, const Props& props,
                    bool light);

}  // namespace kelvane
