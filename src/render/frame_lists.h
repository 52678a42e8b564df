#pragma once
// The CPU half of a frame's fish: from the school's and the overlay's sprites to the Instance,
// Laid and posed records, the tile requests, the atlas corners and the draw runs the passes use.
// The lists keep their capacity from frame to frame.

#include <cstdint>
#include <span>
#include <vector>

#include "render/frame_prep.h"
#include "render/slab_quads.h"
#include "render/sprites.h"
#include "render/tile_atlas.h"
#include "species/solid_body.h"

namespace kelvane {

// What a frame needs of one species to pose and box it.
struct FishShape {
  FishLayout layout;
  std::vector<Decal> decals;
  float eye = 18.0f;  // the head limit: the eye's x from the middle
  SwimWave wave{};
};

// Every species' shape, built once from the species table and its bodies.
const std::vector<FishShape>& fish_shapes();

struct OverlaySprite {
  Sprite sprite;
  OverlayDraw draw;
};

struct FrameLists {
  std::vector<Instance> instances;  // the school's (in draw order), then the overlay's
  std::vector<Laid> laid;
  std::vector<Posed> posed;
  std::vector<TileSize> tiles;
  std::vector<TileCorner> corners;
  std::vector<SchoolRun> school_runs;
  std::vector<OverlayRun> overlay_runs;
  std::vector<OverlayDraw> overlay_draws;
  std::vector<SlabCover> slab_covers;  // each instance's slabs' covers, in chain order
  std::vector<SlabQuad> slab_quads;  // what the tile pass draws (render/slab_quads.h)
  std::vector<SlabCorner> slab_corners;
  std::uint32_t school_count = 0;  // d
  std::uint32_t count = 0;         // n
};

// The chain a sprite's pose lays its body along.
Chain sprite_pose(const Sprite& sprite, const FishShape& shape);

// Fills the lists from the sprites; `layer_scale` divides the school's centres while the
// one-pixel-a-point layer is on (1 when off). A frame with no sprite leaves the lists as they were
// and its counts 0.
void fill_frame_lists(std::span<const Sprite> school, std::span<const OverlaySprite> overlay,
                      std::span<const FishShape> shapes, std::uint32_t layer_scale, FrameLists& lists);

// The pixels a frame's fish pass may cover from which the fish read the points they keep from a keep
// pass of their own. Below it, working them out in the fish pass for those few pixels costs less
// than one more pass, each a round of every rasteriser thread.
inline constexpr double keep_pass_from = 16384.0;

// Whether the keep pass pays for this frame: the school's reaches at `tank_dpr` pixels a point (1
// through the one-pixel-a-point layer) and the menu's fish at `view_dpr`, each blown up by its zoom.
bool keep_pass_pays(const FrameLists& lists, float tank_dpr, float view_dpr);

// Sizes the atlas for the frame's tiles, packs them, moves each instance's tile middle by its
// corner and lays each slab's quad on the atlas. Returns the atlas size (a new atlas when it
// differs from `current`).
AtlasSize place_tiles(FrameLists& lists, AtlasSize current, std::uint32_t largest_side);

}  // namespace kelvane
