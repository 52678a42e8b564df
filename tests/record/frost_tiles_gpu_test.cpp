// The menu's frost over a school (EGL on llvmpipe, the program working out the fish tiles): on a
// frame that keeps the frost's blur, as the window does, the fish wholly behind the frost are drawn
// nowhere, so their tiles are not worked out; the fish the frame draws again have theirs. On a frame
// that makes the blur again, a fish seen only through it gets a coarse tile, which changes the frame
// by five levels of a channel at most, which no player sees.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "platform/gpu.h"
#include "record/record_run.h"
#include "record/scene_options.h"
#include "render/frame_damage.h"
#include "scene/scene.h"
#include "scene/scene_panel.h"
#include "ui/ui_build.h"
#include "school/cast.h"
#include "school/school_source.h"
#include "species/packs.h"
#include "species/solid_body.h"
#include "tuning/fake_tuning_host.h"

namespace kelvane {
namespace {

// Whether the atlas holds any of the fish's tile points.
bool tile_drawn(const Renderer& renderer, const Instance& fish) {
  const AtlasSize atlas = renderer.atlas_size;
  const auto clamp_x = [&](float v) { return std::clamp<std::int64_t>(std::int64_t(v), 0, atlas.width); };
  const auto clamp_y = [&](float v) { return std::clamp<std::int64_t>(std::int64_t(v), 0, atlas.height); };
  const std::int64_t x0 = clamp_x(fish.tile[0] + fish.body[0]), x1 = clamp_x(fish.tile[0] + fish.body[2]);
  const std::int64_t y0 = clamp_y(fish.tile[1] + fish.body[1]), y1 = clamp_y(fish.tile[1] + fish.body[3]);
  for (std::int64_t y = y0; y < y1; ++y)
    for (std::int64_t x = x0; x < x1; ++x)
      if (renderer.tile_points[std::size_t(y * atlas.width + x)] != role_clear) return true;
  return false;
}

// How many points of the fish's tile differ from the first of their 2 by 2 block: none in a coarse
// tile but where a decal marks a point of its own, many in a fish's whole tile.
std::size_t unlike_their_block(const Renderer& renderer, const Instance& fish) {
  const AtlasSize atlas = renderer.atlas_size;
  const auto x0 = std::int64_t(fish.tile[0] + fish.body[0]), x1 = std::int64_t(fish.tile[0] + fish.body[2]);
  const auto y0 = std::int64_t(fish.tile[1] + fish.body[1]), y1 = std::int64_t(fish.tile[1] + fish.body[3]);
  if (x0 < 0 || y0 < 0 || x1 > std::int64_t(atlas.width) || y1 > std::int64_t(atlas.height)) return 0;
  const auto at = [&](std::int64_t x, std::int64_t y) { return renderer.tile_points[std::size_t(y * atlas.width + x)]; };
  std::size_t unlike = 0;
  for (std::int64_t y = y0; y < y1; ++y)
    for (std::int64_t x = x0; x < x1; ++x)
      if (at(x, y) != at(x0 + (x - x0) / 2 * 2, y0 + (y - y0) / 2 * 2)) ++unlike;
  return unlike;
}

// A scene over 60 fish with the menu open, drawn live as the window draws it: the blur may lag the
// tank behind the frost.
struct FrostedScene {
  std::optional<Gpu> gpu;
  testing_support::FakeTuningHost host;
  RecordArgs args;
  RecordedScene recorded;
  Scene* scene = nullptr;

  FrostedScene() {
    auto opened = request_gpu(new_gpu_instance(), GpuSurface::None);
    if (!opened) {
      ADD_FAILURE() << opened.error().message;
      return;
    }
    gpu.emplace(std::move(*opened));
    args.options.frames = 12;
    args.options.size = {640, 400};
    args.options.dpr = 1.0f;
    args.options.demo = 60;
    args.options.panel = true;
    args.description = describe_recorded_scene(args.options);
    args.description.cast = build_cast(load_builtin_packs(), {}, {});
    args.tuning_host = &host;
    SchoolSource source = make_school_source(args.options.demo, args.options.seed, args.description.cast,
                                             args.description.aquarium);
    auto built = script_recorded_scene(args, *gpu, std::move(source));
    if (!built) {
      ADD_FAILURE() << built.error().message;
      return;
    }
    recorded = std::move(*built);
    scene = recorded.scene.get();
    scene->damage.keep_frost = true;
  }

