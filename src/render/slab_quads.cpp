#include "render/slab_quads.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "species/chain.h"
#include "species/solid_body.h"

namespace kelvane {
namespace {

// Art pixels a cover is widened by: the shader's ray reaches a slab's edge within float rounding;
// where a slab lies nearly edge-on along its length its stretch there is taken as unbounded and
// the ray may meet it a little past its nominal length.
constexpr float rounding_slack = 0.02f;
constexpr float edge_on_slack = 0.25f;

// Alpha at or below which a fish leaves its tile clear whatever it hits.
constexpr float faintest = 0.002f;

// The rectangle round an outline, art pixels from the fish's middle, turned along its rows: the
// outline is its middle plus or minus each of three half edges, so along the rows' half edge it
// reaches that edge's length plus the others' shares, and square to it the others' shares alone.
struct Turned {
  Vec2f middle;
  Vec2f along;
  Vec2f across;
};
std::optional<Turned> turned_rect(const SlabOutline& outline, float slack) {
  const Vec2f& rows = outline.halves[1];
  const double length = std::hypot(double{rows[0]}, double{rows[1]});
  // A column of one row, or turned end-on to the view: the along edge or nothing leads.
  Vec2f lead = rows;
  double lead_length = length;
  if (!(length > 1e-3)) {
    lead = outline.halves[0];
    lead_length = std::hypot(double{lead[0]}, double{lead[1]});
    if (!(lead_length > 1e-6)) return std::nullopt;
  }
  const double ux = lead[0] / lead_length, uy = lead[1] / lead_length;
  double reach_u = slack, reach_n = slack;
  for (const Vec2f& h : outline.halves) {
    reach_u += std::fabs(h[0] * ux + h[1] * uy);
    reach_n += std::fabs(-h[0] * uy + h[1] * ux);
  }
  // The thousandth covers these sums' own rounding.
  reach_u = reach_u * 1.001 + 1e-3;
  reach_n = reach_n * 1.001 + 1e-3;
  return Turned{outline.middle,
                {static_cast<float>(ux * reach_u), static_cast<float>(uy * reach_u)},
                {static_cast<float>(-uy * reach_n), static_cast<float>(ux * reach_n)}};
}

}  // namespace

void add_slab_covers(const Chain& chain, const FishLayout& layout, std::vector<SlabCover>& covers) {
  constexpr float most = std::numeric_limits<float>::max();
  const std::uint32_t slabs = chain::slab_count(chain.long_body);
  // The march cuts a ray's stretch in a slab into this many pieces.
  const float pieces = 4.0f * std::ceil(layout.thick / fine_thickness_max - 0.001f);
  for (std::uint32_t k = 0; k < slabs; ++k) {
    const SlabExtent& extent = layout.extents[k];
    if (extent.top > extent.bottom) {
      covers.push_back({{most, most, -most, -most}, std::nullopt});
      continue;
    }
    const auto& c = chain.slabs[k];
    const float yaw = c[3], pitch = chain.slab_pitches[k];
    const float cy = std::cos(yaw), sy = std::sin(yaw), cp = std::cos(pitch), sp = std::sin(pitch);
    // The ray's direction in the slab's frame: along it, down its rows, across it.
    const float along = std::fabs(cp * sy), down = std::fabs(sp * sy), over = std::fabs(cy);
    // Edge-on to the view along its length and nearly along it across: the shader's ray test there
    // has no bound worth trusting, so such a slab is tested everywhere.
    if (along <= 2e-4f && over < 0.1f) {
      covers.push_back({{-most, -most, most, most}, std::nullopt});
      continue;
    }
    const float slack = along > 2e-4f ? rounding_slack : edge_on_slack;
    // A hit lies no farther across than the column's thickest texel, nor than the body's.
    const float thick = std::min(layout.thick, extent.thickest);
    // The longest piece: the ray's stretch inside the slab's length and the body's thickest across,
    // cut into the march's pieces; a piece carries the ray down the rows by its length times `down`.
    const float stretch = std::min(1.0f / std::max(along, 1e-6f), over > 1e-4f ? 2.0f * layout.thick / over : 1e9f);
    const float past_rows = down * stretch / pieces * 0.5f;
    // The slab's outline: its middle and the half edges along it, down its rows and across it, on
    // the screen (the axes' x and y).
    const float mid = (extent.top + extent.bottom) / 2.0f, half = (extent.bottom - extent.top) / 2.0f + past_rows;
    SlabOutline outline{{c[0] + mid * sp * cy, c[1] + mid * cp},
                        {Vec2f{0.5f * cp * cy, -0.5f * sp}, Vec2f{half * sp * cy, half * cp}, Vec2f{-thick * sy, 0.0f}}};
    float reach_x = slack, reach_y = slack;
    for (const Vec2f& h : outline.halves) {
      reach_x += std::fabs(h[0]);
      reach_y += std::fabs(h[1]);
    }
    const Vec2f m = outline.middle;
    covers.push_back({{m[0] - reach_x, m[1] - reach_y, m[0] + reach_x, m[1] + reach_y}, outline, slack});
  }
}

void slab_quads(std::span<const Instance> instances, std::span<const Laid> laid, std::span<const SlabCover> covers,
                std::span<const Posed> posed, std::vector<SlabQuad>& quads) {
  quads.clear();
  std::size_t cover_at = 0;
  for (std::size_t i = 0; i < instances.size(); ++i) {
    const Instance& fish = instances[i];
    const std::uint32_t slabs = laid[i].slabs;
    const std::span<const SlabCover> own = covers.subspan(cover_at, slabs);
    cover_at += slabs;
    const Vec4f& body = fish.body;
    if (!(fish.alpha > faintest) || body[2] <= body[0] || body[3] <= body[1]) continue;
    const float size = fish.size;
    // Atlas texels of a place in art pixels from the fish's middle (the tile middle is whole).
    const Vec2f tile = fish.tile;
    // The decals' points, whole points from the middle, as the shader floors them; the slots end
    // at the first negative role.
    std::vector<Vec2f> decal_points;
    const std::size_t after = std::size_t{laid[i].base} + slabs + (slabs + 1) / 2;
    for (std::size_t j = 0; j < decal_slots && after + j < posed.size(); ++j) {
      const Posed& slot = posed[after + j];
      if (slot[3] < 0.0f) break;
      decal_points.push_back({std::floor(slot[0] * size), std::floor(slot[1] * size)});
    }
    for (std::uint32_t k = 0; k < slabs; ++k) {
      const SlabCover& cover = own[k];
      if (cover.box.min_x > cover.box.max_x) continue;
      // The box's points, held to the body's: none means the slab covers no point of the tile.
      const float x0 = std::max(std::ceil(cover.box.min_x * size - 0.5f), body[0]);
      const float x1 = std::min(std::floor(cover.box.max_x * size - 0.5f), body[2] - 1.0f);
      const float y0 = std::max(std::ceil(cover.box.min_y * size - 0.5f), body[1]);
      const float y1 = std::min(std::floor(cover.box.max_y * size - 0.5f), body[3] - 1.0f);
      if (x1 < x0 || y1 < y0) continue;
      SlabQuad quad;
      quad.instance = static_cast<std::uint32_t>(i);
      quad.slab = k;
      const std::optional<Turned> rect = cover.outline ? turned_rect(*cover.outline, cover.slack) : std::nullopt;
      // The box's points as a quad, when it is no bigger than the turned rectangle.
      const float box_area = (x1 - x0 + 1.0f) * (y1 - y0 + 1.0f);
      const float rect_area =
          rect ? 4.0f * std::hypot(rect->along[0], rect->along[1]) * std::hypot(rect->across[0], rect->across[1]) *
                     size * size
               : std::numeric_limits<float>::max();
      if (rect && rect_area < box_area) {
        quad.middle = {tile[0] + rect->middle[0] * size, tile[1] + rect->middle[1] * size};
        quad.along = {rect->along[0] * size, rect->along[1] * size};
        quad.across = {rect->across[0] * size, rect->across[1] * size};
      } else {
        // The points x0 to x1 and y0 to y1 (all the body's for a slab with no outline to trust).
        quad.middle = {tile[0] + (x0 + x1 + 1.0f) * 0.5f, tile[1] + (y0 + y1 + 1.0f) * 0.5f};
        quad.along = {0.0f, (y1 - y0 + 1.0f) * 0.5f};
        quad.across = {(x1 - x0 + 1.0f) * 0.5f, 0.0f};
      }
      for (const Vec2f& point : decal_points) {
        if (point[0] >= x0 && point[0] <= x1 && point[1] >= y0 && point[1] <= y1) quad.slab |= slab_decals;
      }
      quads.push_back(quad);
    }
  }
}

void slab_corners(std::span<const SlabQuad> quads, std::vector<SlabCorner>& corners) {
  static constexpr float sides[6][2] = {{-1, -1}, {1, -1}, {-1, 1}, {-1, 1}, {1, -1}, {1, 1}};
  corners.resize(quads.size() * 6);
  SlabCorner* out = corners.data();
  for (const SlabQuad& q : quads) {
    for (const auto& side : sides) {
      *out++ = {{q.middle[0] + side[0] * q.across[0] + side[1] * q.along[0],
                 q.middle[1] + side[0] * q.across[1] + side[1] * q.along[1]},
                q.instance, q.slab};
    }
  }
}

}  // namespace kelvane
