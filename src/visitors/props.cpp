/*
 * Places, steps and draws the floor props, a chest and a worm can, on a grid of s-point squares
 * measured from the tank's bottom. Bait events make or remove the bodies in PropsState; step_props
 * runs their 0.1 s ticks and sets their columns, and draw_props turns the result into rectangles
 * without changing it. The scale is worked out from the tank size at each use. Drawing and hit
 * tests read the size stored by the last step_props, so a step has to come first. hover_charge
 * links the parts: it cracks the chest, lights it and gives its opening a head start.
 */
#include "visitors/props.h"

#include <algorithm>
#include <cmath>

#include "base/numeric.h"

namespace kelvane {

namespace {

constexpr float tick_seconds = 0.1f;
constexpr std::uint32_t can_sink_ticks = 50;
constexpr std::uint32_t chest_landed_tick = 56;

struct Grid {
  std::int32_t s = 1;
  float height = 0.0f;
  float x(std::int32_t column) const { return static_cast<float>(column * s); }
  // Row floor(H / s) is the tank's bottom edge.
  float y(std::int32_t row) const {
    // Rows are measured from the bottom, so left-over points fall at the top: height 301 with s 2
    // has floor row 150 at y 301 and row 0 at y 1.
    const float h = std::floor(height);
    return h - static_cast<float>((saturate_cast<std::int32_t>(std::floor(height / static_cast<float>(s))) - row) * s);
  }
  std::int32_t floor_row() const { return saturate_cast<std::int32_t>(std::floor(height / static_cast<float>(s))); }
};

Grid grid(const PropsState& state, const Props& props) {
  return {props_scale(state.tank_width, state.tank_height, props), state.tank_height};
}

float can_centre(float width, std::int32_t s, bool can_at_left, const Props& props) {
  const float m = std::min(static_cast<float>(props.can.width * s) / 2.0f + 18.0f, width / 2.0f);
  return can_at_left ? m : width - m;
}

const PropItem* first_chest_item(const ChestBody& chest) {
  for (const PropItem& item : chest.items)
    if (item.kind == PropItemKind::Chest) return &item;
  return nullptr;
}

// How far the hover charge has cracked the chest already.
std::optional<ChestLook> charged_look(float h) {
  if (h >= 0.7f) return ChestLook::Half;
  if (h >= 0.4f) return ChestLook::Crack2;
  if (h >= 0.12f) return ChestLook::Crack1;
  return std::nullopt;
}

// Runs the first step at once, then one step a whole 0.1 s; false when a step says the prop is done.
template <class Step>
bool run_ticks(bool& started, float& tick_time, float dt, Step step) {
  if (!started) {
    started = true;
    return step();
  }
  // Time short of a tick is carried over and a long frame catches up: 0.05 s kept and a frame of
  // 0.27 s give three steps, with 0.02 s left.
  tick_time += dt;
  while (tick_time >= tick_seconds) {
    tick_time -= tick_seconds;
    if (!step()) return false;
  }
  return true;
}

void hover_glow(const PropsState& state, std::vector<PlainRect>& list, const Props& props, const Grid& g,
                const PropDrawStyle& base) {
  const ChestBody& chest = *state.chest;
  const float h = state.hover_charge;
  const PropItem* item = first_chest_item(chest);
  if (chest.stage != ChestStage::Resting || !(h > 0.0f) || !item) return;
  const float u = clamp_num((h - 0.1f) / 0.8f, 0.0f, 1.0f);
  // A smooth curve rounded to quarters, so the glow grows in four jumps: h 0.5 gives u 0.5 and q
  // 0.5. Below about h 0.28 it rounds to 0 and nothing is drawn.
  const float q = std::round((3.0f - 2.0f * u) * u * u * 4.0f) / 4.0f;
  if (q == 0.0f) return;
  const std::int32_t cx = item->x, cy = item->y;
  // The charge stands in for a clock here and for the bubbles below: shimmer and rise move only
  // while h changes.
  const std::uint32_t k = saturate_cast<std::uint32_t>(std::floor(7.2f * h));
  const auto fx = [&](char32_t c) {
    const auto found = props.fx.colours.find(c);
    return found == props.fx.colours.end() ? 0xFFFFFFu : found->second;
  };
  const std::uint32_t yellow = fx('Y'), outline = fx('O');
  const float px = static_cast<float>(g.s);
  PropDrawStyle style = base;
  constexpr std::array<std::pair<std::int32_t, float>, 5> beams{{{3, 0.55f}, {6, 0.9f}, {9, 1.0f}, {12, 0.8f}, {15, 0.5f}}};
  constexpr std::array<float, 3> shimmers{0.85f, 1.0f, 0.92f};
  constexpr std::array<float, 5> levels{0.95f, 0.8f, 0.65f, 0.5f, 0.35f};
  for (std::size_t b = 0; b < beams.size(); ++b) {
    const float shimmer = shimmers[(k + b) % 3];
    // Rows in each beam segment: the tallest beam gets 3 at full glow and 2 at q 0.5, from 2.25
    // rounded, and the shortest keeps at least 1.
    std::int32_t n = saturate_cast<std::int32_t>(std::round(beams[b].second * 3.0f * (q / 2.0f + 0.5f)));
    if (n < 2) n = 1;
    for (std::int32_t i = 0; i < 5; ++i) {
      const float level = levels[static_cast<std::size_t>(i)] * q;
      const float top = g.y(cy + 8 - (i + 1) * n);
      const std::int32_t column = cx + beams[b].first;
      const std::array<std::pair<std::uint32_t, float>, 3> strips{
          {{yellow, level * shimmer}, {outline, std::min(1.3f * level, 1.0f)}, {yellow, level}}};
      for (std::int32_t c = 0; c < 3; ++c) {
        style.alpha = strips[static_cast<std::size_t>(c)].second;
        draw_prop_rect(list, g.x(column + c), top, px, static_cast<float>(n) * px, strips[static_cast<std::size_t>(c)].first,
                       style);
      }
    }
  }
  style.alpha = 0.85f * q;
  draw_prop_rect(list, g.x(cx + props.chest[0].width / 2 - 8), g.y(cy + 13), 16.0f * px, px, yellow, style);
  const float j = 1.08f * h;
  constexpr std::array<std::uint8_t, 4> sprites{0, 1, 2, 0};
  constexpr std::array<std::int32_t, 4> columns{3, 8, 13, 18};
  for (std::int32_t n = 0; n < 4; ++n) {
    const float shifted = j + 0.31f * static_cast<float>(n);
    // p climbs from 0 towards 1 and starts over, so a bubble rises by up to 24 rows while it
    // fades; the steps of 0.31 keep the four apart.
    const float p = shifted - std::floor(shifted);
    const std::int32_t column =
        cx + columns[static_cast<std::size_t>(n)] + saturate_cast<std::int32_t>(std::round(std::sin(9.0f * p + static_cast<float>(n)) * 1.5f));
    const std::int32_t row = cy + 12 - saturate_cast<std::int32_t>(std::trunc(24.0f * p));
    style.fade = 1.0f;
    style.alpha = (1.0f - p) * q;
    draw_prop_sprite(list, props.bubble[sprites[static_cast<std::size_t>(n)]], g.x(column), g.y(row), style);
  }
}

}  // namespace

// Takes the largest scale at which chest and can fit side by side and the chest stays within half
// the height. The 106 points are the margins of chest_floor_x, 76 + 18 + 12, so above scale 1 its
// range is not empty; the two must change together.
std::int32_t props_scale(float width, float height, const Props& props) {
  const float c = static_cast<float>(props.chest[0].width + props.can.width);
  const float g = static_cast<float>(props.chest[0].height);
  for (std::int32_t s = 4; s > 1; --s) {
    const float sf = static_cast<float>(s);
    if (width >= sf * c + 106.0f && height / 2.0f >= sf * g) return s;
  }
  return 1;
}

// Takes a band on the can's side of the tank, 12% to 55% of the width or its mirror image, and
// limits it to the room between the can and a 76-point margin at the far side. Then r picks the
// spot, 0 the band's left end and 1 its right.
float chest_floor_x(float width, float height, bool can_at_left, float r, const Props& props) {
  const std::int32_t s = props_scale(width, height, props);
  const float sf = static_cast<float>(s);
  const float m = std::min(static_cast<float>(props.can.width) * sf / 2.0f + 18.0f, width / 2.0f);
  const float reach = m + static_cast<float>(props.can.width) * sf / 2.0f + 12.0f;
  const float w = static_cast<float>(props.chest[0].width) * sf;
  float lo, top, band_start, band_end;
  if (can_at_left) {
    lo = reach, top = width - 76.0f - w, band_start = 0.12f * width, band_end = 0.55f * width - w;
  } else {
    lo = 76.0f, top = width - reach - w, band_start = 0.45f * width, band_end = 0.88f * width - w;
  }
  // In a narrow tank `top` can fall below `lo`; raising `hi` to `lo` keeps the limits in order and
  // leaves the chest one place to go.
  const float hi = std::max(top, lo);
  const float a = std::min(hi, std::max(lo, band_start));
  const float b = std::min(hi, std::max(lo, band_end));
  // Both ends round inwards to grid columns, so the result is a multiple of s: a 101, b 150 and s
  // 2 give columns 51 to 75, and r 0.5 lands on 63, which is 126 points.
  const float first = std::ceil(a / sf), last = std::floor(b / sf);
  return std::round(first + r * (std::max(last, first) - first)) * sf;
}

std::optional<PropsRect> chest_rect(const PropsState& state, const Props& props) {
  if (!state.chest) return std::nullopt;
  const PropItem* item = first_chest_item(*state.chest);
  if (!item) return std::nullopt;
  const Grid g = grid(state, props);
  const float px = static_cast<float>(g.s);
  // The sprite's top 6 rows are left out, both for the hover test and for the floor span built on
  // this rectangle.
  return PropsRect{g.x(item->x), g.y(item->y + 6), static_cast<float>(props.chest[0].width) * px,
                   static_cast<float>(props.chest[0].height - 6) * px};
}

std::vector<FloorSpan> props_floor_spans(const PropsState& state, const Props& props) {
  std::vector<FloorSpan> spans;
  if (state.chest && state.chest->stage == ChestStage::Resting) {
    if (const auto rect = chest_rect(state, props)) spans.push_back({rect->x, rect->x + rect->w});
  }
  if (state.can) {
    const float s = static_cast<float>(grid(state, props).s);
    const float middle = static_cast<float>(state.can->column) * s, half = static_cast<float>(props.can.width) * s / 2.0f;
    spans.push_back({middle - half, middle + half});
  }
  return spans;
}

void open_chest_props(PropsState& state, WormKind kind) {
  if (!state.chest || state.chest->stage == ChestStage::Opening) return;
  ChestBody& chest = *state.chest;
  const float h = state.hover_charge;
  const std::optional<ChestLook> look = charged_look(h);
  // The opening starts as far on as the hover had cracked the chest: h 0.5 shows Crack2 and starts
  // at tick 1, while h 0.2 shows Crack1 and starts at 0.
  const std::uint32_t start = h >= 0.7f ? 2 : h >= 0.4f ? 1 : 0;
  chest.stage = ChestStage::Opening;
  chest.ticks = start;
  chest.opening_start = start;
  chest.started = false;
  chest.tick_time = 0.0f;
  chest.found = kind;
  if (look) {
    // draw_prop_item ignores the charge once the stage is Opening, so the cracked look has to go
    // into the items; otherwise a draw before the next step would show the old one.
    for (PropItem& item : chest.items)
      if (item.kind == PropItemKind::Chest) item.look = static_cast<std::uint8_t>(*look);
  }
  state.hover_charge = 0.0f;
}

void props_on_bait_event(PropsState& state, BaitEvent event, std::optional<WormKind> kind, std::optional<WormKind> session_kind,
                         const PropsLayout& layout, float r, const Props& props) {
  const std::int32_t s = props_scale(layout.width, layout.height, props);
  switch (event) {
    case BaitEvent::ChestAppeared:
      state.chest = ChestBody{};
      state.chest->x = chest_floor_x(layout.width, layout.height, layout.can_at_left, r, props);
      break;
    case BaitEvent::ChestOpened:
      open_chest_props(state, kind.value_or(WormKind::Plain));
      break;
    case BaitEvent::WormUsed:
      state.can = CanBody{};
      state.can->sink_ticks = can_sink_ticks;
      state.can->kind = kind.value_or(WormKind::Plain);
      break;
    default:
      break;
  }
  // Runs after each event, whatever its kind: without a session the can goes, even one WormUsed
  // has just made. With one, a missing can is created and the session's kind overrides the
  // event's.
  if (!session_kind) {
    state.can.reset();
    return;
  }
  if (!state.can) state.can = CanBody{};
  state.can->x = can_centre(layout.width, s, layout.can_at_left, props);
  state.can->kind = *session_kind;
}

void step_props(PropsState& state, float frame_seconds, float width, float height, std::optional<PropsPoint> pointer,
                const Props& props) {
  // Pausing is judged before the new size is stored, so the pointer is tested against the props as
  // last placed. The chest can be held only while it arrives, the can only after its sinking
  // ticks.
  bool chest_paused = false, can_paused = false;
  if (pointer) {
    if (state.chest && state.chest->stage == ChestStage::Arriving && state.chest->ticks < chest_landed_tick) {
      const auto rect = chest_rect(state, props);
      chest_paused = rect && rect->holds(*pointer);
    }
    if (state.can && state.can->started && state.can->ticks > state.can->sink_ticks) {
      const Grid g = grid(state, props);
      const float px = static_cast<float>(g.s);
      const PropsRect box{g.x(state.can->column - props.can.width / 2), g.y(state.can->row),
                          static_cast<float>(props.can.width) * px, static_cast<float>(props.can.height) * px};
      can_paused = box.holds(*pointer);
    }
  }
  state.tank_width = width;
  state.tank_height = height;
  const Grid g = grid(state, props);
  const std::int32_t floor = g.floor_row();
  if (state.chest) {
    ChestBody& chest = *state.chest;
    const std::int32_t widest = saturate_cast<std::int32_t>(std::floor(width)) / g.s - props.chest[0].width;
    // The chest keeps its place in points and gets its column anew each step, held inside the
    // tank; the outer max lets 0 win where the chest is wider than the tank.
    chest.column = std::max(0, std::min(widest, saturate_cast<std::int32_t>(std::round(chest.x / static_cast<float>(g.s)))));
    if (!chest_paused && !run_ticks(chest.started, chest.tick_time, frame_seconds,
                                    [&] { return step_chest(chest, floor, props); }))
      state.chest.reset();
  }
  if (state.can) {
    CanBody& can = *state.can;
    can.column = saturate_cast<std::int32_t>(std::round(can.x / static_cast<float>(g.s)));
    if (!can_paused) {
      // A paused can stops this clock as well as its ticks, so the time handed to worm_can_for
      // stands still with it.
      can.time += frame_seconds;
      run_ticks(can.started, can.tick_time, frame_seconds, [&] {
        step_can(can, floor, props);
        return true;
      });
    }
  }
}

void draw_prop_item(const PropsState& state, std::vector<PlainRect>& list, const PropItem& item, const Props& props,
                    bool light) {
  const Grid g = grid(state, props);
  const float x = g.x(item.x), y = g.y(item.y);
  PropDrawStyle style;
  style.fade = item.fade;
  style.px = static_cast<float>(g.s);
  style.bubble = bubble_colour(props);
  style.light = light;
  switch (item.kind) {
    case PropItemKind::Can:
    case PropItemKind::CanCut:
    case PropItemKind::CanAgain:
      if (item.kind == PropItemKind::CanCut) style.cut = g.y(item.cut_row);
      draw_prop_sprite(list, worm_can_for(props, item.label, item.time), x, y, style);
      break;
    case PropItemKind::Chest: {
      auto look = static_cast<ChestLook>(std::min<std::size_t>(item.look, chest_look_count - 1));
      const bool resting = state.chest && state.chest->stage == ChestStage::Resting;
      // Only Closed and Crack1 give way to the charge, so an item already cracked further does not
      // close up again; below 0.12 the item's own look stays.
      if (resting && state.hover_charge > 0.0f && (look == ChestLook::Closed || look == ChestLook::Crack1))
        look = charged_look(state.hover_charge).value_or(look);
      draw_prop_sprite(list, props.chest[static_cast<std::size_t>(look)], x, y, style);
      break;
    }
    case PropItemKind::OpenChest:
      // Look 0 is the plain open chest, 1 and 2 take open_glow entries 0 and 1, and a higher value
      // takes entry 1 too.
      draw_prop_sprite(list, item.look == 0 ? props.chest[static_cast<std::size_t>(ChestLook::Open)]
                                            : props.open_glow[std::min<std::size_t>(item.look, 2) - 1],
                       x, y, style);
      break;
    case PropItemKind::Worm:
      draw_prop_sprite(list, props.worm[std::min<std::size_t>(item.look, 1)], x, y, style);
      break;
    case PropItemKind::Bubble:
      style.fade = 1.0f;
      draw_prop_sprite(list, props.bubble[std::min<std::size_t>(item.look, 2)], x, y, style);
      break;
    case PropItemKind::Star:
    case PropItemKind::BigStar:
      style.fade = 1.0f;
      draw_prop_sprite(list, item.kind == PropItemKind::Star ? props.star : props.star_big, x, y, style);
      break;
    case PropItemKind::Pixel: {
      const auto found = props.fx.colours.find(item.colour);
      style.alpha = item.fade;
      draw_prop_pixel(list, x, y, style.px, found == props.fx.colours.end() ? 0xFFFFFFu : found->second, style);
      break;
    }
  }
}

void draw_props(const PropsState& state, std::vector<PlainRect>& list, const Props& props, bool light) {
  if (state.can) {
    // The list is painted in order, so the can covers its own items, the chest's items come over
    // both, and the hover glow goes on last.
    for (const PropItem& item : state.can->items) draw_prop_item(state, list, item, props, light);
    PropItem can;
    can.kind = PropItemKind::Can;
    // The column is the can's middle, so half the width comes off. step_props builds its hover box
    // the same way, and the two have to match.
    can.x = state.can->column - props.can.width / 2;
    can.y = state.can->row;
    can.time = state.can->time;
    can.label = state.can->kind;
    draw_prop_item(state, list, can, props, light);
  }
  if (state.chest) {
    for (const PropItem& item : state.chest->items) draw_prop_item(state, list, item, props, light);
    PropDrawStyle style;
    style.px = static_cast<float>(grid(state, props).s);
    style.bubble = bubble_colour(props);
    style.light = light;
    hover_glow(state, list, props, grid(state, props), style);
  }
}

}  // namespace kelvane