  void frame(std::uint32_t f) {
    recorded_frame_actions(recorded, args.options, f);
    draw_offscreen(*scene);
    draw_scene_passes(*scene);
  }

  std::vector<std::uint8_t> pixels() {
    const FrameSize& size = scene->frame;
    GpuBuffer readback = new_buffer(size.readback_bytes(), GpuBufferUse::Readback, "readback");
    std::vector<std::uint8_t> out(std::size_t{size.w_px} * size.h_px * 4);
    const Status read = read_back(scene->texture, readback, size.padded_row_bytes, out);
    EXPECT_TRUE(read) << (read ? "" : read.error().message);
    return out;
  }
};

// The frost's rim reads the blur at its edge, where a hidden fish's coarse tile shows faintly blurred.
TEST(FrostTilesGpu, AFishSeenOnlyThroughTheBlurGetsACoarseTileThatChangesTheFrameByFiveLevelsAtMost) {
  FrostedScene s;
  ASSERT_TRUE(s.scene);
  Scene& scene = *s.scene;
  ASSERT_EQ(scene.renderer.tile_work, TileWork::Program) << "a software rasteriser's tiles are the program's";
  s.frame(0);
  ASSERT_TRUE(scene.damage.whole) << "the first frame makes the blur";
  const std::vector<GpuRect> middles = covered_middles(scene.panel->quads().quads);
  ASSERT_FALSE(middles.empty());
  std::uint32_t coarse = 0;
  const FrameLists& lists = scene.renderer.lists;
  for (std::uint32_t i = 0; i < lists.school_count; ++i) {
    const Instance& fish = lists.instances[i];
    const GpuRect reach = fish_reach(fish, scene.renderer.tank, 1, false);
    const bool hidden = std::ranges::any_of(middles, [&](const GpuRect& m) { return clip_rect(reach, m) == reach; });
    if (!hidden) continue;
    ++coarse;
    EXPECT_LE(unlike_their_block(scene.renderer, fish), decal_slots) << "fish " << i;
  }
  ASSERT_GT(coarse, 0u) << "fish lay wholly behind the frost";
  const std::vector<std::uint8_t> shown = s.pixels();
  // The same frame with every tile worked out whole.
  work_out_tiles(scene.renderer, std::nullopt, std::nullopt);
  draw_scene_passes(scene);
  const std::vector<std::uint8_t> whole = s.pixels();
  int most = 0;
  for (std::size_t k = 0; k < shown.size(); ++k) most = std::max(most, std::abs(int(shown[k]) - int(whole[k])));
  RecordProperty("largest_channel_difference", most);
  EXPECT_LE(most, 5) << "the coarse tiles show through the blur";
}

TEST(FrostTilesGpu, AKeptBlurWorksOutNoTileForTheFishHiddenBehindTheFrost) {
  FrostedScene s;
  ASSERT_TRUE(s.scene);
  Scene& scene = *s.scene;
  ASSERT_EQ(scene.renderer.tile_work, TileWork::Program) << "a software rasteriser's tiles are the program's";

  std::uint32_t kept_frames = 0, hidden = 0, drawn = 0;
  for (std::uint32_t f = 0; f < s.args.options.frames; ++f) {
    s.frame(f);
    const FrameDamage& damage = scene.damage;
    ASSERT_TRUE(scene.glass.frost) << "the open panel's frost";
    if (damage.whole || damage.blur) continue;
    ++kept_frames;
    const Renderer& renderer = scene.renderer;
    const FrameLists& lists = renderer.lists;
    for (std::uint32_t i = 0; i < lists.school_count; ++i) {
      const Instance& fish = lists.instances[i];
      const GpuRect reach = fish_reach(fish, renderer.tank, 1, false);
      const bool redrawn = std::ranges::any_of(damage.tank_rects, [&](const GpuRect& r) {
        return clip_rect(reach, r).width > 0;
      });
      SCOPED_TRACE(testing::Message() << "frame " << f << ", fish " << i);
      if (redrawn) {
        ++drawn;
        EXPECT_TRUE(tile_drawn(renderer, fish)) << "a fish the frame draws again has its tile";
      } else {
        ++hidden;
        EXPECT_FALSE(tile_drawn(renderer, fish)) << "a fish the frame does not draw is not worked out";
      }
    }
  }
  EXPECT_GT(kept_frames, 0u);
  EXPECT_GT(hidden, 0u) << "fish lay behind the kept frost";
  EXPECT_GT(drawn, 0u) << "fish swam where the frame drew";
}

}  // namespace
}  // namespace kelvane
