#include "render/slab_cells.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>

#include "base/numeric.h"
#include "species/chain.h"

namespace kelvane {
namespace {

// Art pixels a box is widened by: the shader's ray reaches a slab's edge within float rounding,
// and where a slab lies nearly along both the view and the screen it may meet the ray a little
// past its nominal length (the shader's stretch there is taken as unbounded).
constexpr float slack = 0.25f;

// A slab lying edge-on to the view along its length and nearly along it across: the shader's ray
// test there has no bound worth trusting, so such a slab is tested everywhere.
bool unbounded(const Chain& chain, std::uint32_t k) {
  const float yaw = chain.slabs[k][3], pitch = chain.slab_pitches[k];
  return std::fabs(std::cos(pitch) * std::sin(yaw)) <= 2e-4f && std::fabs(std::cos(yaw)) < 0.1f;
}

// The cell a texel lies in along one axis, `cell` texels a cell.
std::int32_t floor_cell(std::int64_t texel, std::uint32_t cell) {
  const auto side = static_cast<std::int64_t>(cell);
  return static_cast<std::int32_t>(texel >= 0 ? texel / side : -((-texel + side - 1) / side));
}

// The outline's edges' normals, each with how far from the outline's middle along it a cell's
// middle may lie and the cell still meet the outline widened by the slack: a cell `half` art
// pixels either side of its middle further along one than that misses the slab.
struct Parting {
  std::array<std::array<double, 3>, 3> normals{};  // x, y, reach
  std::size_t count = 0;
  Vec2f middle{};

  Parting(const SlabOutline& outline, Vec2f half) : middle(outline.middle) {
    for (const Vec2f& edge : outline.halves) {
      const double length = std::hypot(double{edge[0]}, double{edge[1]});
      if (!(length > 1e-6)) continue;
      const double nx = -edge[1] / length, ny = edge[0] / length;
      // The thousandth covers this sum's own rounding.
      double reach = half[0] * std::fabs(nx) + half[1] * std::fabs(ny) + slack + 1e-3;
      for (const Vec2f& h : outline.halves) reach += std::fabs(h[0] * nx + h[1] * ny);
      normals[count++] = {nx, ny, reach};
    }
  }

