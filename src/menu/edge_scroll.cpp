/*
 * Turns a resting pointer, the wheel and requests left by menu actions into two offsets, the
 * page's and the side pane's. Page movement goes to menu.scroll.target and ease_page_scroll brings
 * the shown offset after it, while the side pane's offset moves directly. The limits come from the
 * Reach that reach_of takes from a built frame; while there is none, edge scrolling finds no area
 * and requests stay pending.
 */
#include "menu/edge_scroll.h"

#include <algorithm>
#include <cmath>

#include "base/numeric.h"

namespace kelvane {

namespace {

// Two seconds past hover_before, where (2.45 - 0.45) * 0.5 reaches 1 and the speed stops growing.
constexpr float hover_most = 2.45f;
constexpr float hover_before = 0.45f;
constexpr float box_below = 24.0f;  // the box reaches this far below its area
constexpr float moved_from_rest = 4.0f;  // points a held pointer moves to count as moved

// The clock drains three times as fast as it fills, and the area is remembered until it is empty,
// so after a brief slip out of the zone the ramp resumes part way.
std::pair<std::uint8_t, float> not_scrolling(EdgeScroll& edge, float dt) {
  edge.active = false;
  edge.hover = std::max(edge.hover - 3.0f * dt, 0.0f);
  if (edge.hover == 0.0f) edge.area = 2;
  return {2, 0.0f};
}

}  // namespace

std::optional<Reach> reach_of(const PanelFrame& frame) {
  if (!frame.scroll) return std::nullopt;
  const ScrollRecord& s = *frame.scroll;
  Reach reach;
  reach.sections = s.band_marks;
  reach.page_max = std::max(s.largest, 0.0f);
  reach.step_size = s.step;
  reach.page_view = s.view;
  if (s.side_view) {
    reach.has_side = true;
    reach.side_max = std::max(s.side_largest, 0.0f);
    reach.side_view = *s.side_view;
  }
  return reach;
}

std::vector<ScrollArea> scroll_areas(const MenuState& menu, const std::optional<Reach>& reach) {
  std::vector<ScrollArea> areas;
  // The side pane goes first because edge_scroll takes the first area that holds the pointer.
  if (reach && reach->has_side) areas.push_back({reach->side_view, menu.scroll.side, reach->side_max, 1});
  if (reach && menu.open) areas.push_back({reach->page_view, menu.scroll.target, reach->page_max, 0});
  return areas;
}

std::pair<std::uint8_t, float> edge_scroll(EdgeScroll& edge, std::optional<PanelPoint> pointer,
                                           std::span<const ScrollArea> areas, float dt) {
  // A pointer held since the menu opened may scroll again once it has moved, or been outside every zone.
  const auto release = [&] {
    edge.held = false;
    edge.held_at.reset();
  };
  const auto outside = [&] {
    // With a pointer but no areas there is no zone to be outside of yet, so a hold stays.
    if (!pointer || !areas.empty()) release();
    return not_scrolling(edge, dt);
  };
  if (!pointer) return outside();
  if (edge.held && !edge.held_at) edge.held_at = pointer;
  if (edge.held && std::hypot(pointer->x - edge.held_at->x, pointer->y - edge.held_at->y) >= moved_from_rest) release();
  const float px = pointer->x, py = pointer->y;
  const auto area = std::ranges::find_if(areas, [&](const ScrollArea& a) {
    return a.rect.x <= px && px < a.rect.x + a.rect.w && a.rect.y <= py && py < a.rect.y + a.rect.h + box_below;
  });
  if (area == areas.end()) return outside();

  const float d_top = py - area->rect.y;
  const float d_bottom = area->rect.y + area->rect.h - py;
  const bool up = d_bottom > d_top;
  const std::uint8_t direction = up ? 0 : 1;
  const float distance = up ? d_top : d_bottom;
  const float room = up ? area->offset : area->largest - area->offset;

  const float zone = std::min(area->rect.h * 0.25f, 72.0f);
  // The outer quarter of the zone does nothing: an area 400 high has a zone of 72, so 18 from the
  // edge gives s = 0.75 and strength 0.67, while 54 gives 0. Below the area the distance is
  // negative and s is held at 1.
  const float s = clamp_num((zone - distance) / zone, 0.0f, 1.0f);
  const float strength = (s - 0.25f) / 0.75f;
  if (!(strength > 0.0f)) return outside();
  // Tested after the zone, so a held pointer resting inside it stays held, while one outside has
  // just been released.
  if (edge.held) return not_scrolling(edge, dt);

  const bool same = edge.area != 2 && area->which == (edge.area & 1);
  const bool no_room = !(room > 0.0f);
  // Pressing on at the end of the same area keeps the clock, so a page that grows scrolls on at once.
  if (no_room && !(direction == edge.direction && same)) return not_scrolling(edge, dt);

  // A change of direction or area starts the wait again from zero.
  const float last = direction == edge.direction && same ? edge.hover : 0.0f;
  edge.area = area->which;
  edge.direction = direction;
  edge.strength = strength;
  edge.active = true;
  edge.hover = std::min(last + dt, hover_most);
  if (no_room || edge.hover < hover_before) return {2, 0.0f};
  const float h = clamp_num((edge.hover - hover_before) * 0.5f, 0.0f, 1.0f);
  // A smoothstep ramp: at 1.45 s h is 0.5 and the speed is 0.5 * 490 + 30 = 275 points a second,
  // of which strength 0.5 leaves a quarter.
  const float speed = strength * strength * (h * h * (3.0f - 2.0f * h) * 490.0f + 30.0f);
  return {area->which, up ? -dt * speed : dt * speed};
}

void step_edge_scroll(MenuState& menu, std::optional<PanelPoint> pointer, const std::optional<Reach>& reach,
                      float dt) {
  const std::vector<ScrollArea> areas = scroll_areas(menu, reach);
  const auto [which, change] = edge_scroll(menu.scroll.edge, pointer, areas, dt);
  if (which == 1) {
    const float most = reach && reach->has_side ? reach->side_max : 0.0f;
    menu.scroll.side = clamp_num(menu.scroll.side + change, 0.0f, most);
  } else if (which == 0 && reach) {
    menu.scroll.depth_jump.reset();
    menu.scroll.target = clamp_num(menu.scroll.target + change, 0.0f, reach->page_max);
  }
}

void apply_scroll_requests(MenuState& menu, const std::optional<Reach>& reach) {
  if (!reach) return;
  menu.scroll.side = clamp_num(menu.scroll.side, 0.0f, reach->has_side ? reach->side_max : 0.0f);
  // Settled before the step, so a step asked for in the same frame counts from the section's
  // offset. A glide sets the target alone; a jump moves the shown offset too.
  if (menu.scroll.depth_jump) {
    const auto section = std::ranges::find_if(
        reach->sections, [&](const std::pair<std::uint8_t, float>& s) { return s.first == menu.dive.depth; });
    // A section missing from the reach sends the page to its top.
    const float offset = section == reach->sections.end() ? 0.0f : std::min(section->second, reach->page_max);
    menu.scroll.target = offset;
    if (menu.scroll.depth_jump == DepthJump::Jump) menu.scroll.at = offset;
    menu.scroll.depth_jump.reset();
  }
  if (menu.scroll.step) {
    const float step = menu.scroll.step == Step::Back ? -reach->step_size : reach->step_size;
    menu.scroll.target = clamp_num(menu.scroll.target + step, 0.0f, reach->page_max);
    menu.scroll.step.reset();
  }
  // Clamped even without a request, since the page may have become shorter.
  menu.scroll.at = clamp_num(menu.scroll.at, 0.0f, reach->page_max);
  menu.scroll.target = clamp_num(menu.scroll.target, 0.0f, reach->page_max);
}

// The exponential makes easing independent of step length: two steps of 0.01 s close as much of
// the gap as one of 0.02 s.
void ease_page_scroll(MenuState& menu, float dt) {
  const float gap = menu.scroll.target - menu.scroll.at;
  if (std::fabs(gap) >= 0.5f)
    menu.scroll.at += (1.0f - std::exp(-18.0f * dt)) * gap;
  else
    menu.scroll.at = menu.scroll.target;
}

void wheel_scroll(MenuState& menu, Vec2 at, float amount, const Reach& reach) {
  const PanelRect& list = reach.side_view;
  if (reach.has_side && list.x <= at.x && at.x < list.x + list.w && list.y <= at.y && at.y < list.y + list.h) {
    // amount is positive upwards while offsets grow downwards, hence the subtraction.
    menu.scroll.side = std::clamp(menu.scroll.side - amount, 0.0f, std::max(reach.side_max, 0.0f));
    return;
  }
  menu.scroll.depth_jump.reset();
  menu.scroll.target = std::clamp(menu.scroll.target - amount, 0.0f, std::max(reach.page_max, 0.0f));
}

}  // namespace kelvane
