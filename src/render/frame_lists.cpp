/*
 * Poses each sprite along a chain and turns it into records in parallel lists that the draw passes
 * read. The species shapes are built on first use; filling the lists then appends a fish's records
 * together, the school before the overlay. Placing the tiles comes after and finishes the records
 * in place, so it must run once for each fill. The counts rule over the lists: at 0 the lists may
 * still hold an earlier frame's fish.
 */
#include "render/frame_lists.h"

#include "render/slab_quads.h"

#include "species/body_measures.h"
#include "species/chain.h"
#include "species/species_tables.h"

namespace kelvane {

const std::vector<FishShape>& fish_shapes() {
  static const std::vector<FishShape> shapes = [] {
    std::vector<FishShape> built;
    built.reserve(species_count);
    // Long bodies take numbers from species_count up, in table order, and other bodies pass 0.
    // With 10 species of which the third and sixth are long, those two get 10 and 11.
    std::uint32_t second = static_cast<std::uint32_t>(species_count);
    for (std::size_t s = 0; s < species_count; ++s) {
      const Species& row = species(s);
      const GpuBody& gpu_body = species_body_for_gpu(s);
      const bool long_body = gpu_body.long_body;
      // The pixel grid has no art thickness of its own.
      const float thick = row.art.kind == ArtKind::PixelGrid ? 3.2f : builtin_species_art(row).thick;
      FishShape shape;
      shape.layout = fish_layout(body_slab_extents(gpu_body.body, long_body), long_body, thick,
                                 row.halo.strength > 0.0f, long_body ? second++ : 0);
      shape.decals = gpu_body.body.decals;
      shape.eye = body_head_limit(gpu_body.body, long_body);
      shape.wave = row.swim_wave;
      built.push_back(std::move(shape));
    }
    return built;
  }();
  return shapes;
}

Chain sprite_pose(const Sprite& sprite, const FishShape& shape) {
  BodyPose pose;
  pose.pitch = sprite.pitch;
  pose.yaws = sprite.yaws;
  pose.pitches = sprite.pitch_offsets;
  pose.wave_phase = sprite.swim_phase;
  pose.wave_size = sprite.swim_amplitude;
  pose.fin_ripple = sprite.ripple;
  return chain::chain(pose_inputs(pose, shape.layout.long_body, shape.wave, shape.eye));
}

namespace {

void add_fish(const Sprite& sprite, const FishShape& shape, std::uint32_t layer_scale, bool overlay,
              FrameLists& lists) {
  // One chain feeds the slabs, the covers and the boxes, so they all agree on the same pose.
  const Chain chain = sprite_pose(sprite, shape);
  lay_out_fish(chain, shape.layout, shape.decals, sprite.ripple, lists.posed, lists.laid);
  const PointsBox body = points_box(fish_box(chain, shape.layout), sprite.size, shape.layout.extent);
  add_slab_covers(chain, shape.layout, lists.slab_covers);
  const PointsBox reach = reach_box(body, shape.layout.margin, sprite.size, shape.layout.extent);
  const TileRequest tile = tile_request(body, shape.layout.margin, overlay);
  Instance instance = sprite_instance(sprite, overlay ? 1 : layer_scale);
  instance.body = {float(body.left), float(body.top), float(body.right), float(body.bottom)};
  instance.reach = {float(reach.left), float(reach.top), float(reach.right), float(reach.bottom)};
  // Still the middle within the fish's own tile; place_tiles adds the tile's corner once the atlas
  // is packed.
  instance.tile = tile.middle;
  // An instance and its tile request go in together, so index i names the same fish in both lists,
  // which place_tiles counts on.
  lists.instances.push_back(instance);
  lists.tiles.push_back(tile.size);
}

}  // namespace

void fill_frame_lists(std::span<const Sprite> school, std::span<const OverlaySprite> overlay,
                      std::span<const FishShape> shapes, std::uint32_t layer_scale, FrameLists& lists) {
  // Zeroed before the early return, so that a frame with no sprite does not count the fish left in
  // the lists.
  lists.school_count = 0;
  lists.count = 0;
  if (school.empty() && overlay.empty()) return;
  lists.instances.clear();
  lists.laid.clear();
  lists.posed.clear();
  lists.tiles.clear();
  lists.slab_covers.clear();
  // The school must go first, as an index below school_count is what marks a school fish later.
  // `shapes` needs an entry for every species a sprite names.
  for (const Sprite& sprite : school) add_fish(sprite, shapes[sprite.species], layer_scale, false, lists);
  for (const OverlaySprite& fish : overlay) add_fish(fish.sprite, shapes[fish.sprite.species], 1, true, lists);
  lists.school_count = static_cast<std::uint32_t>(school.size());
  lists.count = static_cast<std::uint32_t>(lists.instances.size());
  school_runs(std::span(lists.instances).first(lists.school_count), lists.school_runs);
  lists.overlay_draws.clear();
  for (const OverlaySprite& fish : overlay) lists.overlay_draws.push_back(fish.draw);
  overlay_runs(lists.overlay_draws, lists.school_count, lists.overlay_runs);
}

// Sums the area of the reaches, so overlapping fish count twice. A reach of 100 by 40 points at 2
// pixels a point and zoom 1 gives 4000 * 4 = 16000, just short of keep_pass_from by itself.
bool keep_pass_pays(const FrameLists& lists, float tank_dpr, float view_dpr) {
  double pixels = 0.0;
  for (std::uint32_t i = 0; i < lists.count; ++i) {
    const Instance& fish = lists.instances[i];
    const double px = double(i < lists.school_count ? tank_dpr : view_dpr) * fish.zoom;
    pixels += double(fish.reach[2] - fish.reach[0]) * double(fish.reach[3] - fish.reach[1]) * px * px;
  }
  return pixels >= keep_pass_from;
}

AtlasSize place_tiles(FrameLists& lists, AtlasSize current, std::uint32_t largest_side) {
  // With no fish the atlas keeps its size, and the stale instances are not moved again.
  if (lists.count == 0) return current;
  const AtlasSize size = size_atlas(lists.tiles, current, largest_side, lists.corners);
  for (std::size_t i = 0; i < lists.instances.size(); ++i) {
    // Added, not assigned: a middle at 20 in a tile whose corner is at 64 ends at 84, and a second
    // call without a new fill would shift it again.
    lists.instances[i].tile[0] += static_cast<float>(lists.corners[i].x);
    lists.instances[i].tile[1] += static_cast<float>(lists.corners[i].y);
  }
  // Must follow the loop, since the quads are laid on the atlas from instances that already hold
  // their final tile middles.
  slab_quads(lists.instances, lists.laid, lists.slab_covers, lists.posed, lists.slab_quads);
  return size;
}

}  // namespace kelvane
