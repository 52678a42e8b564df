#include "render/renderer.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <utility>

#include <fmt/format.h>

#include "base/assets.h"
#include "base/decimal.h"
#include "base/error.h"
#include "base/numeric.h"
#include "render/frame_damage.h"
#include "render/gpu_slots.h"
#include "render/instance_layout.h"
#include "render/slab_quads.h"
#include "species/body_measures.h"
#include "species/solid_body.h"
#include "species/species_tables.h"

namespace kelvane {
namespace {

constexpr std::uint32_t art_side = body_rows;  // texels a side of one art layer

std::string colour_const(std::string_view name, std::uint32_t r, std::uint32_t g, std::uint32_t b) {
  auto part = [](std::uint32_t v) { return shortest_decimal_point(static_cast<float>(v) / 255.0f); };
  return fmt::format("const vec3 {} = vec3({}, {}, {});\n", name, part(r), part(g), part(b));
}

std::string_view stage_define(FishStage stage) {
  switch (stage) {
    case FishStage::TileVertex: return "TILE_VS";
    case FishStage::TileFragment: return "TILE_FS";
    case FishStage::KeepVertex: return "KEEP_VS";
    case FishStage::KeepFragment: return "KEEP_FS";
    case FishStage::FishVertex: return "FISH_VS";
    case FishStage::FishFragment: return "FISH_FS";
    case FishStage::WaterVertex: return "BG_VS";
    case FishStage::WaterFragment: return "BG_FS";
  }
  return "";
}

GpuObject fish_program(FishStage vertex, FishStage fragment, bool glowing, bool silhouette, std::string_view label,
                       bool own_keep = false, bool bare = false) {
  auto program = new_program(fish_shader_text(vertex, glowing, silhouette, own_keep, bare),
                             fish_shader_text(fragment, glowing, silhouette, own_keep, bare), label);
  if (!program) fatal(program.error().message);
  return std::move(*program);
}

FishPrograms fish_programs(bool own_keep) {
  using enum FishStage;
  return {fish_program(FishVertex, FishFragment, false, false, "fish", own_keep),
          fish_program(FishVertex, FishFragment, true, false, "fish glowing", own_keep),
          fish_program(FishVertex, FishFragment, false, true, "fish silhouette", own_keep),
          fish_program(FishVertex, FishFragment, false, false, "fish bare", own_keep, true)};
}

// One art layer's texels into the words the tile pass reads: two texels a word, the left one in
// the low half, each as its colour role in the low byte and its thickness byte above.
void pack_layer(std::span<const std::uint8_t> texels, std::uint32_t row_bytes, std::uint32_t layer,
                std::vector<std::uint32_t>& words) {
  const std::size_t first = std::size_t{layer} * art_side * art_side / 2;
  for (std::uint32_t y = 0; y < art_side; ++y) {
    for (std::uint32_t x = 0; x < art_side; ++x) {
      const std::size_t at = std::size_t{y} * row_bytes + std::size_t{x} * 2;
      const std::uint32_t texel = std::uint32_t{texels[at]} | std::uint32_t{texels[at + 1]} << 8;
      words[first + (std::size_t{y} * art_side + x) / 2] |= texel << (16 * (x % 2));
    }
  }
}

// The art as a storage buffer rather than a texture array: a software rasteriser reads a buffer
// word far more cheaply than it fetches an integer texel, and the tile pass reads the art most.
// When the program works out the tiles the shader never reads the art: the one copy stays with
// the program.
void fill_art(Renderer& renderer) {
  std::vector<std::uint32_t> words(1, 0);
  std::vector<Vec4f> reaches(1, Vec4f{});
  if (renderer.tile_work == TileWork::Program) {
    renderer.tile_art = tile_art();
  } else {
    words.assign(art_layers() * art_side * art_side / 2, 0);
    each_art_layer([&](std::span<const std::uint8_t> texels, std::uint32_t row_bytes, std::uint32_t layer) {
      pack_layer(texels, row_bytes, layer, words);
    });
    reaches = column_reaches();
  }
  renderer.art = new_buffer(words.size() * sizeof(std::uint32_t), GpuBufferUse::Upload, "solid");
  write_records<std::uint32_t>(renderer.art, words);
  renderer.reaches = new_buffer(reaches.size() * sizeof(Vec4f), GpuBufferUse::Upload, "column reaches");
  write_records<Vec4f>(renderer.reaches, reaches);
}

}  // namespace

std::string renderer_shader_consts() {
  std::string out;
  out += colour_const("ICE", 216, 243, 240);
  out += colour_const("ICE_TINT", 168, 242, 226);
  out += "const int SILHOUETTE_RIM = 2;\n";
  out += colour_const("REST_DEPTH", 199, 245, 255);
  out += colour_const("REST_LIGHT", 15, 87, 143);
  out += "const uint FISH_SLABS = 38u;\nconst uint FISH_NOSE = 20u;\nconst int FISH_MIDDLE = 24;\nconst int PANEL = 48;\n";
  out += fmt::format("const uint FILL = {}u;\nconst float FILL_EDGE = 1.5;\nconst uint RING = {}u;\n", tint_fill, tint_ring);
  out += colour_const("RING_DARK", 6, 20, 27);
  out += fmt::format("const uint SLAB_DECALS = {}u;\n", slab_decals);
  return out;
}

std::string fish_shader_text(FishStage stage, bool glowing, bool silhouette, bool own_keep, bool bare) {
  std::string text = fmt::format("#version 450 core\n#extension GL_ARB_shader_draw_parameters : require\n#define {}\nconst bool GLOWING = {};\nconst bool SILHOUETTE = {};\nconst bool BARE = {};\n",
                                 stage_define(stage), glowing, silhouette, bare);
  if (own_keep) text += "#define OWN_KEEP\n";
  text += solid::shader_consts();
  text += shader_consts();
  text += renderer_shader_consts();
  text += builtin_asset("src/render/shaders/view.glsl");
  text += builtin_asset("src/render/shaders/fish.glsl");
  return text;
}

std::string layer_shader_text(LayerStage stage) {
  const char* define = stage == LayerStage::Vertex ? "LAYER_VS" : "LAYER_FS";
  std::string text = fmt::format("#version 450 core\n#define {}\n", define);
  text += builtin_asset("src/render/shaders/view.glsl");
  text += builtin_asset("src/render/shaders/layer.glsl");
  return text;
}

void new_tile_atlas(Renderer& renderer, AtlasSize size) {
  renderer.atlas_size = size;
  renderer.atlas = new_texture(GpuFormat::R8ui, size.width, size.height, "atlas");
  // Only the shader's tile pass tests depths; the program's tiles come uploaded.
  if (renderer.tile_work == TileWork::Shader) {
    renderer.atlas_depth = new_texture(GpuFormat::Depth32f, size.width, size.height, "atlas depth");
    renderer.atlas_target = new_target(renderer.atlas, renderer.atlas_depth);
  } else {
    renderer.atlas_target = new_target(renderer.atlas);
  }
  renderer.tile_rows.reset();
  renderer.kept_whole = false;
  renderer.kept = new_texture(GpuFormat::R8ui, size.width, size.height, "kept");
  renderer.kept_target = new_target(renderer.kept);
  const Atlas record{{static_cast<float>(size.width), static_cast<float>(size.height)}, {0.0f, 0.0f}};
  write_records<Atlas>(renderer.atlas_uniform, std::span(&record, 1));
}

void new_frame_buffers(Renderer& renderer, FrameCapacity capacity) {
  renderer.capacity = capacity;
  renderer.sprites = new_buffer(std::uint64_t{capacity.fish} * sizeof(Instance), GpuBufferUse::Upload, "sprites");
  renderer.laid = new_buffer(std::uint64_t{capacity.fish} * sizeof(Laid), GpuBufferUse::Upload, "laid");
  renderer.posed = new_buffer(std::uint64_t{capacity.posed} * sizeof(Posed), GpuBufferUse::Upload, "posed");
}

Renderer new_renderer(const Gpu& gpu) { return new_renderer(gpu, gpu.software ? TileWork::Program : TileWork::Shader); }

Renderer new_renderer(const Gpu& gpu, TileWork work) {
  Renderer r;
  r.tile_work = work;
  r.largest_side = gpu.limits.max_texture_side;
  using enum FishStage;
  r.tile = fish_program(TileVertex, TileFragment, false, false, "tile");
  r.keep = fish_program(KeepVertex, KeepFragment, false, false, "keep");
  r.fish = fish_programs(false);
  r.own_keep = fish_programs(true);
  r.water = fish_program(WaterVertex, WaterFragment, false, false, "water");
  auto layer = new_program(layer_shader_text(LayerStage::Vertex), layer_shader_text(LayerStage::BlowUp), "layer");
  if (!layer) fatal(layer.error().message);
  r.layer_program = std::move(*layer);
  r.instances = new_instance_layout(instance_attributes());
  r.slab_layout = new_vertex_layout(slab_corner_attributes());
  r.no_vertices = new_empty_layout();

  fill_art(r);
  const std::vector<std::uint8_t> table = build_palette_table();
  r.palettes = new_texture(GpuFormat::Rgba8, palette_table_width, palette_table_height, "palettes");
  write_texture(r.palettes, GpuRegion{0, 0, palette_table_width, palette_table_height, 0}, table,
                palette_table_width * 4);

  r.view = new_buffer(sizeof(View), GpuBufferUse::Upload, "view");
  r.tank_view = new_buffer(sizeof(View), GpuBufferUse::Upload, "tank view");
  r.atlas_uniform = new_buffer(sizeof(Atlas), GpuBufferUse::Upload, "atlas");
  const std::array<Kind, species_count> kinds = species_art_for_gpu();
  r.species = new_buffer(sizeof kinds, GpuBufferUse::Upload, "species");
  write_records<Kind>(r.species, kinds);
  for (const Kind& kind : kinds) r.halo.push_back(kind.halo[3] > 0.0f);
  new_frame_buffers(r, first_frame_capacity);
  r.slab_corners = new_buffer(std::uint64_t{first_frame_capacity.posed} * 6 * sizeof(SlabCorner),
                              GpuBufferUse::Upload, "slab corners");
  new_tile_atlas(r, AtlasSize{least_atlas_side, least_atlas_side});
  return r;
}

namespace {

// The atlas rows the frame's tiles and their reaches lie in, [first, end), held to the atlas.
std::pair<std::uint32_t, std::uint32_t> tile_rows_of(const FrameLists& lists, AtlasSize atlas) {
  std::int64_t first = atlas.height, end = 0;
  for (std::uint32_t i = 0; i < lists.count; ++i) {
    const Instance& fish = lists.instances[i];
    const auto y = saturate_cast<std::int64_t>(fish.tile[1]);
    first = std::min(first, y + saturate_cast<std::int64_t>(std::min(fish.body[1], fish.reach[1])));
    end = std::max(end, y + saturate_cast<std::int64_t>(std::max(fish.body[3], fish.reach[3])));
  }
  first = std::clamp<std::int64_t>(first, 0, atlas.height);
  end = std::clamp<std::int64_t>(end, first, atlas.height);
  return {std::uint32_t(first), std::uint32_t(end)};
}

}  // namespace

void lay_out_frame(Renderer& renderer, const FishFrame& frame) {
  const View& view = frame.view;
  const std::optional<LayerSize> wanted = layer_size(view.size[0], view.size[1], view.dpr);
  if (!wanted) {
    renderer.layer.reset();
  } else if (!renderer.layer || renderer.layer->size != *wanted) {
    GpuTexture texture = new_texture(GpuFormat::Rgba8, wanted->width, wanted->height, "tank");
    GpuTarget target = new_target(texture);
    renderer.layer = RendererLayer{*wanted, std::move(texture), std::move(target)};
  }
  View tank = view;
  if (renderer.layer) {
    tank.size = {static_cast<float>(renderer.layer->size.width), static_cast<float>(renderer.layer->size.height)};
    tank.dpr = 1.0f;
  }
  write_records<View>(renderer.view, std::span(&view, 1));
  write_records<View>(renderer.tank_view, std::span(&tank, 1));
  renderer.tank = tank;
  renderer.target = view;

  renderer.program_tile_ms = 0.0f;
  FrameLists& lists = renderer.lists;
  fill_frame_lists(frame.school, frame.overlay, fish_shapes(), renderer.layer ? renderer.layer->size.scale : 1, lists);
  // Where the program works out the tiles, it keeps their points too, for a few comparisons a point
  // and no pass: the fish pass then reads one point where working them out itself reads five.
  renderer.keep_pass = renderer.tile_work == TileWork::Program || keep_pass_pays(lists, tank.dpr, view.dpr);
  if (lists.count == 0) return;
  const FrameCapacity grown =
      grown_capacity(renderer.capacity, lists.count, static_cast<std::uint32_t>(lists.posed.size()));
  if (grown != renderer.capacity) new_frame_buffers(renderer, grown);
  const AtlasSize atlas = place_tiles(lists, renderer.atlas_size, renderer.largest_side);
  if (atlas != renderer.atlas_size) new_tile_atlas(renderer, atlas);
  if (renderer.tile_work == TileWork::Program) {
    lists.slab_corners.clear();
  } else {
    slab_corners(lists.slab_quads, lists.slab_corners);
  }
  const std::uint64_t corner_bytes = lists.slab_corners.size() * sizeof(SlabCorner);
  if (corner_bytes > renderer.slab_corners.bytes) {
    renderer.slab_corners = new_buffer(next_power_of_two(corner_bytes), GpuBufferUse::Upload, "slab corners");
  }
  upload_frame_lists(renderer);
}

void work_out_tiles(Renderer& renderer, DrawWithin tank, DrawWithin panel, std::span<const GpuRect> blurred_only) {
  const FrameLists& lists = renderer.lists;
  if (renderer.tile_work != TileWork::Program || lists.count == 0) return;
  const auto tiles_began = std::chrono::steady_clock::now();
  const AtlasSize atlas = renderer.atlas_size;
  std::vector<std::uint8_t>& wanted = renderer.tiles_wanted;
  wanted.assign(lists.count, tile_full);
  const auto meets = [](const GpuRect& reach, std::span<const GpuRect> rects) {
    return std::ranges::any_of(rects, [&](const GpuRect& r) { return clip_rect(reach, r).width > 0; });
  };
  const std::uint32_t scale = renderer.layer ? renderer.layer->size.scale : 1;
  for (std::uint32_t i = 0; i < lists.school_count; ++i) {
    const GpuRect reach = fish_reach(lists.instances[i], renderer.tank, scale, false);
    if (tank && !meets(reach, *tank)) {
      wanted[i] = tile_none;
    } else if (std::ranges::any_of(blurred_only, [&](const GpuRect& r) { return clip_rect(reach, r) == reach; })) {
      wanted[i] = tile_coarse;
    }
  }
  if (panel) {
    // As draw_overlay_runs reckons a menu fish's reach.
    for (const OverlayRun& run : lists.overlay_runs)
      for (std::uint32_t i = run.first; i < std::min(run.end, lists.count); ++i)
        wanted[i] = meets(fish_reach(lists.instances[i], renderer.target, 1, run.pipeline == 1), *panel) ? tile_full
                                                                                                          : tile_none;
  }
  draw_tile_points(lists, renderer.tile_art, atlas, renderer.tile_points, wanted);
  {
    // Only the rows this frame's tiles or the last frame's lie in: the rest of the atlas is clear
    // here and on the GPU, and the kept points change only inside the tiles' reaches.
    const std::pair<std::uint32_t, std::uint32_t> rows = tile_rows_of(lists, atlas);
    const auto upload = [&](const GpuTexture& texture, std::span<const std::uint8_t> points,
                            std::pair<std::uint32_t, std::uint32_t> within) {
      if (within.second <= within.first) return;
      write_texture(texture, GpuRegion{0, within.first, atlas.width, within.second - within.first, 0},
                    points.subspan(std::size_t{within.first} * atlas.width), atlas.width);
    };
    std::pair<std::uint32_t, std::uint32_t> sent{0, atlas.height};
    if (renderer.tile_rows)
      sent = {std::min(rows.first, renderer.tile_rows->first), std::max(rows.second, renderer.tile_rows->second)};
    upload(renderer.atlas, renderer.tile_points, sent);
    renderer.tile_rows = rows;
    // The keep pass's work is a few comparisons a point here, far less than a pass of the rasteriser.
    if (renderer.keep_pass) {
      keep_tile_points(lists, atlas, renderer.tile_points, renderer.kept_points, wanted);
      upload(renderer.kept, renderer.kept_points,
             renderer.kept_whole ? rows : std::pair<std::uint32_t, std::uint32_t>{0, atlas.height});
      renderer.kept_whole = true;
      renderer.kept_uploaded = true;
    }
    const std::chrono::duration<float, std::milli> took = std::chrono::steady_clock::now() - tiles_began;
    renderer.program_tile_ms = took.count();
  }
}

void prepare_frame(Renderer& renderer, const FishFrame& frame) {
  lay_out_frame(renderer, frame);
  work_out_tiles(renderer, std::nullopt, std::nullopt);
}

void upload_frame_lists(Renderer& renderer) {
  const FrameLists& lists = renderer.lists;
  write_records<Instance>(renderer.sprites, lists.instances);
  write_records<Laid>(renderer.laid, lists.laid);
  write_records<Posed>(renderer.posed, lists.posed);
  write_records<SlabCorner>(renderer.slab_corners, lists.slab_corners);
}

void bind_fish_group(const Renderer& renderer, const GpuBuffer& view) {
  bind_uniform(slot::bind_view, view);
  bind_storage(slot::bind_art, renderer.art);
  bind_texture(slot::unit_palettes, renderer.palettes);
  bind_storage(slot::bind_posed, renderer.posed);
  bind_uniform(slot::bind_atlas, renderer.atlas_uniform);
  bind_storage(slot::bind_laid, renderer.laid);
  bind_uniform(slot::bind_species, renderer.species);
}

void draw_fish_passes(Renderer& renderer, const GpuTarget& scene, DrawWithin within) {
  // The tiles always: the atlas is packed anew each frame, and the panel's fish read it too.
  draw_tiles(renderer);
  if (!within || !within->empty()) draw_frame(renderer, scene, within);
}

void draw_tiles(Renderer& renderer) {
  const std::uint32_t n = renderer.lists.count;
  // The program's tiles came with the frame's uploads, clear points and all: nothing is drawn into
  // the atlas, and a software rasteriser would run a pass for binding it alone.
  if (renderer.tile_work == TileWork::Shader) {
    begin_pass(renderer.atlas_target);
    clear_uint(renderer.atlas_target, role_clear);
    // Below every hit's depth as the tile pass writes it.
    clear_depth(renderer.atlas_target, 0.0f);
    if (n > 0) {
      const auto quads = static_cast<std::uint32_t>(renderer.lists.slab_quads.size());
      use_program(renderer.tile);
      bind_instances(renderer.slab_layout, renderer.slab_corners, sizeof(SlabCorner));
      bind_fish_group(renderer, renderer.tank_view);
      bind_storage(slot::bind_sprite_words, renderer.sprites);
      bind_storage(slot::bind_reaches, renderer.reaches);
      set_depth_greater(true);
      draw(6 * quads, 0, 1);
      set_depth_greater(false);
    }
  }
  if (n > 0) draw_kept(renderer);
}

void draw_kept(Renderer& renderer) {
  const std::uint32_t n = renderer.lists.count;
  if (std::exchange(renderer.kept_uploaded, false) || n == 0 || !renderer.keep_pass) return;
  // Each reach is written whole, so the kept points need no clearing.
  begin_pass(renderer.kept_target);
  use_program(renderer.keep);
  bind_instances(renderer.instances, renderer.sprites, sizeof(Instance));
  bind_uniform(slot::bind_atlas, renderer.atlas_uniform);
  bind_texture(slot::unit_tiles, renderer.atlas);
  draw(6, 0, n);
}

namespace {

const FishPrograms& fish_programs_of(const Renderer& renderer) {
  return renderer.keep_pass ? renderer.fish : renderer.own_keep;
}

// The tiles the fish pass reads, and the points the keep pass kept of them when it ran.
void bind_fish_tiles(const Renderer& renderer) {
  bind_texture(slot::unit_tiles, renderer.atlas);
  if (renderer.keep_pass) bind_texture(slot::unit_fish_kept, renderer.kept);
}

// The water of the frame's size and View, drawn again only when either changed: opaque over the
// cleared target, as the "frame" pass drew it under the fish.
const GpuTarget& water_picture(Renderer& renderer, const GpuTarget& frame) {
  std::optional<KeptWater>& kept = renderer.kept_water;
  if (kept && kept->target.width == frame.width && kept->target.height == frame.height &&
      std::memcmp(&kept->view, &renderer.tank, sizeof(View)) == 0)
    return kept->target;
  if (!kept || kept->target.width != frame.width || kept->target.height != frame.height) {
    GpuTexture texture = new_texture(GpuFormat::Rgba8, frame.width, frame.height, "water");
    GpuTarget target = new_target(texture);
    kept = KeptWater{{}, std::move(texture), std::move(target)};
  }
  kept->view = renderer.tank;
  begin_pass(kept->target);
  set_blend(GpuBlend::Premultiplied);
  bind_fish_group(renderer, renderer.tank_view);
  clear_colour(kept->target, 0.0f, 0.0f, 0.0f, 1.0f);
  use_program(renderer.water);
  bind_layout(renderer.no_vertices);
  draw(3, 0, 1);
  return kept->target;
}

// Transparent black of the frame's size, made once a size.
const GpuTarget& clear_picture(Renderer& renderer, const GpuTarget& frame) {
  std::optional<KeptClear>& kept = renderer.kept_clear;
  if (kept && kept->target.width == frame.width && kept->target.height == frame.height) return kept->target;
  GpuTexture texture = new_texture(GpuFormat::Rgba8, frame.width, frame.height, "clear");
  GpuTarget target = new_target(texture);
  kept = KeptClear{std::move(texture), std::move(target)};
  begin_pass(kept->target);
  clear_colour(kept->target, 0.0f, 0.0f, 0.0f, 0.0f);
  return kept->target;
}

// The rectangles a pass draws in: none (the whole target, unscissored), or each given one, in the
// pass's own pixels (the layer's points are `scale` target pixels a side).
std::vector<std::optional<GpuRect>> pass_scissors(DrawWithin within, std::uint32_t scale) {
  if (!within) return {std::nullopt};
  std::vector<std::optional<GpuRect>> out;
  const auto s = static_cast<std::int32_t>(scale);
  for (const GpuRect& r : *within) out.push_back(GpuRect{r.x / s, r.y / s, r.width / s, r.height / s});
  return out;
}

// A rectangle of the pass's own pixels back in target pixels.
GpuRect pass_rect(const GpuRect& r, std::uint32_t scale) {
  const auto s = static_cast<std::int32_t>(scale);
  return GpuRect{r.x * s, r.y * s, r.width * s, r.height * s};
}

// Where each school fish's quad can reach on the target, as the frame's damage reckons it.
std::vector<GpuRect> school_reaches(const Renderer& renderer, std::uint32_t scale) {
  const FrameLists& lists = renderer.lists;
  std::vector<GpuRect> out;
  out.reserve(lists.school_count);
  for (std::uint32_t i = 0; i < lists.school_count; ++i)
    out.push_back(fish_reach(lists.instances[i], renderer.tank, scale, false));
  return out;
}

// Whether a school fish shows nothing round its outline: no rarity ring, no species halo, and the
// frame has no fringe setting and is not in ink.
bool bare_fish(const Renderer& renderer, const Instance& fish) {
  const View& v = renderer.tank;
  if (!renderer.bare_pass || v.fringe[3] > 0.0f || v.ink[3] > 0.0f || (fish.tint & tint_ring) != 0) return false;
  const std::size_t species = std::min<std::size_t>(fish.species, renderer.halo.size() - 1);
  return !renderer.halo[species];
}

// The school's runs in draw order, a plain run's bare fish by the bare program. Under a scissor only
// the fish that reach into it are drawn: the others would give no pixel there, and each costs the
// rasteriser its vertices and triangles for every rectangle of the frame.
void draw_school_runs(const Renderer& renderer, const FishPrograms& fish, const std::vector<GpuRect>* reaches,
                      const GpuRect& rect) {
  const std::vector<Instance>& instances = renderer.lists.instances;
  const GpuObject* bound = nullptr;
  std::uint32_t first = 0;
  for (const SchoolRun& run : renderer.lists.school_runs) {
    const std::uint32_t end = run.end;
    // The program fish k is drawn by, or none where it gives no pixel under the scissor.
    const auto program_of = [&](std::uint32_t k) -> const GpuObject* {
      if (reaches && clip_rect((*reaches)[k], rect).width <= 0) return nullptr;
      if (run.glowing) return &fish.glowing;
      return bare_fish(renderer, instances[k]) ? &fish.bare : &fish.plain;
    };
    for (std::uint32_t i = first; i < end;) {
      const GpuObject* program = program_of(i);
      std::uint32_t j = i + 1;
      while (j < end && program_of(j) == program) ++j;
      if (program) {
        if (program != bound) use_program(*program);
        bound = program;
        draw(6, i, j - i);
      }
      i = j;
    }
    first = end;
  }
}

}  // namespace

void draw_frame(Renderer& renderer, const GpuTarget& scene, DrawWithin within) {
  const FrameLists& lists = renderer.lists;
  const std::uint32_t n = lists.count;
  const GpuTarget& frame = renderer.layer ? renderer.layer->target : scene;
  const std::uint32_t scale = renderer.layer ? renderer.layer->size.scale : 1;
  const std::vector<std::optional<GpuRect>> scissors = pass_scissors(within, scale);
  // Under the fish lies the water, or transparent black in a see-through window; the whole frame's
  // is cleared, a rectangle's copied.
  const GpuTarget* water = renderer.no_water ? (within ? &clear_picture(renderer, frame) : nullptr)
                                             : &water_picture(renderer, frame);
  // Each rectangle's pixels are copied before the pass begins: the rectangles do not overlap, so
  // each is then water under its fish as if drawn rectangle by rectangle.
  if (water) {
    const GpuRect whole{0, 0, std::int32_t(frame.width), std::int32_t(frame.height)};
    for (const std::optional<GpuRect>& rect : scissors) copy_rect(*water, frame, rect.value_or(whole));
  }
  begin_pass(frame);
  bind_fish_group(renderer, renderer.tank_view);
  const FishPrograms& fish = fish_programs_of(renderer);
  if (n > 0) bind_fish_tiles(renderer);
  std::vector<GpuRect> reaches;
  if (within && n > 0) reaches = school_reaches(renderer, scale);
  // Each rectangle is drawn whole, so what lies outside them stays.
  for (const std::optional<GpuRect>& rect : scissors) {
    set_scissor(rect);
    if (!water) clear_colour(frame, 0.0f, 0.0f, 0.0f, 0.0f);
    set_blend(GpuBlend::Premultiplied);
    if (n > 0) {
      bind_instances(renderer.instances, renderer.sprites, sizeof(Instance));
      draw_school_runs(renderer, fish, rect ? &reaches : nullptr, rect ? pass_rect(*rect, scale) : GpuRect{});
    }
  }
  set_scissor(std::nullopt);

  if (renderer.layer) {
    begin_pass(scene);
    set_blend(GpuBlend::Premultiplied);
    use_program(renderer.layer_program);
    bind_uniform(slot::bind_view, renderer.view);
    bind_texture(slot::unit_tank, renderer.layer->texture);
    bind_layout(renderer.no_vertices);
    for (const std::optional<GpuRect>& rect : pass_scissors(within, 1)) {
      set_scissor(rect);
      clear_colour(scene, 0.0f, 0.0f, 0.0f, 0.0f);
      draw(3, 0, 1);
    }
    set_scissor(std::nullopt);
  }
}

void draw_overlay_runs(Renderer& renderer, std::optional<GpuRect> clip, GpuRect full) {
  const FrameLists& lists = renderer.lists;
  if (lists.overlay_runs.empty()) return;
  set_blend(GpuBlend::Premultiplied);
  bind_fish_group(renderer, renderer.view);
  bind_fish_tiles(renderer);
  bind_instances(renderer.instances, renderer.sprites, sizeof(Instance));
  const FishPrograms& fish = fish_programs_of(renderer);
  for (const OverlayRun& run : lists.overlay_runs) {
    const GpuRect rect = run.clipped && clip ? *clip : full;
    if (rect.width <= 0 || rect.height <= 0) continue;
    // Only the fish that reach into the rectangle, as for the school's.
    const bool silhouette = run.pipeline == 1;
    const auto meets = [&](std::uint32_t k) {
      return clip_rect(fish_reach(lists.instances[k], renderer.target, 1, silhouette), rect).width > 0;
    };
    // A fish the panel singles out shows its focus rim: only the glowing program draws it.
    const auto program_of = [&](std::uint32_t k) -> const GpuObject* {
      if (!meets(k)) return nullptr;
      if (silhouette) return &fish.silhouette;
      return lists.instances[k].focus > 0.0f ? &fish.glowing : &fish.plain;
    };
    const GpuObject* bound = nullptr;
    for (std::uint32_t i = run.first; i < run.end;) {
      const GpuObject* program = program_of(i);
      std::uint32_t j = i + 1;
      while (j < run.end && program_of(j) == program) ++j;
      if (program) {
        if (!bound) set_scissor(rect);
        if (program != bound) use_program(*program);
        bound = program;
        draw(6, i, j - i);
      }
      i = j;
    }
  }
  set_scissor(std::nullopt);
}

}  // namespace kelvane
