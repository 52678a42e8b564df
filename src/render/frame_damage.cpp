#include "render/frame_damage.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

#include "render/glass_passes.h"

namespace kelvane {
namespace {

// The fish shader's room round a fish's reach, in points (its GLOW_MARGIN, FRINGE_MARGIN and
// SILHOUETTE_RIM), and the ui shader's lengths a quad's box grows by.
constexpr float glow_margin = 10.0f;
constexpr float fringe_margin = 4.0f;
constexpr float silhouette_rim = 2.0f;
constexpr float flare_reach = 8.0f;
constexpr float pane_full = 120.0f;
// Rounding and filtering at a box's edge stay within a pixel; two more keep well clear of it.
constexpr float slack = 2.0f;

GpuRect rect_of(float left, float top, float right, float bottom) {
  const auto lo_x = static_cast<std::int32_t>(std::clamp(std::floor(left - slack), -1e9f, 1e9f));
  const auto lo_y = static_cast<std::int32_t>(std::clamp(std::floor(top - slack), -1e9f, 1e9f));
  const auto hi_x = static_cast<std::int32_t>(std::clamp(std::ceil(right + slack), -1e9f, 1e9f));
  const auto hi_y = static_cast<std::int32_t>(std::clamp(std::ceil(bottom + slack), -1e9f, 1e9f));
  if (!(right >= left) || !(bottom >= top)) return {};
  return {lo_x, lo_y, hi_x - lo_x, hi_y - lo_y};
}

bool empty(const GpuRect& r) { return r.width <= 0 || r.height <= 0; }

std::int64_t right_of(const GpuRect& r) { return std::int64_t(r.x) + r.width; }
std::int64_t bottom_of(const GpuRect& r) { return std::int64_t(r.y) + r.height; }

bool overlap(const GpuRect& a, const GpuRect& b) {
  return a.x < right_of(b) && b.x < right_of(a) && a.y < bottom_of(b) && b.y < bottom_of(a);
}

GpuRect join(const GpuRect& a, const GpuRect& b) {
  const std::int64_t x = std::min(a.x, b.x), y = std::min(a.y, b.y);
  const std::int64_t r = std::max(right_of(a), right_of(b)), bt = std::max(bottom_of(a), bottom_of(b));
  return {std::int32_t(x), std::int32_t(y), std::int32_t(r - x), std::int32_t(bt - y)};
}

std::int64_t area(const GpuRect& r) { return std::int64_t(r.width) * r.height; }

// The pixels two overlapping rectangles' box may add past them and still be drawn as one: a
// rectangle costs each pass a draw, the read-back a read and the window a put, and the software
// rasteriser works in blocks of 64 x 64 pixels.
constexpr std::int64_t join_waste = 64 * 64;
// Past this many rectangles a frame is drawn whole.
constexpr std::size_t most_rects = 64;

// The parts of `r` outside `hole` (which overlaps it): the bands above and below it, then the
// pieces beside it.
void cut_out(const GpuRect& r, const GpuRect& hole, std::vector<GpuRect>& out) {
  const std::int64_t top = std::max<std::int64_t>(r.y, hole.y), bottom = std::min(bottom_of(r), bottom_of(hole));
  if (r.y < hole.y) out.push_back({r.x, r.y, r.width, std::int32_t(hole.y - r.y)});
  if (bottom_of(r) > bottom_of(hole))
    out.push_back({r.x, std::int32_t(bottom_of(hole)), r.width, std::int32_t(bottom_of(r) - bottom_of(hole))});
  if (r.x < hole.x) out.push_back({r.x, std::int32_t(top), std::int32_t(hole.x - r.x), std::int32_t(bottom - top)});
  if (right_of(r) > right_of(hole))
    out.push_back({std::int32_t(right_of(hole)), std::int32_t(top), std::int32_t(right_of(r) - right_of(hole)),
                   std::int32_t(bottom - top)});
}

template <typename T>
bool same_one(const T& a, const T& b) {
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// A fish draws the same pixels as before when its record (but for where its tile lies in the
// atlas, which packing moves), its Laid record (but for where its block starts) and its posed block
// are the same.
bool same_fish(const FrameDamage& d, std::size_t i, const FrameLists& lists) {
  Instance a = d.last_instances[i], b = lists.instances[i];
  a.tile = b.tile = {};
  if (!same_one(a, b)) return false;
  const Laid& la = d.last_laid[i];
  const Laid& lb = lists.laid[i];
  if (la.slabs != lb.slabs || la.nose != lb.nose || la.middle != lb.middle || la.second != lb.second) return false;
  const std::size_t block = std::size_t{la.slabs} + (la.slabs + 1) / 2 + decal_slots + 1;
  if (la.base + block > d.last_posed.size() || lb.base + block > lists.posed.size()) return false;
  return std::memcmp(&d.last_posed[la.base], &lists.posed[lb.base], block * sizeof(Posed)) == 0;
}

bool glowing(const Instance& f) {
  const bool rim = f.mark > 0.0f && f.tint != tint_fill && (f.tint & tint_ring) == 0;
  return f.focus > 0.0f || f.freeze > 0.0f || rim;
}

bool inside(const GpuRect& a, const GpuRect& b) {
  return a.x >= b.x && a.y >= b.y && right_of(a) <= right_of(b) && bottom_of(a) <= bottom_of(b);
}

}  // namespace

std::vector<GpuRect> covered_middles(std::span<const Quad> quads) {
  std::vector<GpuRect> out;
  std::size_t used = 0;
  for (const Hole& hole : frost_holes(quads)) {
    if (used++ == max_holes) break;
    for (const GpuRect& band : hole_cover(hole))
      if (band.width > 0 && band.height > 0) out.push_back(band);
  }
  return out;
}

namespace {

// Whether the blur last made still shows the tank under the frosts closely enough: the same school,
// not too many frames behind, and every fish that lies (or lay) under a frost's blur within the
// drift limit of where it was (centres compared doubled, in whole pixels).
bool blur_holds(const FrameDamage& d, std::span<const GpuRect> now, std::span<const GpuRect> under, float limit) {
  // Made lately: kept for least_blur_hold frames whatever moved, so the blur is made at most every
  // fourth frame. With a hundred fish some fish has always moved past the limit two frames on, and a
  // frame that makes the blur again draws every frost and what lies over it: on a software
  // rasteriser that frame costs five times one that keeps the blur, so over an open panel the blur's
  // frames were two thirds of the cost. The blurred fish still move seven and a half times a second
  // at 30 frames a second, seen through the sheet's veil at under a third of their contrast.
  if (d.blur_age < least_blur_hold) return true;
  if (d.blur_reaches.size() != now.size() || d.blur_age + 1 > most_blur_age) return false;
  const auto meets = [&](const GpuRect& r) {
    return std::ranges::any_of(under, [&](const GpuRect& u) { return clip_rect(r, u).width > 0; });
  };
  const double most = 2.0 * limit;
  for (std::size_t i = 0; i < now.size(); ++i) {
    const GpuRect& a = d.blur_reaches[i];
    const GpuRect& b = now[i];
    if (!meets(a) && !meets(b)) continue;
    const double dx = (2.0 * b.x + b.width) - (2.0 * a.x + a.width);
    const double dy = (2.0 * b.y + b.height) - (2.0 * a.y + a.height);
    if (std::abs(dx) > most || std::abs(dy) > most) return false;
  }
  return true;
}

// Where the blur differs when the tank changed in `tank`: a blurred texel reads 4 by 4 pixels, then
// `reach` texels across and down, so each rectangle grows by a texel more than that each way.
std::vector<GpuRect> blur_spread(std::span<const GpuRect> tank, std::uint32_t reach) {
  const std::int32_t grow = std::int32_t((reach + 1) * glass_down);
  std::vector<GpuRect> out;
  for (const GpuRect& r : tank) out.push_back({r.x - grow, r.y - grow, r.width + 2 * grow, r.height + 2 * grow});
  return out;
}

// How far from its own pixel a quad reads the blur, in target pixels (the lens's and the liquid
// look's bends and the filtered texel), or none for a quad that does not read it.
std::optional<float> blur_read_reach(const Quad& q, const View& view, std::uint32_t look) {
  const float dpr = view.dpr;
  const float bend = std::abs(view.liquid2[0]);
  const bool lens = look == 2 && view.lens[0] > 0.0f;
  const float lens_reach = view.lens[0] * dpr * std::abs(view.lens[1]) * (1.0f + std::abs(view.lens[2])) +
                           std::abs(view.lens[3]) * dpr;
  const float texel = 2.0f * float(glass_down);
  const float hover = std::abs(1.0f + 0.8f * std::min(q.flow[0], 1.0f));  // a lit control bends more
  switch (q.kind) {
    case quad_frost: return texel + (lens ? lens_reach : look == 2 ? 18.0f * dpr * 1.4f * bend : 0.0f);
    case quad_glass:
      if (look != 2 || q.flow[3] <= 0.5f) return std::nullopt;
      return texel + (lens ? lens_reach : 14.0f * dpr * 1.2f * bend * hover);
    case quad_pane: {
      // Its bend grows with the pane up to a bubble's; it reads its middle too, inside its reach.
      const float widest = std::max(10.0f * dpr, 0.36f * std::min(q.rect[2], q.rect[3]));
      return texel + (lens ? lens_reach : widest * 1.2f * std::max(1.0f, look == 2 ? 1.9f * bend * hover : 1.0f));
    }
    default: return std::nullopt;
  }
}

// The parts of the panel that read the blur where it changed: a frost or glass quad within its
// reading reach of a change, and a pane (which also reads the blur at its middle) whole.
void blur_readers(std::span<const Quad> quads, std::span<const GpuRect> changed, const View& view, std::uint32_t look,
                  std::vector<GpuRect>& out) {
  for (const Quad& q : quads) {
    const std::optional<float> read = blur_read_reach(q, view, look);
    if (!read) continue;
    const GpuRect reach = quad_reach(q, view.dpr, look);
    const auto grow = std::int32_t(std::ceil(*read)) + 1;
    for (const GpuRect& c : changed) {
      const GpuRect part = clip_rect({c.x - grow, c.y - grow, c.width + 2 * grow, c.height + 2 * grow}, reach);
      if (part.width <= 0) continue;
      out.push_back(q.kind == quad_pane ? reach : part);
      if (q.kind == quad_pane) break;
    }
  }
}

}  // namespace

float blur_drift_limit(float dpr) { return blur_strength(dpr).sigma * float(glass_down) * 0.5f; }

QuadShift quad_shift(std::span<const Quad> last, std::span<const Quad> now) {
  QuadShift shift;
  shift.last_count = last.size();
  shift.count = now.size();
  const std::size_t both = std::min(last.size(), now.size());
  while (shift.same_first < both && same_one(last[shift.same_first], now[shift.same_first])) ++shift.same_first;
  while (shift.same_first + shift.same_last < both &&
         same_one(last[last.size() - 1 - shift.same_last], now[now.size() - 1 - shift.same_last]))
    ++shift.same_last;
  return shift;
}

bool QuadShift::maps(std::uint32_t last_at, std::uint32_t at) const {
  // Drawing holds an index to the list's end; one among the leading quads stays where it was, one
  // among the trailing quads moves with them.
  const std::size_t last_index = std::min<std::size_t>(last_at, last_count), index = std::min<std::size_t>(at, count);
  const bool leading = last_index <= same_first && index == last_index;
  const bool trailing = last_index + same_last >= last_count && index + last_count == last_index + count &&
                        index + same_last >= count;
  return leading || trailing;
}

GpuRect clip_rect(const GpuRect& a, const GpuRect& b) {
  const std::int64_t x = std::max(a.x, b.x), y = std::max(a.y, b.y);
  const std::int64_t r = std::min(right_of(a), right_of(b)), bt = std::min(bottom_of(a), bottom_of(b));
  if (r <= x || bt <= y) return {};
  return {std::int32_t(x), std::int32_t(y), std::int32_t(r - x), std::int32_t(bt - y)};
}

std::vector<GpuRect> cut_rects(std::span<const GpuRect> rects, const GpuRect& hole) {
  std::vector<GpuRect> out;
  for (const GpuRect& r : rects) {
    if (empty(r)) continue;
    const GpuRect inside = clip_rect(hole, r);
    if (empty(inside)) {
      out.push_back(r);
      continue;
    }
    cut_out(r, inside, out);
  }
  return out;
}

GpuRect fish_reach(const Instance& fish, const View& view, std::uint32_t scale, bool silhouette) {
  const float dpr = view.dpr;
  const float px = dpr * fish.zoom;
  float grow = glowing(fish) ? glow_margin * dpr : 0.0f;
  if ((view.fringe[3] > 0.0f || (fish.tint & tint_ring) != 0) && !silhouette)
    grow = std::max(grow, fringe_margin * dpr * fish.zoom);
  const float room = grow + (silhouette ? silhouette_rim * dpr : 0.0f);
  const float s = static_cast<float>(scale);
  return rect_of((fish.center[0] + fish.reach[0] * px - room) * s, (fish.center[1] + fish.reach[1] * px - room) * s,
                 (fish.center[0] + fish.reach[2] * px + room) * s, (fish.center[1] + fish.reach[3] * px + room) * s);
}

GpuRect quad_reach(const Quad& q, float dpr, std::uint32_t look) {
  const bool liquid = look != 0;
  const auto drop = [&](float k) { return (2.0f + 3.0f * k) * dpr; };
  const auto spread = [&](float k) { return (4.0f + 8.0f * k) * dpr; };
  float m = 1.0f;
  switch (q.kind) {
    case quad_glyph: m = 0.0f; break;
    case quad_frost: m = q.shape[0] + 1.0f; break;
    case quad_glass: m = q.shape[0] + 1.0f + (liquid ? drop(1.0f) + spread(1.0f) : 0.0f); break;
    case quad_sheet: m = liquid ? 4.0f * dpr : 1.0f; break;
    case quad_pane: {
      const float k = std::min(1.0f, std::min(q.rect[2], q.rect[3]) / (pane_full * dpr));
      m = drop(k) + spread(k) + 1.0f;
      break;
    }
    default: break;
  }
  if (q.rest[1] > 0.0f) m = std::max(m, (flare_reach + 2.0f) * dpr);
  float lo_x = -m, lo_y = -m, hi_x = q.rect[2] + m, hi_y = q.rect[3] + m;
  if (q.kind == quad_glass) {
    const float quarter = 0.25f * std::abs(q.uv[0]);
    if (q.extra[0] > 2.5f) {
      lo_x = std::min(lo_x, q.lens[0] - m - quarter);
      lo_y = std::min(lo_y, q.lens[1] - m - quarter);
      hi_x = std::max(hi_x, q.lens[0] + q.extra[1] + m + quarter);
      hi_y = std::max(hi_y, q.lens[1] + q.extra[2] + m + quarter);
    } else if (q.lens[2] != 0.0f) {
      // A lens (radius above 0) or a tail (its code below 0): its whole reach either way.
      const float r = std::abs(q.lens[2]) + m + quarter + std::max(q.uv[1], 0.0f) + 1.0f;
      lo_x = std::min(lo_x, q.lens[0] - r);
      lo_y = std::min(lo_y, q.lens[1] - r);
      hi_x = std::max(hi_x, q.lens[0] + r);
      hi_y = std::max(hi_y, q.lens[1] + r);
    }
  }
  return rect_of(q.rect[0] + lo_x, q.rect[1] + lo_y, q.rect[0] + hi_x, q.rect[1] + hi_y);
}

std::vector<GpuRect> merge_damage(std::vector<GpuRect> rects, GpuRect bounds, std::uint32_t align, std::size_t most) {
  const auto a = static_cast<std::int64_t>(std::max<std::uint32_t>(align, 1));
  std::vector<GpuRect> out;
  for (GpuRect r : rects) {
    r = clip_rect(r, bounds);
    if (empty(r)) continue;
    if (a > 1) {
      const std::int64_t x = r.x / a * a, y = r.y / a * a;
      const std::int64_t right = (right_of(r) + a - 1) / a * a, bottom = (bottom_of(r) + a - 1) / a * a;
      r = {std::int32_t(x), std::int32_t(y), std::int32_t(right - x), std::int32_t(bottom - y)};
    }
    out.push_back(r);
  }
  // Joined or cut until no two overlap: each pixel is then drawn inside one rectangle only. Two that
  // overlap are joined when their box adds little that neither covers; otherwise the smaller keeps
  // only its parts outside the larger, so a crowd of fish does not grow into one box round all of it.
  //
  // Each step takes the first overlapping pair in list order. The rectangles before the pair's first
  // overlap none after them, and a step changes only that first one (a join) or adds rectangles at
  // the end (a cut), so the next search goes through those earlier ones against the changed
  // rectangles alone: the same pairs, found without going through every pair again.
  std::size_t steps = 0;
  std::size_t settled = 0;            // rectangles before it overlap none but, maybe, the fresh ones
  std::vector<std::size_t> fresh;     // in list order
  while (true) {
    // A crowd that would need that many is drawn whole anyway.
    if (out.size() > 4 * most || ++steps > 64 * most) return {bounds};
    std::size_t i = 0, j = 0;
    bool found = false;
    for (std::size_t a = 0; a < settled && !found; ++a) {
      for (const std::size_t b : fresh) {
        if (b <= a || !overlap(out[a], out[b])) continue;
        i = a;
        j = b;
        found = true;
        break;
      }
    }
    for (std::size_t a = settled; a < out.size() && !found; ++a) {
      for (std::size_t b = a + 1; b < out.size(); ++b) {
        if (!overlap(out[a], out[b])) continue;
        i = a;
        j = b;
        found = true;
        break;
      }
    }
    if (!found) break;
    settled = i;
    fresh.clear();
    const GpuRect joined = join(out[i], out[j]);
    const std::int64_t both = area(out[i]) + area(out[j]) - area(clip_rect(out[i], out[j]));
    if (area(joined) - both <= join_waste) {
      out[i] = joined;
      out.erase(out.begin() + std::ptrdiff_t(j));
      fresh.push_back(i);
    } else {
      const bool j_smaller = area(out[j]) <= area(out[i]);
      const GpuRect big = j_smaller ? out[i] : out[j], small = j_smaller ? out[j] : out[i];
      out.erase(out.begin() + std::ptrdiff_t(j));
      out.erase(out.begin() + std::ptrdiff_t(i));
      const std::size_t added = out.size();
      out.push_back(big);
      cut_out(small, big, out);
      for (std::size_t k = added; k < out.size(); ++k) fresh.push_back(k);
    }
  }
  std::int64_t total = 0;
  for (const GpuRect& r : out) total += area(r);
  if (out.size() > most || total * 2 > area(bounds)) return {bounds};
  return out;
}

void take_damage(FrameDamage& d, const View& view, const Renderer& renderer, const Glass& glass,
                 std::span<const Quad> quads) {
  const FrameLists& lists = renderer.lists;
  const std::uint32_t n = lists.count, school = lists.school_count;
  const std::uint32_t scale = renderer.layer ? renderer.layer->size.scale : 1;
  const GpuRect bounds{0, 0, std::int32_t(view.size[0]), std::int32_t(view.size[1])};
  View tank = view;
  if (renderer.layer) {
    tank.size = {float(renderer.layer->size.width), float(renderer.layer->size.height)};
    tank.dpr = 1.0f;
  }

  d.rects.clear();
  d.tank_rects.clear();
  d.blur = true;
  bool kept = false;                 // the blur lags the tank this frame
  std::vector<GpuRect> now_reaches;  // the school's, for a kept blur
  if (glass.frost)
    for (std::uint32_t i = 0; i < school; ++i) now_reaches.push_back(fish_reach(lists.instances[i], tank, scale, false));
  const QuadShift shift = quad_shift(d.last_quads, quads);
  d.whole = !d.have_last || !same_one(d.last_view, view) || d.last_no_water != renderer.no_water ||
            d.last_frost != glass.frost || glass.glyphs_written ||
            !shift.maps(d.last_marker, glass.fish_marker) || d.last_scissors.size() != glass.scissors.size() ||
            !std::equal(d.last_scissors.begin(), d.last_scissors.end(), glass.scissors.begin(),
                        [&](const UiScissor& a, const UiScissor& b) {
                          return a.rect == b.rect && shift.maps(a.first, b.first) && shift.maps(a.end, b.end);
                        });
  if (!d.whole) {
    std::vector<GpuRect> changed;  // under the tank's fish
    std::vector<GpuRect> panel;    // the panel's quads and its fish
    const std::uint32_t last_n = static_cast<std::uint32_t>(d.last_instances.size());
    const bool runs_same = d.last_overlay_runs == lists.overlay_runs;
    // The fish before and now, by draw order: a fish that changed, or now stands where another did,
    // is drawn again where it was and where it is.
    const auto reach_of = [&](const Instance& f, std::size_t i, std::uint32_t schooled, bool now) {
      if (i < schooled) return fish_reach(f, tank, scale, false);
      const std::vector<OverlayRun>& runs = now ? lists.overlay_runs : d.last_overlay_runs;
      bool silhouette = false;
      for (const OverlayRun& run : runs)
        if (i >= run.first && i < run.end) silhouette = run.pipeline == 1;
      return fish_reach(f, view, 1, silhouette);
    };
    for (std::size_t i = 0; i < std::max(n, last_n); ++i) {
      const bool was = i < last_n, is = i < n;
      const bool same_kind = was && is && (i < school) == (i < d.last_school);
      if (same_kind && (i < school || runs_same) && same_fish(d, i, lists)) continue;
      if (was) (i < d.last_school ? changed : panel).push_back(reach_of(d.last_instances[i], i, d.last_school, false));
      if (is) (i < school ? changed : panel).push_back(reach_of(lists.instances[i], i, school, true));
    }
    bool frost_changed = false;
    const auto changed_quads = [&](std::span<const Quad> list, std::size_t end) {
      for (std::size_t i = shift.same_first; i < end; ++i) {
        panel.push_back(quad_reach(list[i], view.dpr, glass.look));
        frost_changed = frost_changed || list[i].kind == quad_frost;
      }
    };
    changed_quads(d.last_quads, d.last_quads.size() - shift.same_last);
    changed_quads(quads, quads.size() - shift.same_last);
    d.tank_rects = merge_damage(changed, bounds, scale, most_rects);
    if (glass.frost) {
      // The blur reads the tank within its first stage's scissors, counted in blurred texels of glass_down pixels.
      std::vector<GpuRect> under;
      for (const GpuRect& s : glass.blur_scissors[0])
        under.push_back({s.x * std::int32_t(glass_down), s.y * std::int32_t(glass_down),
                         s.width * std::int32_t(glass_down), s.height * std::int32_t(glass_down)});
      bool tank_under = false;
      for (const GpuRect& u : under)
        for (const GpuRect& r : d.tank_rects) tank_under = tank_under || clip_rect(r, u).width > 0;
      kept = tank_under && !frost_changed && d.keep_frost &&
             blur_holds(d, now_reaches, under, blur_drift_limit(view.dpr));
      // A blur kept while the tank changed is made again once the tank stands still, so it never
      // stays behind what it shows.
      const bool behind = !tank_under && !d.tank_since_blur.empty();
      d.blur = frost_changed || (tank_under && !kept) || behind;
      if (kept) {
        // A fish seen only through a frost shows nothing new while the blur is kept: it is drawn in
        // the "scene" later, before the blur reads it again.
        d.tank_since_blur.insert(d.tank_since_blur.end(), changed.begin(), changed.end());
        const std::vector<GpuRect> middles = covered_middles(quads);
        std::erase_if(changed, [&](const GpuRect& r) {
          const bool hidden =
              std::ranges::any_of(middles, [&](const GpuRect& m) { return inside(clip_rect(r, bounds), m); });
          if (hidden) d.hidden_tank.push_back(r);
          return hidden;
        });
        d.tank_rects = merge_damage(changed, bounds, scale, most_rects);
      } else if (!d.hidden_tank.empty()) {
        std::vector<GpuRect> tank = changed;
        tank.insert(tank.end(), d.hidden_tank.begin(), d.hidden_tank.end());
        d.tank_rects = merge_damage(std::move(tank), bounds, scale, most_rects);
        d.hidden_tank.clear();
      }
      if (frost_changed) {
        // Frosts, glass and panes see the tank through the blur: all of the panel is drawn again.
        for (const Quad& q : quads)
          if (q.kind != quad_glyph) panel.push_back(quad_reach(q, view.dpr, glass.look));
      } else if (d.blur) {
        // The blur changed only round what changed in the tank since it was last made; only the
        // panel that reads it there is drawn again.
        std::vector<GpuRect> tank = d.tank_since_blur;
        tank.insert(tank.end(), d.tank_rects.begin(), d.tank_rects.end());
        blur_readers(quads, blur_spread(tank, blur_strength(view.dpr).reach), view, glass.look, panel);
      }
      if (d.blur) d.tank_since_blur.clear();
    }
    changed.insert(changed.end(), panel.begin(), panel.end());
    d.rects = merge_damage(std::move(changed), bounds, scale, most_rects);
    if (!glass.frost) d.tank_rects = d.rects;
    const auto all = [&](const std::vector<GpuRect>& r) { return r.size() == 1 && r.front() == bounds; };
    // With the blur kept the whole tank may be drawn again in the "scene" alone.
    if (all(d.rects) || (all(d.tank_rects) && !kept)) {
      d.whole = true;
      d.blur = true;
      d.rects.clear();
      d.tank_rects.clear();
    }
  }

  // A whole frame draws all of the "scene" and makes the blur.
  if (d.whole) {
    d.hidden_tank.clear();
    d.tank_since_blur.clear();
  }
  // A blur made now is what later frames may keep.
  if (!glass.frost) {
    d.blur_reaches.clear();
    d.blur_age = 0;
  } else if (d.whole || d.blur) {
    d.blur_reaches = std::move(now_reaches);
    d.blur_age = 0;
  } else if (kept) {
    ++d.blur_age;
  }

  d.have_last = true;
  d.last_view = view;
  d.last_no_water = renderer.no_water;
  d.last_frost = glass.frost;
  d.last_marker = glass.fish_marker;
  d.last_school = school;
  d.last_instances.assign(lists.instances.begin(), lists.instances.begin() + n);
  d.last_laid.assign(lists.laid.begin(), lists.laid.begin() + n);
  if (n > 0) {
    d.last_posed = lists.posed;
  } else {
    d.last_posed.clear();
  }
  d.last_overlay_runs = n > 0 ? lists.overlay_runs : std::vector<OverlayRun>{};
  d.last_quads.assign(quads.begin(), quads.end());
  d.last_scissors = glass.scissors;
}

}  // namespace kelvane
