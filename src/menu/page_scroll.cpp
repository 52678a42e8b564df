/*
 * Works out the numbers of a scrolling page and cuts a drawn body to its view. The first functions
 * are pure arithmetic over heights, offsets and item tops, using the same gaps and heights as the
 * page layout. Clipping edits a finished frame in place: it drops texts, renumbers the groups that
 * point into the draw list, records the clip and then trims the hit regions.
 */
#include "menu/page_scroll.h"

#include <algorithm>
#include <cmath>

namespace kelvane {

ScrollFigures scroll_figures(float content_height, float view, float offset) {
  ScrollFigures f;
  // Never under 48, so the divisions below are safe from zero even in a tiny view.
  f.step = std::round(std::max(view - 48.0f, 48.0f));
  f.largest = std::max(content_height - view, 0.0f);
  f.offset = std::round(std::clamp(offset, 0.0f, f.largest));
  f.steps = static_cast<std::uint32_t>(std::ceil(f.largest / f.step)) + 1;
  // The end counts as the last step even when it is no whole step away. Content 1000 in a view of
  // 400 gives step 352, largest 600 and 3 steps; offset 600 would otherwise count as step 2.
  f.current = f.offset >= f.largest ? f.steps : static_cast<std::uint32_t>(std::floor(f.offset / f.step)) + 1;
  f.more_below = f.offset < f.largest;
  f.above = f.offset > 0.0f;
  f.fits = f.largest <= 0.0f;
  return f;
}

std::optional<std::size_t> pinned_item(std::span<const PageItem> items, float offset, float view) {
  if (view < 192.0f) return std::nullopt;
  std::optional<std::size_t> pinned;
  float top = 0.0f;
  for (std::size_t i = 0; i < items.size(); ++i) {
    const GapHeight gh = page_item_gap_and_height(items[i], i > 0 ? &items[i - 1] : nullptr);
    if (i > 0) top += gh.gap;
    // Tops only grow, so nothing further down can qualify; a head exactly at the offset still
    // does.
    if (i > 0 && top > offset) break;
    if (items[i].kind == PageItemKind::Showcase && items[i].tier_head) pinned = i;
    top += gh.height;
  }
  return pinned;
}

std::vector<RaritySpan> rarity_spans(std::span<const PageItem> items, std::span<const float> tops, float content) {
  std::vector<RaritySpan> spans;
  for (std::size_t i = 0; i < items.size() && i < tops.size(); ++i) {
    if (items[i].kind != PageItemKind::TierHeader) continue;
    // Each header closes the band before it: tops 0 and 300 make the first band end at 288.
    if (!spans.empty()) spans.back().bottom = tops[i] - 12.0f;
    spans.push_back({tops[i], std::min<std::uint8_t>(items[i].tier, 4), content});
  }
  return spans;
}

Thumb scroll_thumb(float view_top, float view, float largest, float offset) {
  // The view is the outer limit, so it wins over the 32-point minimum. A view of 400 with largest
  // 600 gives 160.
  const float length = std::round(std::min(view, std::max(view * view / (view + largest), 32.0f)));
  const float top = largest > 0.0f ? std::round(view_top + (view - length) * offset / largest) : view_top;
  return {top, length};
}

void clip_body(PanelFrame& frame, DrawRange body, std::size_t first_hit, const PanelRect& view) {
  const float top = view.y;
  const float bottom = view.y + view.h;
  std::size_t write = body.first;
  std::vector<std::size_t> removed;  // indices, in the old numbering, of the texts taken out
  for (std::size_t read = body.first; read < body.end; ++read) {
    if (const auto* text = std::get_if<cmd::Text>(&frame.draw[read])) {
      if (text->top < top - 2.0f || text->top + text->style.line > bottom + 2.0f) {
        removed.push_back(read);
        continue;
      }
    }
    // Kept commands close up over the removed ones in their old order; the test avoids moving a
    // command onto itself.
    if (write != read) frame.draw[write] = std::move(frame.draw[read]);
    ++write;
  }
  frame.draw.erase(frame.draw.begin() + static_cast<std::ptrdiff_t>(write),
                   frame.draw.begin() + static_cast<std::ptrdiff_t>(body.end));
  auto shifted = [&](std::size_t index) {
    // Counts the removed texts before the index, which also suits an exclusive end: with 5 and 7
    // removed, the range 4 to 9 becomes 4 to 7.
    return index - static_cast<std::size_t>(std::ranges::count_if(removed, [&](std::size_t r) { return r < index; }));
  };
  for (PanelGroup& group : frame.groups) group.range = {shifted(group.range.first), shifted(group.range.end)};
  frame.body_clip = ClipSpan{view, {body.first, write}};
  cut_hits(frame, first_hit, view);
}

void cut_hits(PanelFrame& frame, std::size_t first, const PanelRect& view) {
  std::vector<HitRegion> kept(frame.hits.begin(), frame.hits.begin() + static_cast<std::ptrdiff_t>(first));
  for (std::size_t i = first; i < frame.hits.size(); ++i) {
    HitRegion hit = frame.hits[i];
    const float x0 = std::max(hit.rect.x, view.x), y0 = std::max(hit.rect.y, view.y);
    const float x1 = std::min(hit.rect.x + hit.rect.w, view.x + view.w);
    const float y1 = std::min(hit.rect.y + hit.rect.h, view.y + view.h);
    // A region that only touches the view's edge has no area left and is dropped too.
    if (x1 <= x0 || y1 <= y0) continue;
    hit.rect = {x0, y0, x1 - x0, y1 - y0};
    kept.push_back(std::move(hit));
  }
  frame.hits = std::move(kept);
}

}  // namespace kelvane
