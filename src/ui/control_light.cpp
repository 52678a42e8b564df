/*
 * Finds the hit region under a point and turns the frame's hover, rest, highlight and press
 * records into the two vectors a control's glass is lit by. Both vectors look up the region under
 * the control's middle and then match records by its action id. They therefore need the frame's
 * hit regions filled in first, and come out all zero without a region.
 */
#include "ui/control_light.h"

#include <algorithm>
#include <ranges>

#include "base/numeric.h"
#include "ui/panel_curves.h"

namespace kelvane {

namespace {

const ActionTime* first_time(const std::vector<ActionTime>& records, ControlId id) {
  for (const ActionTime& record : records) {
    if (record.id == id) return &record;
  }
  return nullptr;
}

float rest_fullness(const PanelFrame& frame, ControlId id) {
  return frame.rest && frame.rest->id == id ? frame.rest->progress : 0.0f;
}

}  // namespace

// The pointer leads into `hits` and holds only as long as that storage is not changed.
const HitRegion* region_at(std::span<const HitRegion> hits, PanelPoint point, HitRule rule) {
  const auto passed_over = [rule](const UiAction& action) {
    return rule == HitRule::Click ? action.rules.click_passes : action.rules.light_passes;
  };
  // Read from the back because regions pushed later lie on top.
  for (const HitRegion& region : std::views::reverse(hits)) {
    if (!passed_over(region.action) && rect_holds(region.rect, point)) return &region;
  }
  return nullptr;
}

const HitRegion* control_region(const PanelFrame& frame, const PanelRect& rect) {
  return region_at(frame.hits, rect_middle(rect), HitRule::RestLight);
}

Vec4f control_flow(const PanelFrame& frame, const PanelRect& rect, float dpr) {
  const HitRegion* region = control_region(frame, rect);
  if (!region) return {};
  const ActionTime* hover = first_time(frame.hovers, region->action.id);
  float arrival = hover ? hover_flash(hover->seconds, frame.reduced_motion) : 0.0f;
  float highlight = 0.0f;
  for (const Highlight& h : frame.highlights) {
    if (h.id == region->action.id) {
      highlight = clamp_num(h.amount, 0.0f, 1.0f);
      break;
    }
  }
  // The three parts add up without a cap: a half-full rest and a full highlight give 0.3 + 1 =
  // 1.3.
  float lift = arrival + 0.6f * rest_fullness(frame, region->action.id) + highlight;
  // Without a pointer the light sits at the control's middle.
  PanelPoint at = frame.pointer ? *frame.pointer : rect_middle(rect);
  return {lift, dpr * (at.x - rect.x), dpr * (at.y - rect.y), 0.0f};
}

Vec4f control_rest(const PanelFrame& frame, const PanelRect& rect, float look) {
  const HitRegion* region = control_region(frame, rect);
  if (!region || !region->action.rules.rest_light) return {};
  const ActionTime* press = first_time(frame.presses, region->action.id);
  // The flare falls in a straight line: 0.5 at 0.3 s, nothing from 0.6 s on.
  float flare = press ? std::max(1.0f - press->seconds / 0.6f, 0.0f) : 0.0f;
  return {rest_fullness(frame, region->action.id), flare, look, frame.reduced_motion ? 1.0f : 0.0f};
}

}  // namespace kelvane
