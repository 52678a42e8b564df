#pragma once
// Which of a fish's slabs can cover each small cell of its tile. The tile pass tests a point's ray
// against every slab of the chain, and on a CPU rasteriser that test is most of a crowded frame;
// a slab whose outline on the tile (its column's rows, one art pixel long and its thickest texel
// across, turned) misses a cell cannot be hit from any point in it, so the shader tests only the
// slabs binned to the point's cell, in chain order: the same hits, far fewer tests. Only a whole
// block of fragments skipping a slab saves anything on such a rasteriser, so the binning is where
// a test is left out, not a test in the shader. Cells are blocks of atlas texels on a grid fixed to
// the atlas. On llvmpipe a cell of one texel costs least: the loop runs as often as the busiest
// point of a block of fragments needs, and the smaller the cells the fewer slabs the busiest holds
// (a crowded frame spends about a fifth less than with cells of 2 by 4; 2 by 2 and 1 by 2 lie
// between, and a tall cell, 1 by 8, costs more).

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "render/frame_prep.h"
#include "render/gpu_types.h"

namespace kelvane {

// Atlas texels a cell across and down.
struct SlabCell {
  std::uint32_t x = 1;
  std::uint32_t y = 1;
};
// The cells the tile pass reads; the shader text has them as SLAB_CELL.
inline constexpr SlabCell slab_cell{1, 1};

// Words a cell: one bit a slab and one more, the top bit of the last word, set when a decal's
// point lies in the cell. Only there does the tile pass look through the fish's decal slots.
inline constexpr std::uint32_t cell_words(std::uint32_t slabs) { return (slabs + 32) / 32; }
inline constexpr std::uint32_t decal_bit = 1u << 31;

// What a slab can cover: its box, widened by the slack, and within it its outline when it has one
// worth trusting. A cell the box reaches but the outline, widened by as much, misses holds no point
// that can hit the slab: a tilted slab's box is far wider than the slab.
struct SlabCover {
  ArtBox box;
  std::optional<SlabOutline> outline;
};

// The slabs' covers of one posed fish, in chain order (an empty column's box has its left right of
// its right), appended to `covers`.
void add_slab_covers(const Chain& chain, const FishLayout& layout, std::vector<SlabCover>& covers);

// The cells buffer the tile pass reads: for each instance a head of four values (where its masks
// start, its grid's first cell column and row in the atlas, its grid's width in cells), then each
// instance's grid of cells, row by row, `cell_words` words a cell. `covers` holds each instance's
// slabs' covers, in instance order, as many as its Laid record's slabs; `posed` the frame's posed
// blocks, whose decal slots mark their cells; `cell` the cells' shape.
void bin_slabs(std::span<const Instance> instances, std::span<const Laid> laid, std::span<const SlabCover> covers,
               std::span<const Posed> posed, std::vector<std::uint32_t>& cells, SlabCell cell = slab_cell);

}  // namespace kelvane
