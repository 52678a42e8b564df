/*
 * Works out where the panel's frosted quads open holes in the sharp picture, and draws a frame's
 * glass from that. prepare_glass runs first: it turns quads into holes, holes into blur scissors
 * and copy rectangles, and leaves these in the shared Glass along with the uniforms.
 * draw_glass_passes then blurs the scene in three passes, builds the sharp copy in the target and
 * draws the quads over it, with the fish in between. Scissors, uniforms and marks all stop at
 * max_holes, so they agree on which frosts have a hole.
 */
#include "render/glass_passes.h"

#include <algorithm>
#include <cmath>

#include "render/frame_damage.h"
#include "render/gpu_slots.h"
#include "render/ui_draw.h"

namespace kelvane {
namespace {

constexpr float max_sigma = 10.666667f;
constexpr std::uint32_t max_reach = 32;
constexpr auto scissor_pad = std::int64_t(glass_blur_pad);  // blurred texels round a hole

GpuRect span_rect(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom) {
  return GpuRect{static_cast<std::int32_t>(left), static_cast<std::int32_t>(top),
                 static_cast<std::int32_t>(std::max<std::int64_t>(right - left, 0)),
                 static_cast<std::int32_t>(std::max<std::int64_t>(bottom - top, 0))};
}

bool is_empty(const GpuRect& r) { return r.width <= 0 || r.height <= 0; }

const GpuTexture& source_texture(const GlassTargets& targets, GlassSource source) {
  switch (source) {
    case GlassSource::Scene: return targets.scene;
    case GlassSource::Blurred: return targets.blurred;
    case GlassSource::BlurredAcross: return targets.blurred_across;
  }
  return targets.scene;
}

}  // namespace

void bind_glass_set(const Glass& glass, const GpuTexture& source, const GlassBindings& set) {
  bind_texture(slot::unit_source, source);
  bind_sampler(slot::unit_source, glass.sampler);
  if (set.blur != GlassBlurUniform::None) {
    bind_uniform(slot::bind_blur, set.blur == GlassBlurUniform::Across ? glass.blur_across : glass.blur_down);
    bind_uniform(slot::bind_weights, glass.blur_weights);
  }
  if (set.holes) bind_uniform(slot::bind_holes, glass.frost_holes);
}

namespace {

// One backdrop pass: clear the target, then one full-target triangle per non-empty rectangle.
void backdrop_pass(const Glass& glass, const GpuTarget& target, const GpuObject& program, const GlassBindings& set,
                   std::span<const GpuRect> rects) {
  begin_pass(target);
  // Also wipes what earlier frames left outside the rectangles. Over transparent black the
  // premultiplied blend leaves the source as it is, since the target's share is zero.
  clear_colour(target, 0.0f, 0.0f, 0.0f, 0.0f);
  set_blend(GpuBlend::Premultiplied);
  use_program(program);
  bind_glass_set(glass, source_texture(glass.targets, set.texture), set);
  bind_layout(glass.no_vertices);
  for (const GpuRect& rect : rects) {
    if (is_empty(rect)) continue;
    set_scissor(rect);
    draw(3, 0, 1);
  }
  set_scissor(std::nullopt);
}

}  // namespace

BlurStrength blur_strength(float dpr) {
  const float sigma = std::min(12.0f * dpr / float(glass_down), max_sigma);
  const auto reach = static_cast<std::uint32_t>(std::ceil(3.0f * sigma));
  // Rounding could push three sigmas just past 32 at the cap, so the reach is held as well. A
  // sigma of 2.5 gives 7.5, so 8 taps each side.
  return {sigma, std::min(reach, max_reach)};
}

BlurWeights blur_weights(BlurStrength strength) {
  BlurWeights out;
  const std::uint32_t reach = std::min<std::uint32_t>(strength.reach, out.weights.size() - 1);
  const double two_sigma2 = 2.0 * double(strength.sigma) * double(strength.sigma);
  double total = 0.0;
  for (std::uint32_t k = 0; k <= reach; ++k) {
    // A sigma of zero would divide by zero, so the centre tap takes all the weight and nothing is
    // blurred.
    const double w = two_sigma2 > 0.0 ? std::exp(-double(k * k) / two_sigma2) : (k == 0 ? 1.0 : 0.0);
    out.weights[k] = float(w);
    // Tap k stands for both sides, so it counts twice. With sigma 1 and reach 1 the raw weights 1
    // and 0.607 total 2.213 and become 0.452 and 0.274; 0.452 + 2 × 0.274 = 1, which keeps the
    // brightness.
    total += k == 0 ? w : 2.0 * w;
  }
  for (std::uint32_t k = 0; k <= reach; ++k) out.weights[k] = float(out.weights[k] / total);
  return out;
}

std::vector<Hole> frost_holes(std::span<const Quad> quads) {
  std::vector<Hole> holes;
  for (const Quad& q : quads)
    if (q.kind == quad_frost) holes.push_back(Hole{q.rect, q.shape[1], {}});
  return holes;
}

// Each pass samples what the one before it wrote, so the lists widen from last to first. The down
// pass covers the padded hole, the across pass adds reach rows above and below, and the shrink
// adds reach columns as well. A padded hole over columns 10 to 30 and rows 20 to 40 with reach 6
// needs rows 14 to 46 across, and also columns 4 to 36 for the shrink.
std::array<std::vector<GpuRect>, 3> blur_scissors(std::span<const Hole> holes, std::uint32_t blurred_w,
                                                  std::uint32_t blurred_h, std::uint32_t reach) {
  std::array<std::vector<GpuRect>, 3> lists;
  const auto bw = static_cast<std::int64_t>(blurred_w), bh = static_cast<std::int64_t>(blurred_h);
  const auto r = static_cast<std::int64_t>(reach);
  const double down = glass_down;
  for (const Hole& hole : holes.first(std::min(holes.size(), max_holes))) {
    const double x = std::max(hole.rect[0] / down, 0.0), y = std::max(hole.rect[1] / down, 0.0);
    const double right = std::max((hole.rect[0] + hole.rect[2]) / down, 0.0);
    const double bottom = std::max((hole.rect[1] + hole.rect[3]) / down, 0.0);
    // Clamped as a double first, so a huge coordinate cannot overflow the integer cast. Floor here
    // and ceil at the far edges round outwards, which keeps partly covered texels.
    const std::int64_t left = std::max<std::int64_t>(std::int64_t(std::floor(std::min(x, double(bw)))) - scissor_pad, 0);
    const std::int64_t top = std::max<std::int64_t>(std::int64_t(std::floor(std::min(y, double(bh)))) - scissor_pad, 0);
    const std::int64_t end_x = std::min<std::int64_t>(std::int64_t(std::ceil(std::min(right, double(bw)))) + scissor_pad, bw);
    const std::int64_t end_y = std::min<std::int64_t>(std::int64_t(std::ceil(std::min(bottom, double(bh)))) + scissor_pad, bh);
    lists[0].push_back(span_rect(std::max<std::int64_t>(left - r, 0), std::max<std::int64_t>(top - r, 0),
                                 std::min(end_x + r, bw), std::min(end_y + r, bh)));
    lists[1].push_back(span_rect(left, std::max<std::int64_t>(top - r, 0), end_x, std::min(end_y + r, bh)));
    lists[2].push_back(span_rect(left, top, end_x, end_y));
  }
  return lists;
}

std::array<GpuRect, 4> copy_rects(std::span<const Hole> holes, std::uint32_t width, std::uint32_t height) {
  const auto w = static_cast<std::int64_t>(width), h = static_cast<std::int64_t>(height);
  const std::array<GpuRect, 4> whole{span_rect(0, 0, w, h), {}, {}, {}};
  const std::span<const Hole> used = holes.first(std::min(holes.size(), max_holes));
  if (used.empty()) return whole;
  const Hole* largest = &used.front();
  for (const Hole& hole : used)
    if (hole.rect[2] * hole.rect[3] >= largest->rect[2] * largest->rect[3]) largest = &hole;  // ties: the later
  const auto [x, y, hw, hh] = largest->rect;
  // A radius cannot pass half the shorter side, and the inset is at least one pixel. On a 100 by
  // 100 target, a hole at 20, 20 of 60 by 40 with radius 8 gets inset 8, so columns 28 to 72 and
  // rows 28 to 52 are left out.
  const double r = std::min({double(largest->radius), hw / 2.0, hh / 2.0});
  const double inset = std::ceil(std::max(r, 1.0));
  const std::int64_t left = std::clamp<std::int64_t>(std::int64_t(std::ceil(x + inset)), 0, w);
  const std::int64_t right = std::clamp<std::int64_t>(std::int64_t(std::floor(x + hw - inset)), 0, w);
  const std::int64_t top = std::clamp<std::int64_t>(std::int64_t(std::ceil(y + inset)), 0, h);
  const std::int64_t bottom = std::clamp<std::int64_t>(std::int64_t(std::floor(y + hh - inset)), 0, h);
  if (right <= left || bottom <= top) return whole;
  // The side bands run only between top and bottom, so no pixel falls in two bands.
  return {span_rect(0, 0, w, top), span_rect(0, bottom, w, h), span_rect(0, top, left, bottom),
          span_rect(right, top, w, bottom)};
}

CopyParts copy_parts(std::span<const GpuRect> rects, std::span<const Hole> holes) {
  const std::span<const Hole> used = holes.first(std::min(holes.size(), max_holes));
  CopyParts parts;
  std::vector<GpuRect> rest(rects.begin(), rects.end());
  std::erase_if(rest, is_empty);
  // Each hole's box is cut from the rest before the next hole is tried, so a pixel under two boxes
  // goes to the draws once.
  for (const Hole& hole : used) {
    const auto [x, y, w, h] = hole.rect;
    if (!(w > 0.0f && h > 0.0f)) continue;
    // Every pixel whose centre the hole may cover.
    const std::int64_t left = std::int64_t(std::floor(x)), top = std::int64_t(std::floor(y));
    const GpuRect box = span_rect(left, top, std::int64_t(std::ceil(x + w)), std::int64_t(std::ceil(y + h)));
    for (const GpuRect& r : rest)
      if (const GpuRect part = clip_rect(r, box); !is_empty(part)) parts.draws.push_back(part);
    rest = cut_rects(rest, box);
  }
  // The covers are cut only after the last hole, as a part taken for one hole may lie fully inside
  // another.
  parts.blits = std::move(rest);
  // What a hole covers the copy program leaves cleared, so it is not drawn: the program, a loop over
  // every hole with a square root each, costs a software rasteriser some twenty times a blit a pixel, and
  // only the hole's rim and corners need it.
  for (const Hole& hole : used)
    for (const GpuRect& band : hole_cover(hole))
      if (!is_empty(band)) parts.draws = cut_rects(parts.draws, band);
  return parts;
}

// A hole at 10, 10 of 100 by 50 with radius 12 has a corner of 13. Its first band is columns 23 to
// 97 and rows 12 to 58, its second columns 12 to 108 and rows 23 to 47. The two overlap, which
// does not matter to copy_parts, as it only subtracts them.
std::array<GpuRect, 2> hole_cover(const Hole& hole) {
  const auto [x, y, w, h] = hole.rect;
  // Past the rounded corner on one axis, and a pixel more than the copy's half pixel in from the
  // straight edges on the other.
  const float corner = std::ceil(std::max(std::min({hole.radius, w / 2.0f, h / 2.0f}), 1.0f)) + 1.0f;
  constexpr float edge = 2.0f;
  const auto band = [&](float across, float down) {
    const float left = std::ceil(x + across), top = std::ceil(y + down);
    const float right = std::floor(x + w - across), bottom = std::floor(y + h - down);
    if (!(right > left && bottom > top)) return GpuRect{};
    return GpuRect{std::int32_t(left), std::int32_t(top), std::int32_t(right - left), std::int32_t(bottom - top)};
  };
  return {band(corner, edge), band(edge, corner)};
}

void prepare_glass(Glass& glass, std::span<const Quad> quads, std::uint32_t width, std::uint32_t height, float dpr) {
  glass.width = width;
  glass.height = height;
  glass.reaches.clear();
  for (const Quad& q : quads) glass.reaches.push_back(quad_reach(q, dpr, glass.look));
  glass.middles.clear();
  const bool lens = glass.ui_view.lens[0] > 0.0f;
  for (const Quad& q : quads) glass.middles.push_back(quad_middle(q, dpr, glass.look, lens));
  std::vector<Hole> holes = frost_holes(quads);
  glass.frost = !holes.empty();
  if (!glass.frost) {
    // Without frost the full-size targets give way to 1 by 1 ones, and the check stops that from
    // repeating every frame. The uniforms keep their old values, since draw_glass_passes skips the
    // backdrop passes while frost is false.
    if (glass.targets.width != 1 || glass.targets.height != 1) {
      glass.targets = new_glass_targets(1, 1);
      ++glass.targets_made;
    }
    for (auto& list : glass.blur_scissors) list.clear();
    glass.copy_rects = {};
    glass.copy_blits.clear();
    glass.copy_draws.clear();
    return;
  }
  holes.resize(std::min(holes.size(), max_holes));
  if (glass.targets.width != width || glass.targets.height != height) {
    glass.targets = new_glass_targets(width, height);
    ++glass.targets_made;
  }
  const BlurStrength strength = blur_strength(dpr);
  const auto [bw, bh] = blurred_size(width, height);
  glass.blur_scissors = blur_scissors(holes, bw, bh, strength.reach);
  glass.copy_rects = copy_rects(holes, width, height);
  CopyParts parts = copy_parts(glass.copy_rects, holes);
  glass.copy_blits = std::move(parts.blits);
  glass.copy_draws = std::move(parts.draws);
  // Both directions use the reach the scissors were built with; a longer one here would sample
  // texels the pass before had not drawn.
  const Blur across{{1.0f, 0.0f}, strength.sigma, float(strength.reach)};
  const Blur down{{0.0f, 1.0f}, strength.sigma, float(strength.reach)};
  write_records<Blur>(glass.blur_across, std::span(&across, 1));
  write_records<Blur>(glass.blur_down, std::span(&down, 1));
  const BlurWeights weights = blur_weights(strength);
  write_records<BlurWeights>(glass.blur_weights, std::span(&weights, 1));
  // The full array is written, so slots past this frame's holes are zeroed rather than keeping an
  // earlier frame's.
  std::array<Hole, max_holes> all{};
  std::copy(holes.begin(), holes.end(), all.begin());
  write_records<Hole>(glass.frost_holes, all);
}

void mark_lone_middles(Glass& glass) {
  glass.lone_middles.assign(glass.quad_count, false);
  if (!glass.frost) return;
  std::size_t frosts = 0;
  // Stops at the shortest list and at the fish marker: quads from there on are drawn after the
  // fish, so writing their middles would erase fish beneath.
  const std::uint32_t n = std::min<std::uint32_t>({glass.quad_count, std::uint32_t(glass.middles.size()),
                                                   std::uint32_t(glass.reaches.size()), glass.fish_marker});
  for (std::uint32_t k = 0; k < n; ++k) {
    if (k >= glass.programs.size() || glass.programs[k] != ui_program_of(quad_frost)) continue;
    // Only the first max_holes frosts cut the copy pass's holes.
    if (frosts++ == max_holes) break;
    const QuadMiddle& m = glass.middles[k];
    const auto meets = [&](const GpuRect& r) {
      return (m.wide.width > 0 && clip_rect(r, m.wide).width > 0) || (m.tall.width > 0 && clip_rect(r, m.tall).width > 0);
    };
    // Nor one in a clip span, whose middle is drawn only inside the span's scissor.
    bool alone = std::ranges::none_of(glass.scissors, [&](const UiScissor& s) { return k >= s.first && k < s.end; });
    // Only earlier quads count: a written middle would wipe out what they drew, while later ones
    // go on top of it.
    for (std::uint32_t i = 0; i < k && alone; ++i) alone = !meets(glass.reaches[i]);
    glass.lone_middles[k] = alone;
  }
}

void draw_glass_passes(Glass& glass, const GpuTarget& target, Renderer* fish, DrawWithin within, bool blur) {
  const GlassTargets& t = glass.targets;
  const GpuRect full{0, 0, std::int32_t(target.width), std::int32_t(target.height)};
  const std::span<const GpuRect> rects = within ? *within : std::span<const GpuRect>(&full, 1);
  mark_lone_middles(glass);
  if (glass.frost) {
    // A full redraw makes the blur even when `blur` is false; a partial one may reuse what the
    // blurred target already holds.
    if (blur || !within) {
      backdrop_pass(glass, t.blurred_target, glass.shrink, t.sets[0], glass.blur_scissors[0]);
      // The order is fixed: the shrink fills the blurred target, the across pass writes its own,
      // and the down pass then clears and refills the blurred one.
      backdrop_pass(glass, t.across_target, glass.blur, t.sets[1], glass.blur_scissors[1]);
      backdrop_pass(glass, t.blurred_target, glass.blur, t.sets[2], glass.blur_scissors[2]);
    }
    // The sharp copy (inside each rectangle only when drawn in part): copied as it is where no frost
    // lies, written by the copy program round the frosts' edges, and cleared elsewhere but where a
    // lone frost's middle is written over it.
    std::vector<GpuRect> written(glass.copy_blits.begin(), glass.copy_blits.end());
    written.insert(written.end(), glass.copy_draws.begin(), glass.copy_draws.end());
    // Lone middles count as written although nothing has drawn them yet, because the overlay pass
    // writes them later. This relies on the marks made at the top of this call.
    for (std::uint32_t k = 0; k < glass.lone_middles.size(); ++k) {
      if (!glass.lone_middles[k]) continue;
      const QuadMiddle& m = glass.middles[k];
      for (const GpuRect& band : {m.wide, m.tall})
        if (!is_empty(band)) written.push_back(band);
    }
    begin_pass(target);
    // The draw rectangles are not cleared first, so with blending on the copy would mix with the
    // target's old pixels.
    set_blend(GpuBlend::None);
    use_program(glass.copy);
    bind_glass_set(glass, source_texture(glass.targets, t.sets[0].texture), t.sets[0]);
    bind_layout(glass.no_vertices);
    for (const GpuRect& rect : rects) {
      std::vector<GpuRect> cleared{rect};
      for (const GpuRect& w : written) cleared = cut_rects(cleared, w);
      for (const GpuRect& part : cleared) {
        set_scissor(part);
        clear_colour(target, 0.0f, 0.0f, 0.0f, 0.0f);
      }
      for (const GpuRect& blit : glass.copy_blits) copy_rect(t.scene_target, target, clip_rect(blit, rect));
      for (const GpuRect& copy : glass.copy_draws) {
        const GpuRect part = clip_rect(copy, rect);
        if (is_empty(part)) continue;
        set_scissor(part);
        draw(3, 0, 1);
      }
    }
    set_scissor(std::nullopt);
  }
  const bool overlay_fish = fish != nullptr && !fish->lists.overlay_runs.empty();
  if (glass.quad_count == 0 && !overlay_fish) return;
  keep_glass_quads(glass, target);
  // "overlay": loads what the frame holds.
  begin_pass(target);
  // With five quads, a marker of 3 draws quads 0 to 2, the fish, then 3 and 4. A marker of 9 is
  // held to 5, so the fish come after every quad.
  const std::uint32_t marker = std::min(glass.fish_marker, glass.quad_count);
  // Rectangle by rectangle, each pixel is drawn over in one of them only, in the panel's order.
  for (const GpuRect& rect : rects) {
    ui_pass_draw(glass, 0, marker, full, rect);
    if (overlay_fish) {
      std::optional<GpuRect> clip;
      if (!glass.scissors.empty()) clip = clip_rect(glass.scissors.front().rect, rect);
      draw_overlay_runs(*fish, clip, rect);
    }
    ui_pass_draw(glass, marker, glass.quad_count, full, rect);
  }
  set_scissor(std::nullopt);
}

}  // namespace kelvane
