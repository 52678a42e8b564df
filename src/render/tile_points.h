#pragma once
// The tile pass worked out by the program itself, for a machine whose GPU is a software rasteriser.
// There the shader's ray march is run for blocks of points at a time, every lane as long as its
// busiest one, each slab's turn worked out again for every point and every record read through
// bounds-checked gathers; the same march here runs once a slab for its turn and once a point its
// quad covers, and the frame uploads the finished tiles. The hits are the shader's: the same
// tests in the same order, the nearest slab winning and the earlier in the chain on a tie, then the
// decals and a filling fish's shade. The sines and cosines are the program's own steady ones, the
// same on every machine; the driver's round apart from them, which may move a point that a ray
// only grazes.

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "render/frame_lists.h"
#include "render/gpu_types.h"
#include "render/tile_atlas.h"
#include "species/species_tables.h"

namespace kelvane {

// One column of texels of an art layer: its rows from `first` on, `count` of them, start at `at` in
// the art's texels; every other row of the column is clear.
struct ArtColumn {
  std::uint32_t at = 0;
  std::uint16_t first = 0;
  std::uint16_t count = 0;
};

// What the march reads: the art's texels, each its role in the low byte and its thickness byte
// above, column by column from each column's first solid row to its last (a ray walks down a
// column, so its texels lie together, and most of a layer is clear); and the species' Kind records.
// (A column with no solid texel has no slab quad.)
struct TileArt {
  std::vector<ArtColumn> columns;  // ART_SIDE x ART_UP a layer
  std::vector<std::uint8_t> fins;  // each column's: fin_texels if it has a fin texel, paired_texels a paired one
  std::vector<std::uint16_t> texels;
  std::array<Kind, species_count> kinds{};
};

// The art layers: one a species, one more for each long body's second panel.
std::size_t art_layers();
// Hands every art layer's texels to `put` as (texels, bytes a row, layer): rows top first, two
// bytes a texel, its role and its thickness byte.
void each_art_layer(const std::function<void(std::span<const std::uint8_t>, std::uint32_t, std::uint32_t)>& put);
inline constexpr std::uint8_t fin_texels = 1;
inline constexpr std::uint8_t paired_texels = 2;

// Each art column's reach for the tile pass's shader, ART_SIDE columns a layer: the top and bottom
// of its rows from the middle line and its thickest texel across (a column no slab reads has none).
std::vector<Vec4f> column_reaches();
TileArt tile_art();

// How much of a fish's tile a frame needs.
inline constexpr std::uint8_t tile_none = 0;
inline constexpr std::uint8_t tile_full = 1;
inline constexpr std::uint8_t tile_coarse = 2;  // seen only through the frost's blur

// Every fish's tile into `atlas` (its width x height texels, a byte a texel, rows top first),
// cleared to CLEAR first, as the tile pass would draw it from the lists' instances, Laid records,
// posed blocks and slab quads (whose tile middles lie where the atlas placed them). With `wanted`
// (a TileWant an instance), only the tiles of the fish it wants, and those it wants coarse marched
// at every other point of every other row, each point standing for its 2 by 2 block: the others stay
// clear.
void draw_tile_points(const FrameLists& lists, const TileArt& art, AtlasSize size, std::vector<std::uint8_t>& atlas,
                      std::span<const std::uint8_t> wanted = {});

// Whether the march may take eight points at once where the processor can (AVX2): the same tiles
// to the bit as one point at a time, which `false` holds it to, to compare the two.
void tile_march_in_lanes(bool allowed);

// The points each fish keeps, as the keep pass would draw them into `kept` (the same size as the
// atlas) from the tiles in `atlas`: within each fish's reach, a drawn point's role (without a
// filling fish's shade) unless none of its four neighbours inside the reach is drawn, else CLEAR.
// Texels outside every reach, or of a fish `wanted` (when given) does not mark, are left as they were.
void keep_tile_points(const FrameLists& lists, AtlasSize size, std::span<const std::uint8_t> atlas,
                      std::vector<std::uint8_t>& kept, std::span<const std::uint8_t> wanted = {});

}  // namespace kelvane
