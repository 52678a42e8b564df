// The menu's frost over a school (EGL on llvmpipe, the program working out the fish tiles): on a
// frame that keeps the frost's blur, as the window does, the fish wholly behind the frost are drawn
// nowhere, so their tiles are not worked out; the fish the frame draws again have theirs.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <span>

#include "platform/gpu.h"
#include "record/record_run.h"
#include "record/scene_options.h"
#include "render/frame_damage.h"
#include "scene/scene.h"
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

TEST(FrostTilesGpu, AKeptBlurWorksOutNoTileForTheFishHiddenBehindTheFrost) {
  auto gpu = request_gpu(new_gpu_instance(), GpuSurface::None);
  ASSERT_TRUE(gpu) << gpu.error().message;
  testing_support::FakeTuningHost host;
  RecordArgs args;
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
  ASSERT_TRUE(built) << built.error().message;
  Scene& scene = **built;
  ASSERT_EQ(scene.renderer.tile_work, TileWork::Program) << "a software rasteriser's tiles are the program's";
  // Live, as the window draws it: the blur may lag the tank behind the frost.
  scene.damage.keep_frost = true;

  std::uint32_t kept_frames = 0, hidden = 0, drawn = 0;
  for (std::uint32_t f = 0; f < args.options.frames; ++f) {
    recorded_frame_actions(scene, args.options, f);
    draw_offscreen(scene);
    draw_scene_passes(scene);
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
