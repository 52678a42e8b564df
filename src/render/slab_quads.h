#pragma once
// The tile pass draws each slab of a fish as a quad of its own over the tile points it can cover,
// and the depth test keeps the nearest slab's hit at each point. A point's ray is tested only
// against the slabs whose quads cover it, each slab's turn worked out once for its quad rather than
// once a point, and the nearest wins (the earlier in the chain on a tie, as the quads are drawn in
// chain order): the same hits as testing every slab from every point.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "render/frame_prep.h"
#include "render/gpu_types.h"

namespace kelvane {

// What a slab can cover: its box, widened by the slack, and within it its outline when it has one
// worth trusting (a slab edge-on to the view both along and across has none, and covers the tile),
// to be widened by the slack on every side. A point's ray is tested at the middles of short pieces
// and hits where the surface lies anywhere in the piece, so the outline's rows reach on by as far as
// a piece can carry the ray down them.
struct SlabCover {
  ArtBox box;
  std::optional<SlabOutline> outline;
  float slack = 0.0f;
};

// The slabs' covers of one posed fish, in chain order (an empty column's box has its left right of
// its right), appended to `covers`.
void add_slab_covers(const Chain& chain, const FishLayout& layout, std::vector<SlabCover>& covers);

// One slab's quad in atlas texels: its middle and two half sides, the first along its rows, the
// second across them. `instance` is the fish's instance index; `slab` its chain index, with
// `slab_decals` set when a decal's point may lie under the quad (only there does the tile pass look
// through the fish's decal slots).
struct SlabQuad {
  Vec2f middle{};
  Vec2f along{};
  Vec2f across{};
  std::uint32_t instance = 0;
  std::uint32_t slab = 0;
};
// One corner of a slab's quad as the tile pass draws it, six a quad (two triangles).
struct SlabCorner {
  Vec2f at{};
  std::uint32_t instance = 0;
  std::uint32_t slab = 0;
};
static_assert(sizeof(SlabCorner) == 16);
void slab_corners(std::span<const SlabQuad> quads, std::vector<SlabCorner>& corners);
inline constexpr std::uint32_t slab_decals = 1u << 31;

// The quads of every slab that can cover a point of its fish's tile, fish by fish in instance order
// and each fish's in chain order. `covers` holds each instance's slabs' covers, as many as its Laid
// record's slabs; `posed` the frame's posed blocks, whose decal slots mark the quads. A fish too
// faint to leave anything in its tile has none.
void slab_quads(std::span<const Instance> instances, std::span<const Laid> laid, std::span<const SlabCover> covers,
                std::span<const Posed> posed, std::vector<SlabQuad>& quads);

}  // namespace kelvane
