#pragma once
// What the fish shader reads of one posed fish: its block of the posed buffer (chain, slab turns,
// decal slots, fin ripple), its Laid record, its box on its tile and the tile it asks for, and the
// one-pixel-a-point layer the school is drawn into at a whole dpr.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "render/gpu_types.h"
#include "render/tile_atlas.h"
#include "species/chain.h"
#include "species/solid_body.h"

namespace kelvane {

// The per-species record the frame reads, made once with the renderer.
struct FishLayout {
  SlabExtents extents{};
  float thick = 3.2f;        // thickest half thickness, art pixels
  std::uint32_t margin = 1;  // points kept round the body for the outline: 2 for a glowing species
  float extent = 24.0f;      // half the art's width: 24, or 48 for a long body
  std::uint32_t slabs = 38;
  std::uint32_t nose = 20;
  std::uint32_t middle = 24;
  std::uint32_t second = 0;  // a long body's second art layer
  bool long_body = false;
};

FishLayout fish_layout(const SlabExtents& extents, bool long_body, float thick, bool glows, std::uint32_t second);

// The one-pixel-a-point layer: on at a whole dpr of 2 or more.
struct LayerSize {
  std::uint32_t scale = 1;
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  friend bool operator==(const LayerSize&, const LayerSize&) = default;
};
std::optional<LayerSize> layer_size(float width, float height, float dpr);

// The 32 decal slots of a posed fish: each of the first 16 decals marks both flanks, unused slots
// have role -1.
std::array<Posed, decal_slots> posed_decals(const Chain& chain, std::span<const Decal> decals);

// Appends the fish's Laid record and its block of the posed buffer.
void lay_out_fish(const Chain& chain, const FishLayout& layout, std::span<const Decal> decals, Vec2f ripple,
                  std::vector<Posed>& posed, std::vector<Laid>& laid);

// The fish's box in art pixels from its middle (min x, min y, max x, max y); empty columns add
// nothing, so an all-empty fish gets a box whose left lies right of its right.
struct ArtBox {
  float min_x = 0.0f;
  float min_y = 0.0f;
  float max_x = 0.0f;
  float max_y = 0.0f;
};
ArtBox fish_box(const Chain& chain, const FishLayout& layout);
// A slab's outline, art pixels from the middle: the sum of three half edges about its middle, one
// along the slab, one down its rows and one across (render/slab_quads.h).
struct SlabOutline {
  Vec2f middle{};
  std::array<Vec2f, 3> halves{};
};
// What slab k of the chain can cover, in art pixels from the middle: its art column's solid rows
// turned by its yaw and pitch, one art pixel long and `thick` either side across; none for a column
// with no solid texel. The fish's box is the union of these at the body's thickest.
std::optional<ArtBox> slab_box(const Chain& chain, const FishLayout& layout, std::uint32_t k, float thick);

// Whole points from the fish's middle; right and bottom lie past the last point.
struct PointsBox {
  std::int32_t left = 0;
  std::int32_t top = 0;
  std::int32_t right = 0;
  std::int32_t bottom = 0;
  friend bool operator==(const PointsBox&, const PointsBox&) = default;
};
// The body box at `size` points an art pixel, held inside the art's half width.
PointsBox points_box(const ArtBox& box, float size, float extent);
// The box grown by the margin, held to the same range.
PointsBox reach_box(const PointsBox& body, std::uint32_t margin, float size, float extent);

// A fish's tile: its size and where its middle lies from the tile's top-left corner.
struct TileRequest {
  TileSize size;
  Vec2f middle{};
};
TileRequest tile_request(const PointsBox& body, std::uint32_t margin, bool overlay);

}  // namespace kelvane
