// tile_bench: a 100-fish tank's tiles, laid out and worked out by the program, over 30 frames of a
// swimming school. At 30 frames a second 1 ms is 3 % of a core.

#include <cstdio>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "render/frame_lists.h"
#include "render/tile_points.h"
#include "scene/fish_sprites.h"
#include "school/seeded_school.h"
#include "school/step.h"
#include "tuning/fake_tuning_host.h"
#include "tuning/live_tune.h"

namespace {

using namespace kelvane;

constexpr int frames = 30;

// The sprites of 30 frames of 100 fish, a fifteenth of a second apart: the seeded school's few small
// kinds, or (`every_kind`) its fish each of another species in turn, as the demo school's are.
std::vector<FrameSprites> swim_frames(bool every_kind, std::size_t fish = 100) {
    testing_support::FakeTuningHost host;
    LiveTune tuning(host, LiveTuneSetup{});
    World world = test::seeded_school({.seed = 7, .fish = fish});
    if (every_kind) {
      for (std::size_t i = 0; i < world.fish.size(); ++i) world.fish[i].species = i % 100;
    }
    if (fish == 1) world.fish[0].species = zazirav_species;
    for (int i = 0; i < 300; ++i) step_simulation(world, 1.0f / 60.0f, tuning);
    std::vector<FrameSprites> out(frames);
    const SpriteScene scene;
    for (FrameSprites& sprites : out) {
      step_simulation(world, 1.0f / 15.0f, tuning);
      build_sprites(world, scene, sprites);
    }
    return out;
}

const std::vector<FrameSprites>& school_frames() {
  static const std::vector<FrameSprites> built = swim_frames(false);
  return built;
}
// A first run's few tiles: one fish of the guide's kind beside the seeded school's guide and walker.
const std::vector<FrameSprites>& guide_frames() {
  static const std::vector<FrameSprites> built = swim_frames(false, 1);
  return built;
}
const std::vector<FrameSprites>& every_kind_frames() {
  static const std::vector<FrameSprites> built = swim_frames(true);
  return built;
}

AtlasSize lay_out(const FrameSprites& sprites, FrameLists& lists, AtlasSize atlas) {
  fill_frame_lists(sprites.sprites, {}, fish_shapes(), 1, lists);
  return place_tiles(lists, atlas, 8192);
}

void lists_of_a_frame(benchmark::State& state) {
  const std::vector<FrameSprites>& sprites = school_frames();
  FrameLists lists;
  AtlasSize atlas{256, 256};
  int frame = 0;
  for (auto _ : state) {
    atlas = lay_out(sprites[std::size_t(frame++ % frames)], lists, atlas);
    benchmark::DoNotOptimize(lists.slab_quads.data());
  }
  state.counters["quads"] = static_cast<double>(lists.slab_quads.size());
}
BENCHMARK(lists_of_a_frame)->Unit(benchmark::kMicrosecond);

void tile_points(benchmark::State& state, const std::vector<FrameSprites>& sprites) {
  const TileArt art = tile_art();
  std::vector<FrameLists> lists(frames);
  std::vector<AtlasSize> sizes(frames);
  AtlasSize atlas{256, 256};
  for (int f = 0; f < frames; ++f) sizes[std::size_t(f)] = atlas = lay_out(sprites[std::size_t(f)], lists[std::size_t(f)], atlas);
  std::vector<std::uint8_t> points;
  int frame = 0;
  for (auto _ : state) {
    const auto f = std::size_t(frame++ % frames);
    draw_tile_points(lists[f], art, sizes[f], points);
    benchmark::DoNotOptimize(points.data());
  }
}
void tile_points_of_a_frame(benchmark::State& state) { tile_points(state, school_frames()); }
void tile_points_of_every_kind(benchmark::State& state) { tile_points(state, every_kind_frames()); }
BENCHMARK(tile_points_of_a_frame)->Unit(benchmark::kMicrosecond);
void tile_points_of_the_guide(benchmark::State& state) { tile_points(state, guide_frames()); }
BENCHMARK(tile_points_of_every_kind)->Unit(benchmark::kMicrosecond);
BENCHMARK(tile_points_of_the_guide)->Unit(benchmark::kMicrosecond);

}  // namespace

// `tile_bench --dump FILE` writes atlases one after another instead, so two builds' tiles can be
// compared byte for byte: the 30 frames of the school, of every kind and of the guide, then the
// school's and every kind's again with some fish wanted coarse, some not at all and some filling.
// With a third argument `--point-by-point` the march takes one point at a time, where it would take
// eight.
int main(int argc, char** argv) {
  if (argc > 2 && std::string(argv[1]) == "--dump") {
    if (argc > 3 && std::string(argv[3]) == "--point-by-point") tile_march_in_lanes(false);
    const TileArt art = tile_art();
    FILE* f = std::fopen(argv[2], "wb");
    if (f == nullptr) return 1;
    const auto dump = [&](const std::vector<FrameSprites>& sprites, bool mixed) {
      AtlasSize atlas{256, 256};
      for (int fr = 0; fr < frames; ++fr) {
        FrameLists lists;
        atlas = lay_out(sprites[std::size_t(fr)], lists, atlas);
        std::vector<std::uint8_t> wanted;
        if (mixed) {
          wanted.assign(lists.count, tile_full);
          for (std::uint32_t i = 0; i < lists.count; ++i)
            wanted[i] = i % 3 == 1 ? tile_coarse : i % 7 == 5 ? tile_none : tile_full;
          // And some filling, whose shade comes from the row each point hits.
          for (std::uint32_t i = 0; i < lists.count; i += 4) {
            lists.instances[i].tint = tint_fill;
            lists.instances[i].mark = 20.0f + float(i % 9);
          }
        }
        std::vector<std::uint8_t> points;
        draw_tile_points(lists, art, atlas, points, wanted);
        std::fwrite(points.data(), 1, points.size(), f);
      }
    };
    dump(school_frames(), false);
    dump(every_kind_frames(), false);
    dump(guide_frames(), false);
    dump(school_frames(), true);
    dump(every_kind_frames(), true);
    std::fclose(f);
    return 0;
  }
  ::benchmark::Initialize(&argc, argv);
  ::benchmark::RunSpecifiedBenchmarks();
}
