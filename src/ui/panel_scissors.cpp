/*
 * Turns the frame's clip spans into integer scissor rectangles and the quad ranges they apply to.
 * An absent span is skipped, so a position in the results does not tell the body from the side
 * pane.
 */
#include "ui/panel_scissors.h"

#include <algorithm>
#include <cmath>

#include "base/numeric.h"
#include "ui/ui_quads.h"

namespace kelvane {

namespace {

// The span must lie wholly within one range of a morph; the first such morph wins. The pointer
// refers into the caller's span.
const Morph* morph_holding(std::span<const GroupMorph> morphs, const QuadRange& range) {
  for (const GroupMorph& morph : morphs) {
    for (const QuadRange& r : morph.ranges) {
      if (r.first <= range.first && range.end <= r.end) return &morph.morph;
    }
  }
  return nullptr;
}

// For a limit of 800, -3.2 gives 0 and 812.6 gives 800.
std::int32_t held(float edge, std::uint32_t limit) {
  return saturate_cast<std::int32_t>(clamp_num(std::round(edge), 0.0f, static_cast<float>(limit)));
}

}  // namespace

std::vector<QuadRange> clip_ranges(const PanelFrame& frame, std::span<const std::uint32_t> starts) {
  std::vector<QuadRange> out;
  for (const std::optional<ClipSpan>* span : {&frame.body_clip, &frame.side_clip}) {
    if (*span) out.push_back(quad_range((*span)->range, starts));
  }
  return out;
}

std::vector<UiScissor> clip_scissors(const PanelFrame& frame, std::span<const std::uint32_t> starts,
                                     std::span<const GroupMorph> morphs, float dpr, std::uint32_t width,
                                     std::uint32_t height) {
  std::vector<UiScissor> out;
  for (const std::optional<ClipSpan>* span : {&frame.body_clip, &frame.side_clip}) {
    if (!*span) continue;
    Vec4f rect = snap_rect((*span)->rect, dpr);
    QuadRange range = quad_range((*span)->range, starts);
    if (const Morph* morph = morph_holding(morphs, range)) rect = morph_rect(rect, *morph);
    std::int32_t x0 = held(rect[0], width);
    std::int32_t y0 = held(rect[1], height);
    // The far edges are rounded on their own instead of the width: 10.4 plus 5.3 runs from 10 to
    // 16. A rectangle wholly off the target has both edges at one limit and a size of zero.
    std::int32_t x1 = held(rect[0] + rect[2], width);
    std::int32_t y1 = held(rect[1] + rect[3], height);
    out.push_back({{x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0)}, range.first, range.end});
  }
  return out;
}

}  // namespace kelvane
