#include "render/ui_draw.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>

#include "render/frame_damage.h"
#include "render/gpu_slots.h"

namespace kelvane {
namespace {

// Past this many glass quads they are drawn as they are: the kept picture would save little and
// the check that none meet grows with their square.
constexpr std::size_t most_kept = 16;


bool same_quad(const Quad& a, const Quad& b) { return std::memcmp(&a, &b, sizeof(Quad)) == 0; }

// Whether the glass quads can share the kept picture: each is drawn there whole, so none may reach
// into another's pixels.
bool glass_apart(const Glass& glass, const GpuRect& bounds) {
  const std::vector<std::uint32_t>& at = glass.glass_quads;
  if (at.empty() || at.size() > most_kept || glass.reaches.size() < glass.quad_count) return false;
  for (std::size_t a = 0; a < at.size(); ++a)
    for (std::size_t b = a + 1; b < at.size(); ++b)
      if (clip_rect(clip_rect(glass.reaches[at[a]], bounds), glass.reaches[at[b]]).width > 0) return false;
  return true;
}

}  // namespace

void bind_ui_inputs(const Glass& glass, const GpuTexture& blurred) {
  bind_uniform(slot::bind_view, glass.ui_views[glass.slot]);
  bind_texture(slot::unit_glyphs, glass.glyphs);
  bind_texture(slot::unit_blurred, blurred);
  bind_sampler(slot::unit_blurred, glass.sampler);
  bind_instances(glass.quad_layout, glass.ui_quads[glass.slot], sizeof(Quad));
}

void keep_glass_quads(Glass& glass, const GpuTarget& target) {
  glass.from_kept.assign(glass.quad_count, false);
  const GpuRect bounds{0, 0, std::int32_t(target.width), std::int32_t(target.height)};
  if (!glass.keep_glass || glass.frost || !glass_apart(glass, bounds)) {
    glass.kept_glass.reset();
    return;
  }
  std::optional<KeptGlass>& kept = glass.kept_glass;
  if (!kept || kept->target.width != target.width || kept->target.height != target.height) {
    GpuTexture texture = new_texture(GpuFormat::Rgba8, target.width, target.height, "kept glass");
    GpuTarget kept_target = new_target(texture);
    kept = KeptGlass{std::move(texture), std::move(kept_target), {}, 0, {}};
  }
  if (kept->backdrop != glass.targets_made || std::memcmp(&kept->view, &glass.ui_view, sizeof(View)) != 0)
    kept->quads.clear();
  kept->view = glass.ui_view;
  kept->backdrop = glass.targets_made;
  // Each changed quad drawn whole and as it comes out of its program: no blend, no scissor.
  bool drawing = false;
  for (std::size_t k = 0; k < glass.glass_quads.size(); ++k) {
    if (k < kept->quads.size() && same_quad(kept->quads[k], glass.glass_records[k])) continue;
    if (!drawing) {
      begin_pass(kept->target);
      use_program(ui_program(glass, ui_program_of(quad_glass)));
      bind_ui_inputs(glass, glass.targets.blurred);
      drawing = true;
    }
    draw(6, glass.glass_quads[k], 1);
  }
  kept->quads = glass.glass_records;
  for (const std::uint32_t i : glass.glass_quads) glass.from_kept[i] = true;
}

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
  bind_ui_inputs(glass, glass.targets.blurred);
  if (glass.kept_glass) bind_texture(slot::unit_glass_kept, glass.kept_glass->texture);
  const bool reached = glass.reaches.size() >= last;
  const auto meets = [&](std::uint32_t i, const GpuRect& r) {
    return !reached || clip_rect(glass.reaches[i], r).width > 0;
  };
  // The kept picture's program after the kinds'.
  constexpr auto from_kept = static_cast<std::uint8_t>(ui_program_count);
  const auto program = [&](std::uint32_t i) -> std::uint8_t {
    if (i < glass.from_kept.size() && glass.from_kept[i]) return from_kept;
    return i < glass.programs.size() ? glass.programs[i] : 0;
  };
  constexpr auto frost_middle = static_cast<std::uint8_t>(ui_program_count + 1);
  constexpr auto sheet_middle = static_cast<std::uint8_t>(ui_program_count + 2);
  constexpr auto frost_shadow = static_cast<std::uint8_t>(ui_program_count + 3);
  constexpr auto sheet_over_frost = static_cast<std::uint8_t>(ui_program_count + 4);
  constexpr std::uint8_t frost = ui_program_of(quad_frost), sheet = ui_program_of(quad_sheet);
  std::optional<std::uint8_t> in_use;
  const auto use = [&](std::uint8_t p) {
    if (in_use == p) return;
    use_program(p == from_kept       ? glass.ui_kept
                : p == frost_middle ? glass.ui_frost_middle
                : p == sheet_middle ? glass.ui_sheet_middle
                : p == frost_shadow ? glass.ui_frost_shadow
                : p == sheet_over_frost ? glass.ui_sheet_over_frost
                                        : ui_program(glass, p));
    in_use = p;
  };
  // A frost's middle with the sheet that follows it when their middles are one: that sheet's middle is
  // then drawn already.
  const auto over_frost = [&](std::uint32_t k, const UiRange& range) {
    const std::uint32_t next = k + 1;
    if (program(k) != frost || next >= range.end || program(next) != sheet || next >= glass.middles.size()) return false;
    const QuadMiddle& a = glass.middles[k];
    const QuadMiddle& b = glass.middles[next];
    return a.wide == b.wide && a.tall == b.tall && (a.wide.width > 0 || a.tall.width > 0);
  };
  for (const UiRange& range : ranges) {
    set_scissor(range.rect);
    std::optional<std::uint32_t> middle_drawn;
    // Only the runs of quads that reach into the rectangle, the scissor would drop all the others;
    // each run of one kind with that kind's program.
    for (std::uint32_t i = range.first; i < range.end;) {
      while (i < range.end && !meets(i, range.rect)) ++i;
      std::uint32_t j = i;
      while (j < range.end && meets(j, range.rect) && program(j) == program(i)) ++j;
      if (j > i && (program(i) == frost || program(i) == sheet)) {
        // One by one: its middle by the program that gives just what shows there, the rest by its own.
        for (std::uint32_t k = i; k < j; ++k) {
          const QuadMiddle middle = k < glass.middles.size() ? glass.middles[k] : QuadMiddle{};
          // The cross's two bands within the rectangle, the tall one's parts outside the wide one.
          const GpuRect wide = clip_rect(middle.wide, range.rect), tall = clip_rect(middle.tall, range.rect);
          std::vector<GpuRect> inside = cut_rects(std::span(&tall, 1), wide);
          if (wide.width > 0 && wide.height > 0) inside.push_back(wide);
          // Outside its body a frost shades its shadow alone and a sheet nothing.
          const GpuRect body = clip_rect(middle.body, range.rect);
          const bool bodied = body.width > 0 && body.height > 0;
          std::vector<GpuRect> edge{bodied ? body : range.rect};
          const std::vector<GpuRect> beyond = bodied ? cut_rects(std::span(&range.rect, 1), body) : std::vector<GpuRect>{};
          for (const GpuRect& part : inside) edge = cut_rects(edge, part);
          use(program(k));
          for (const GpuRect& part : edge) {
            set_scissor(part);
            draw(6, k, 1);
          }
          if (program(k) == frost && !beyond.empty()) {
            use(frost_shadow);
            for (const GpuRect& part : beyond) {
              set_scissor(part);
              draw(6, k, 1);
            }
          }
          if (!inside.empty() && middle_drawn != k) {
            const bool both = over_frost(k, range);
            use(both ? sheet_over_frost : program(k) == frost ? frost_middle : sheet_middle);
            const bool lone = k < glass.lone_middles.size() && glass.lone_middles[k];
            if (lone) set_blend(GpuBlend::None);
            for (const GpuRect& part : inside) {
              set_scissor(part);
              draw(6, both ? k + 1 : k, 1);
            }
            if (lone) set_blend(GpuBlend::Premultiplied);
            if (both) middle_drawn = k + 1;
          }
          set_scissor(range.rect);
        }
      } else if (j > i) {
        use(program(i));
        draw(6, i, j - i);
      }
      i = j;
    }
  }
  set_scissor(std::nullopt);
}

}  // namespace kelvane
