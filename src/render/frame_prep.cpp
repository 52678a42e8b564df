/*
 * Turns one posed fish into the numbers the fish shader reads and the box it covers on screen.
 * lay_out_fish appends a block to the shared posed buffer and a Laid record that holds where the
 * block starts. For the box, slab_box projects one slab's solid rows, fish_box joins the slabs,
 * points_box snaps the result to whole points, and reach_box and tile_request each grow that body
 * box in their own way. The Chain and the FishLayout must be for the same body length, since both
 * are read side by side.
 */
#include "render/frame_prep.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/numeric.h"

namespace kelvane {
namespace {

// Unit vectors at right angles to one another, so any point of a slab is its middle plus a
// multiple of each, in art pixels, with no change of scale.
struct SlabAxes {
  std::array<float, 3> ex{};  // along the slab
  std::array<float, 3> ey{};  // down the art
  std::array<float, 3> ew{};  // across the body
};

// At yaw and pitch 0 these are plain x, y and z. The y part of ew is 0 at any angle, which is why
// slab_box adds no thickness up or down.
SlabAxes slab_axes(float yaw, float pitch) {
  const float cy = std::cos(yaw), sy = std::sin(yaw), cp = std::cos(pitch), sp = std::sin(pitch);
  return {{cp * cy, -sp, cp * sy}, {sp * cy, cp, sp * sy}, {-sy, 0.0f, cy}};
}

// The slab a decal column lies on: columns from the middle forward, then back from the last one.
std::uint32_t decal_slab(float x, bool long_body) {
  const std::uint32_t mid = chain::middle(long_body);
  const std::uint32_t last = 2 * mid - 5;  // 43, or 91 for a long body
  // A decal outside the columns that have slabs is held to the nearest end, so the index stays
  // inside the chain.
  const std::uint32_t column = std::clamp<std::uint32_t>(saturate_cast<std::uint32_t>(std::floor(x)), 6, last);
  // With the middle at 24, column 24 gives slab 0, 43 gives 19, 23 gives 20 and 6 gives 37.
  return column >= mid ? column - mid : last - column;
}

// The conversion comes before the clamp because an all-empty fish brings floats far beyond 32
// bits, where a plain cast is undefined.
std::int32_t held(float value, std::int32_t range) {
  return std::clamp(saturate_cast<std::int32_t>(value), -range, range);
}

// One point is spare past the art's half width: size 1.5 and extent 24 give 36 + 1 = 37.
std::int32_t box_range(float size, float extent) {
  return saturate_cast<std::int32_t>(std::ceil(size * extent)) + 1;
}

}  // namespace

FishLayout fish_layout(const SlabExtents& extents, bool long_body, float thick, bool glows, std::uint32_t second) {
  FishLayout layout;
  layout.extents = extents;
  layout.thick = thick;
  layout.margin = glows ? 2 : 1;
  layout.extent = long_body ? 48.0f : 24.0f;
  layout.slabs = chain::slab_count(long_body);
  layout.nose = chain::nose_slabs(long_body);
  layout.middle = chain::middle(long_body);
  // A short body gets layer 0 whatever the caller passed.
  layout.second = long_body ? second : 0;
  layout.long_body = long_body;
  return layout;
}

std::optional<LayerSize> layer_size(float width, float height, float dpr) {
  // Written as a negated comparison so that a NaN dpr is refused too; 1.5 and 2.5 are refused as
  // well.
  if (!(dpr >= 2.0f) || dpr != std::floor(dpr)) return std::nullopt;
  const std::uint32_t s = saturate_cast<std::uint32_t>(dpr);
  const std::uint32_t w = saturate_cast<std::uint32_t>(width), h = saturate_cast<std::uint32_t>(height);
  // Rounded up so the layer covers a last partial point: 801 pixels at scale 2 need 401.
  return LayerSize{s, (w + s - 1) / s, (h + s - 1) / s};
}

// Decal j fills slots 2j and 2j + 1, one for each flank, at the place its slab has been turned to.
// Decals past max_decals are ignored.
std::array<Posed, decal_slots> posed_decals(const Chain& chain, std::span<const Decal> decals) {
  std::array<Posed, decal_slots> slots;
  slots.fill({0.0f, 0.0f, 0.0f, -1.0f});
  const std::size_t used = std::min<std::size_t>(decals.size(), max_decals);
  for (std::size_t j = 0; j < used; ++j) {
    const Decal& decal = decals[j];
    const std::uint32_t k = decal_slab(decal.x, chain.long_body);
    const std::uint32_t column = chain::column(k, chain.long_body);
    // Offset from the centre of the slab's column: x 30.75 on column 30 gives 0.25. For a decal
    // held to an end column it can exceed half a pixel.
    const float u = decal.x - (static_cast<float>(column) + 0.5f);
    const float w = decal.y - 24.0f;
    const auto& c = chain.slabs[k];
    const SlabAxes axes = slab_axes(c[3], chain.slab_pitches[k]);
    const float role = decal.role;
    for (std::size_t flank = 0; flank < 2; ++flank) {
      const float across = flank == 0 ? decal.depth : -decal.depth;
      Posed& slot = slots[2 * j + flank];
      for (std::size_t a = 0; a < 3; ++a) slot[a] = c[a] + u * axes.ex[a] + w * axes.ey[a] + across * axes.ew[a];
      slot[3] = role;
    }
  }
  return slots;
}

// With 38 slabs the block is 38 chain entries, 19 turn entries, the decal slots and one ripple
// entry, in that order. The entries carry no tags, so a change of order or count must be matched
// in the shader.
void lay_out_fish(const Chain& chain, const FishLayout& layout, std::span<const Decal> decals, Vec2f ripple,
                  std::vector<Posed>& posed, std::vector<Laid>& laid) {
  // The start is the buffer's size before anything is appended, so this must run ahead of the
  // pushes below.
  laid.push_back({static_cast<std::uint32_t>(posed.size()), layout.slabs, layout.nose, layout.middle, layout.second});
  const std::uint32_t slabs = chain::slab_count(chain.long_body);
  for (std::uint32_t k = 0; k < slabs; ++k) posed.push_back(chain.slabs[k]);
  // Two slabs share an entry: cosine and sine of slab k, then of k + 1. An odd last slab leaves
  // the second pair 0.
  for (std::uint32_t k = 0; k < slabs; k += 2) {
    const float p0 = chain.slab_pitches[k];
    Posed turn{std::cos(p0), std::sin(p0), 0.0f, 0.0f};
    if (k + 1 < slabs) {
      turn[2] = std::cos(chain.slab_pitches[k + 1]);
      turn[3] = std::sin(chain.slab_pitches[k + 1]);
    }
    posed.push_back(turn);
  }
  const auto slots = posed_decals(chain, decals);
  posed.insert(posed.end(), slots.begin(), slots.end());
  posed.push_back({ripple[0], ripple[1], 0.0f, 0.0f});
}

std::optional<ArtBox> slab_box(const Chain& chain, const FishLayout& layout, std::uint32_t k, float thick) {
  const SlabExtent& extent = layout.extents[k];
  // Top below bottom marks a column with no solid texel.
  if (extent.top > extent.bottom) return std::nullopt;
  const auto& c = chain.slabs[k];
  const float yaw = c[3], p = chain.slab_pitches[k];
  const SlabAxes axes = slab_axes(yaw, p);
  // Half the slab's one-pixel length seen from the front, plus the thickness that yaw turns into
  // view: at yaw 0 and pitch 0 it is 0.5, side on it is about `thick`.
  const float rx = 0.5f * std::fabs(std::cos(p) * std::cos(yaw)) + thick * std::fabs(std::sin(yaw));
  const float ry = 0.5f * std::fabs(std::sin(p));
  constexpr float most = std::numeric_limits<float>::max();
  // Starts inside out, so the first end measured sets all four sides.
  ArtBox box{most, most, -most, -most};
  for (const float along : {extent.top, extent.bottom}) {
    const float x = c[0] + along * axes.ey[0], y = c[1] + along * axes.ey[1];
    box.min_x = std::min(box.min_x, x - rx);
    box.max_x = std::max(box.max_x, x + rx);
    box.min_y = std::min(box.min_y, y - ry);
    box.max_y = std::max(box.max_y, y + ry);
  }
  return box;
}

ArtBox fish_box(const Chain& chain, const FishLayout& layout) {
  constexpr float most = std::numeric_limits<float>::max();
  ArtBox box{most, most, -most, -most};
  const std::uint32_t slabs = chain::slab_count(chain.long_body);
  for (std::uint32_t k = 0; k < slabs; ++k) {
    const std::optional<ArtBox> slab = slab_box(chain, layout, k, layout.thick);
    if (!slab) continue;
    box.min_x = std::min(box.min_x, slab->min_x);
    box.max_x = std::max(box.max_x, slab->max_x);
    box.min_y = std::min(box.min_y, slab->min_y);
    box.max_y = std::max(box.max_y, slab->max_y);
  }
  return box;
}

// At size 2 an art box from -3.2 to 3.2 spans -6.4 to 6.4, giving left -6 and right 6: points -6
// to 5, whose centres run from -5.5 to 5.5.
PointsBox points_box(const ArtBox& box, float size, float extent) {
  const std::int32_t range = box_range(size, extent);
  // A point belongs to the body when its centre lies inside; the hundredth keeps edges that land
  // on a point's centre from flickering in and out.
  return {held(std::ceil(size * box.min_x - 0.5f - 0.01f), range), held(std::ceil(size * box.min_y - 0.5f - 0.01f), range),
          held(std::floor(size * box.max_x - 0.5f + 0.01f) + 1.0f, range),
          held(std::floor(size * box.max_y - 0.5f + 0.01f) + 1.0f, range)};
}

PointsBox reach_box(const PointsBox& body, std::uint32_t margin, float size, float extent) {
  const std::int32_t range = box_range(size, extent);
  const auto m = static_cast<std::int32_t>(margin);
  // Worked in 64 bits so that adding the margin cannot overflow before the clamp.
  auto hold = [&](std::int64_t v) { return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, -range, range)); };
  return {hold(std::int64_t{body.left} - m), hold(std::int64_t{body.top} - m), hold(std::int64_t{body.right} + m),
          hold(std::int64_t{body.bottom} + m)};
}

TileRequest tile_request(const PointsBox& body, std::uint32_t margin, bool overlay) {
  // The margin, two more points on every side, and another four for an overlay.
  const std::int64_t pad = margin + 2 + (overlay ? 4 : 0);
  auto side = [&](std::int32_t lo, std::int32_t hi) {
    // A body from -6 to 6 with pad 3 asks for 12 + 6 = 18 points, its middle at 9. An inside-out
    // box can come out negative and is held at 0, as the unsigned cast would wrap.
    return static_cast<std::uint32_t>(std::max<std::int64_t>(std::int64_t{hi} - lo + 2 * pad, 0));
  };
  return {{side(body.left, body.right), side(body.top, body.bottom)},
          {static_cast<float>(pad - body.left), static_cast<float>(pad - body.top)}};
}

}  // namespace kelvane
