#pragma once
// The fish renderer: the fish shader's programs, the species art array, the palette table and the
// Kind records, built once on an opened device; the per-frame buffers and the tile atlas, which
// grow as frames need; and the fish passes "tiles", "frame" and "blow up".
//
// The GL device has no mappable primary buffers, so every per-frame buffer exists in one copy.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/gpu.h"
#include "render/frame_lists.h"
#include "render/gpu_types.h"
#include "render/tile_points.h"

namespace kelvane {

// Which part of a shader text a program stage compiles.
enum class FishStage : std::uint8_t {
  TileVertex,
  TileFragment,
  KeepVertex,
  KeepFragment,
  FishVertex,
  FishFragment,
  WaterVertex,
  WaterFragment
};

// The fish shader's text for one stage: the constant blocks made from the program's tables, the View
// declaration, then the body, with the pipeline's GLOWING and SILHOUETTE. `own_keep`: the fish pass
// works out which points a fish keeps from its tile itself instead of reading the keep pass's.
// `bare`: the fish pass for a fish with nothing round its outline (no ring, halo, fringe or ink).
std::string fish_shader_text(FishStage stage, bool glowing, bool silhouette, bool own_keep = false,
                             bool bare = false);

// The layer shader's stages: the one full-target triangle and the layer blown up onto the target.
enum class LayerStage : std::uint8_t { Vertex, BlowUp };
std::string layer_shader_text(LayerStage stage);

// The constants the renderer itself adds (the ice and silhouette look, the chain, fill and ring).
std::string renderer_shader_consts();

struct RendererLayer {
  LayerSize size;
  GpuTexture texture;  // "tank"
  GpuTarget target;
};

// The water as last drawn, whole: it depends on the View alone, so a frame copies it where it draws
// rather than working out every pixel again.
struct KeptWater {
  View view{};
  GpuTexture texture;
  GpuTarget target;
};

// Transparent black of the frame's size: a see-through frame copies it under its fish where it
// draws in part, as it copies the water. A software rasteriser draws a clear clipped to a rectangle
// as a quad, each costing the frame its state set up and torn down again; a copy is a few rows.
struct KeptClear {
  GpuTexture texture;
  GpuTarget target;
};

// The fish pass's programs: the plain fish, the fish that glow, the silhouettes, and the plain fish
// with nothing drawn round their outline. A software rasteriser runs every branch of a program for
// every point, so the fish that show none of the extras are drawn by a program without them.
struct FishPrograms {
  GpuObject plain;
  GpuObject glowing;
  GpuObject silhouette;
  GpuObject bare;
};

// Who works out the tiles: the tile pass's shader, or the program itself and the frame uploads them
// (on a software rasteriser, where the shader costs several times as much; render/tile_points.h).
enum class TileWork : std::uint8_t { Shader, Program };

struct Renderer {
  TileWork tile_work = TileWork::Shader;
  TileArt tile_art;  // the art the program marches through (TileWork::Program; else empty)
  std::vector<std::uint8_t> tile_points;  // the atlas as the program wrote it (TileWork::Program)
  std::vector<std::uint8_t> kept_points;  // and the points each fish keeps
  bool kept_uploaded = false;             // this frame's kept points came with its uploads
  std::vector<std::uint8_t> tiles_wanted;  // by instance: its tile worked out this frame (TileWork::Program)
  // The atlas rows the GPU's atlas may hold a tile in, [first, end) (TileWork::Program): a frame
  // uploads only those and its own, the rest being clear on both sides. None: all of it.
  std::optional<std::pair<std::uint32_t, std::uint32_t>> tile_rows;
  bool kept_whole = false;  // the GPU's kept points are all of `kept_points`, so only changes go up
  // How long the last prepared frame's tiles took the program, uploads included (TileWork::Program;
  // else 0): the tile pass's work, which a GPU's stopwatch would have timed with the other passes.
  float program_tile_ms = 0.0f;
  GpuObject tile;
  GpuObject keep;
  FishPrograms fish;      // read the points each fish keeps from the keep pass
  FishPrograms own_keep;  // work them out from the tile themselves
  GpuObject water;
  GpuObject layer_program;
  GpuObject instances;  // the Instance record as vertex attributes
  GpuObject slab_layout;  // the SlabCorner record as vertex attributes
  GpuObject no_vertices;

  GpuBuffer art;        // "solid": one layer per species, one more per long body, two texels a word
  GpuBuffer reaches;    // each art column's SlabExtent (top, bottom, thickest, 0), layer by layer
  GpuTexture palettes;  // 20 x 8192 RGBA
  GpuBuffer view;
  GpuBuffer tank_view;
  GpuBuffer atlas_uniform;
  GpuBuffer species;  // the 108 Kind records
  std::vector<bool> halo;  // by species: its Kind record has a halo

