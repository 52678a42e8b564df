#pragma once
// The scrolling page's figures, the tier head pinned over a scrolled view, the scroll bar's thumb,
// and the clipping of a body to its view: texts that reach past it go, the rest is clipped by the
// renderer, and hit regions are cut to it.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "menu/page_items.h"
#include "ui/panel_frame.h"

namespace kelvane {

struct ScrollFigures {
  float offset = 0.0f;    // held within 0 and `largest`, rounded
  float largest = 0.0f;   // max(content − view, 0)
  float step = 48.0f;     // max(view − 48, 48), rounded
  std::uint32_t steps = 1;
  std::uint32_t current = 1;
  bool more_below = false;
  bool above = false;
  bool fits = true;
};

ScrollFigures scroll_figures(float content_height, float view, float offset);

// The page item pinned at the top of a scrolled view: the last `Showcase` tier head whose top is
// not below the offset (the first item counts whatever the offset); none in a view under 192 points.
std::optional<std::size_t> pinned_item(std::span<const PageItem> items, float offset, float view);

// The band behind one tier's rows: from its `TierHeader`'s relative top to 12 points above the next
// one's, the last to the content's end.
struct RaritySpan {
  float top = 0.0f;
  std::uint8_t tier = 0;
  float bottom = 0.0f;
  bool operator==(const RaritySpan&) const = default;
};

std::vector<RaritySpan> rarity_spans(std::span<const PageItem> items, std::span<const float> tops, float content);


struct Thumb {
  float top = 0.0f;
  float length = 0.0f;
};

// The scroll bar's thumb in a view of height `view` from `view_top`, for the largest offset
// `largest` (over 0) and the offset: never shorter than 32, never longer than the view.
Thumb scroll_thumb(float view_top, float view, float largest, float offset);

// Clips the body's commands `body` to the view: texts reaching more than 2 points past its top or
// bottom are removed (the frame's groups' ranges follow), the rest become the frame's body clip, and
// the hit regions from `first_hit` on are cut to the view or dropped.
void clip_body(PanelFrame& frame, DrawRange body, std::size_t first_hit, const PanelRect& view);

// Cuts the hit regions from `first` on to `view`, dropping those outside it.
void cut_hits(PanelFrame& frame, std::size_t first, const PanelRect& view);

}  // namespace kelvane
