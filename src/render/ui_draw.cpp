#include "render/ui_draw.h"

#include <algorithm>
#include <optional>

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
  bind_uniform(bind_view, glass.ui_views[glass.slot]);
  bind_texture(unit_glyphs, glass.glyphs);
  bind_texture(unit_blurred, glass.targets.blurred);
  bind_sampler(unit_blurred, glass.sampler);
  bind_instances(glass.quad_layout, glass.ui_quads[glass.slot], sizeof(Quad));
  const bool reached = glass.reaches.size() >= last;
  const auto meets = [&](std::uint32_t i, const GpuRect& r) {
    return !reached || clip_rect(glass.reaches[i], r).width > 0;
  };
  const auto program = [&](std::uint32_t i) { return i < glass.programs.size() ? glass.programs[i] : 0; };
  std::optional<std::uint8_t> in_use;
  for (const UiRange& range : ranges) {
    set_scissor(range.rect);
    // Only the runs of quads that reach into the rectangle, the scissor would drop all the others;
    // each run of one kind with that kind's program.
    for (std::uint32_t i = range.first; i < range.end;) {
      while (i < range.end && !meets(i, range.rect)) ++i;
      std::uint32_t j = i;
      while (j < range.end && meets(j, range.rect) && program(j) == program(i)) ++j;
      if (j > i) {
        if (in_use != program(i)) use_program(glass.ui[program(i)]);
        in_use = program(i);
        draw(6, i, j - i);
      }
      i = j;
    }
  }
  set_scissor(std::nullopt);
}

}  // namespace kelvane