  bool misses(double x, double y) const {
    x -= middle[0];
    y -= middle[1];
    for (std::size_t i = 0; i < count; ++i) {
      if (std::fabs(x * normals[i][0] + y * normals[i][1]) > normals[i][2]) return true;
    }
    return false;
  }
};

}  // namespace

void add_slab_covers(const Chain& chain, const FishLayout& layout, std::vector<SlabCover>& covers) {
  constexpr float most = std::numeric_limits<float>::max();
  const std::uint32_t slabs = chain::slab_count(chain.long_body);
  for (std::uint32_t k = 0; k < slabs; ++k) {
    // A hit lies no farther across than the column's thickest texel, nor than the body's.
    const float thick = std::min(layout.thick, layout.extents[k].thickest);
    const std::optional<ArtBox> box = slab_box(chain, layout, k, thick);
    if (!box) {
      covers.push_back({{most, most, -most, -most}, std::nullopt});
    } else if (unbounded(chain, k)) {
      covers.push_back({{-most, -most, most, most}, std::nullopt});
    } else {
      covers.push_back({{box->min_x - slack, box->min_y - slack, box->max_x + slack, box->max_y + slack},
                        slab_outline(chain, layout, k, thick)});
    }
  }
}

void bin_slabs(std::span<const Instance> instances, std::span<const Laid> laid, std::span<const SlabCover> covers,
               std::span<const Posed> posed, std::vector<std::uint32_t>& cells, SlabCell cell) {
  cells.assign(instances.size() * 4, 0);
  std::size_t box_at = 0;
  for (std::size_t i = 0; i < instances.size(); ++i) {
    const Instance& fish = instances[i];
    const std::uint32_t slabs = laid[i].slabs;
    const std::uint32_t words = cell_words(slabs);
    // The tile's texels: its middle plus the body box, right and bottom exclusive.
    const auto mid_x = saturate_cast<std::int32_t>(fish.tile[0]), mid_y = saturate_cast<std::int32_t>(fish.tile[1]);
    const auto left = saturate_cast<std::int32_t>(fish.body[0]), top = saturate_cast<std::int32_t>(fish.body[1]);
    const auto right = saturate_cast<std::int32_t>(fish.body[2]), bottom = saturate_cast<std::int32_t>(fish.body[3]);
    const std::span<const SlabCover> own = covers.subspan(box_at, slabs);
    box_at += slabs;
    std::uint32_t* head = cells.data() + 4 * i;
    head[0] = static_cast<std::uint32_t>(cells.size());
    if (right <= left || bottom <= top) continue;
    const auto cell_x = [&](std::int64_t x) { return floor_cell(std::int64_t{mid_x} + x, cell.x); };
    const auto cell_y = [&](std::int64_t y) { return floor_cell(std::int64_t{mid_y} + y, cell.y); };
    const std::int32_t gx0 = cell_x(left), gy0 = cell_y(top);
    const float size = fish.size;
    // A cell's points' centres in art pixels from the fish's middle: its middle, at atlas cell
    // (gx, gy), and as far as the outer ones lie either side of it.
    const auto cell_middle = [&](std::int64_t g, std::uint32_t side, std::int32_t mid) {
      return (static_cast<double>(g * side - mid) + 0.5 * side) / size;
    };
    const Vec2f cell_half{(cell.x - 1) * 0.5f / size, (cell.y - 1) * 0.5f / size};
    const std::int32_t gx1 = cell_x(std::int64_t{right} - 1), gy1 = cell_y(std::int64_t{bottom} - 1);
    const auto width = static_cast<std::uint32_t>(gx1 - gx0 + 1), height = static_cast<std::uint32_t>(gy1 - gy0 + 1);
    head[1] = static_cast<std::uint32_t>(gx0);
    head[2] = static_cast<std::uint32_t>(gy0);
    head[3] = width;
    const std::size_t base = cells.size();
    cells.resize(base + std::size_t{width} * height * words, 0);
    for (std::uint32_t k = 0; k < slabs; ++k) {
      const ArtBox& box = own[k].box;
      if (box.min_x > box.max_x) continue;
      // The points whose centres, (pt + 0.5) / size art pixels from the middle, lie in the box,
      // held to the tile's.
      const auto first = [&](float lo, std::int32_t least) {
        return std::max(saturate_cast<std::int32_t>(std::ceil(lo * size - 0.5f)), least);
      };
      const auto last = [&](float hi, std::int32_t most) {
        return std::min(saturate_cast<std::int32_t>(std::floor(hi * size - 0.5f)), most);
      };
      const std::int32_t x0 = first(box.min_x, left), x1 = last(box.max_x, right - 1);
      const std::int32_t y0 = first(box.min_y, top), y1 = last(box.max_y, bottom - 1);
      if (x1 < x0 || y1 < y0) continue;
      const std::int32_t cx0 = cell_x(x0) - gx0, cx1 = cell_x(x1) - gx0;
      const std::int32_t cy0 = cell_y(y0) - gy0, cy1 = cell_y(y1) - gy0;
      const std::uint32_t word = k / 32, bit = std::uint32_t{1} << (k % 32);
      const std::optional<Parting> parting =
          own[k].outline ? std::optional<Parting>(std::in_place, *own[k].outline, cell_half) : std::nullopt;
      for (std::int32_t cy = cy0; cy <= cy1; ++cy) {
        std::uint32_t* row = cells.data() + base + (std::size_t(cy) * width) * words;
        const double y = cell_middle(std::int64_t{cy} + gy0, cell.y, mid_y);
        for (std::int32_t cx = cx0; cx <= cx1; ++cx) {
          if (parting && parting->misses(cell_middle(std::int64_t{cx} + gx0, cell.x, mid_x), y)) continue;
          row[std::size_t(cx) * words + word] |= bit;
        }
      }
    }
    // A decal takes the one point its slot's place lies in, as the shader floors it; the slots end
    // at the first negative role.
    const std::size_t after = std::size_t{laid[i].base} + slabs + (slabs + 1) / 2;
    for (std::size_t j = 0; j < decal_slots && after + j < posed.size(); ++j) {
      const Posed& slot = posed[after + j];
      if (slot[3] < 0.0f) break;
      const float px = std::floor(slot[0] * size), py = std::floor(slot[1] * size);
      if (!(px >= float(left) && px < float(right) && py >= float(top) && py < float(bottom))) continue;
      const std::int32_t cx = cell_x(std::int32_t(px)) - gx0;
      const std::int32_t cy = cell_y(std::int32_t(py)) - gy0;
      cells[base + (std::size_t(cy) * width + std::size_t(cx)) * words + words - 1] |= decal_bit;
    }
  }
}

}  // namespace kelvane
