#include "render/ui_draw.h"

#include <algorithm>

#include "render/frame_damage.h"

namespace kelvane {
namespace {

// Texture units and bindings, as the ui shader declares them.
constexpr std::uint32_t bind_view = 0;
constexpr std::uint32_t unit_glyphs = 11;
constexpr std::uint32_t unit_blurred = 12;

}  // namespace

std::vector<UiRange> ui_draw_ranges(std::span<const UiScissor> scissors, std::uint32_t first, std::uint32_t last,
                                    GpuRect full) {
  std::vector<UiScissor> clamped(scissors.begin(), scissors.end());
  for (UiScissor& s : clamped) {
    s.first = std::clamp(s.first, first, last);
    s.end = std::clamp(s.end, first, last);
  }
  std::ranges::stable_sort(clamped, {}, &UiScissor::first);
  std::vector<UiRange> ranges;
  auto add = [&](GpuRect rect, std::uint32_t from, std::uint32_t to) {
    if (to > from && rect.width > 0 && rect.height > 0) ranges.push_back({rect, from, to});
  };
  std::uint32_t cursor = first;
  for (const UiScissor& s : clamped) {
    add(full, cursor, std::max(s.first, cursor));
    add(s.rect, s.first, s.end);
    cursor = std::max(cursor, s.end);
  }
  add(full, cursor, last);
  return ranges;
}

void ui_pass_draw(const Glass& glass, std::uint32_t first, std::uint32_t last, GpuRect full, GpuRect within) {
  std::vector<UiRange> ranges = ui_draw_ranges(glass.scissors, first, last, full);
  std::erase_if(ranges, [&](UiRange& range) {
    range.rect = clip_rect(range.rect, within);
    return range.rect.width <= 0 || range.rect.height <= 0;
  });
  if (ranges.empty()) return;
  set_blend(GpuBlend::Premultiplied);
  use_program(glass.ui);
  bind_uniform(bind_view, glass.ui_views[glass.slot]);
  bind_texture(unit_glyphs, glass.glyphs);
  bind_texture(unit_blurred, glass.targets.blurred);
  bind_sampler(unit_blurred, glass.sampler);
  bind_instances(glass.quad_layout, glass.ui_quads[glass.slot], sizeof(Quad));
  for (const UiRange& range : ranges) {
    set_scissor(range.rect);
    draw(6, range.first, range.end - range.first);
  }
  set_scissor(std::nullopt);
}

}  // namespace kelvane