  FrameCapacity capacity{};
  GpuBuffer sprites;
  GpuBuffer laid;
  GpuBuffer posed;
  GpuBuffer slab_corners;  // the tile pass's quads' corners; grows by powers of two

  AtlasSize atlas_size{};
  GpuTexture atlas;
  GpuTexture atlas_depth;  // the depth of each tile point's nearest hit so far (TileWork::Shader)
  GpuTarget atlas_target;
  // The atlas's points with specks dropped, within each fish's reach: the fish pass reads a point
  // and its neighbours here rather than working each out from its own neighbours again.
  GpuTexture kept;
  GpuTarget kept_target;

  std::uint32_t largest_side = 8192;
  std::optional<RendererLayer> layer;
  FrameLists lists;
  bool no_water = false;  // the species check draws fish on transparent black
  View tank{};            // the View the "frame" pass draws with
  View target{};          // the target's View, the menu's fish drawn with it
  // This frame's fish pass reads the keep pass. Few fish are cheaper worked out point by point in
  // the fish pass than in a pass of their own: each pass is a round of every rasteriser thread.
  bool keep_pass = true;
  // Plain school fish with nothing round their outline are drawn by the bare program; off, by the
  // plain one, which draws the same picture.
  bool bare_pass = true;
  std::optional<KeptWater> kept_water;
  std::optional<KeptClear> kept_clear;
};

// Builds everything; a shader the driver refuses is a fault of the built-in text and stops. The
// tiles are the program's own work on a software rasteriser, else the shader's.
Renderer new_renderer(const Gpu& gpu);
Renderer new_renderer(const Gpu& gpu, TileWork work);

void new_tile_atlas(Renderer& renderer, AtlasSize size);
void new_frame_buffers(Renderer& renderer, FrameCapacity capacity);

// What one frame draws: the school in draw order, the menu's fish, and the target's View.
struct FishFrame {
  std::span<const Sprite> school;
  std::span<const OverlaySprite> overlay;
  View view{};
};

// Where a frame draws: the whole target, or only inside rectangles of it (target pixels, none
// overlapping, every edge a multiple of the layer's scale while there is one), the rest of the
// layer and the target kept as the last frame left them.
using DrawWithin = std::optional<std::span<const GpuRect>>;

// Keeps the one-pixel-a-point layer, uploads both Views, lays out every fish, grows the buffers and
// the atlas as needed, packs the tiles and uploads the frame's records. The program's own tiles
// (TileWork::Program) wait for work_out_tiles.
void lay_out_frame(Renderer& renderer, const FishFrame& frame);

// The program's tiles (TileWork::Program; nothing else), worked out and uploaded only for the fish
// this frame's passes draw: a school fish whose reach meets `tank`, a menu fish whose reach meets
// `panel` (none: every fish). The others' tiles stay clear, as no pass reads them: behind a frost
// whose blur is kept, most of a school is drawn on no frame but the one that makes the blur again.
// A school fish whose reach lies wholly inside one of `blurred_only` is seen only through the
// frost's blur, which averages 4 by 4 pixels and then spreads them over a dozen: its tile is worked
// out coarse (tile_coarse), a quarter of the work, a difference the blur leaves below a level.
void work_out_tiles(Renderer& renderer, DrawWithin tank, DrawWithin panel,
                    std::span<const GpuRect> blurred_only = {});

// lay_out_frame, then every fish's tiles.
void prepare_frame(Renderer& renderer, const FishFrame& frame);

// Uploads the lists' Instance, Laid and posed records as they stand.
void upload_frame_lists(Renderer& renderer);

// "tiles": every fish into its tile of the atlas, then the points it keeps.
void draw_tiles(Renderer& renderer);
// The points each fish keeps of its tile as the atlas holds it (specks dropped), for the fish pass;
// nothing on a frame whose fish pass works them out itself.
void draw_kept(Renderer& renderer);
// "frame" (the water and the school) into the layer or the scene, then "blow up" with a layer.
void draw_frame(Renderer& renderer, const GpuTarget& scene, DrawWithin within = std::nullopt);

// "tiles", then "frame" into the layer or the scene, then "blow up" with a layer. The scene is
// the size the View named. With no rectangles to draw in, only the tiles.
void draw_fish_passes(Renderer& renderer, const GpuTarget& scene, DrawWithin within = std::nullopt);

// Binds the buffers every fish program reads, with `view` as the view it draws through.
void bind_fish_group(const Renderer& renderer, const GpuBuffer& view);

// The menu's fish runs into the pass under way: a clipped run inside `clip` when there is one, any
// other inside `full`; an empty scissor skips the run.
void draw_overlay_runs(Renderer& renderer, std::optional<GpuRect> clip, GpuRect full);

}  // namespace kelvane
