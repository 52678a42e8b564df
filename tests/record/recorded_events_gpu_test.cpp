// A recording over catches it lands (EGL on llvmpipe): what its steps report to their driver is
// dropped frame by frame, so a long recording holds none of it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/gpu.h"
#include "record/record_run.h"
#include "record/scene_options.h"
#include "scene/scene.h"
#include "scene/scene_events.h"
#include "scene/scene_visitors.h"
#include "school/cast.h"
#include "school/school_source.h"
#include "species/packs.h"
#include "tuning/fake_tuning_host.h"

namespace kelvane {
namespace {

TEST(RecordedEventsGpu, TheQueueStaysEmptyOverTheCatchesARecordingLands) {
  auto gpu = request_gpu(new_gpu_instance(), GpuSurface::None);
  ASSERT_TRUE(gpu) << gpu.error().message;
  testing_support::FakeTuningHost host;
  RecordArgs args;
  args.options.frames = 12;
  args.options.size = {320, 240};
  args.options.dpr = 1.0f;
  args.options.release = 2;
  args.description = describe_recorded_scene(args.options);
  args.description.cast = build_cast(load_builtin_packs(), {}, {});
  args.tuning_host = &host;
  SchoolSource source = make_school_source(0, args.description.seed, args.description.cast, args.description.aquarium);
  auto built = script_recorded_scene(args, *gpu, std::move(source));
  ASSERT_TRUE(built) << built.error().message;
  Scene& scene = *built->scene;
  std::vector<std::string> keys;
  for (const Visitor& visitor : scene.visitors->wild.visitors) keys.push_back(visitor.fish.key);
  ASSERT_EQ(keys.size(), 2u);

  for (std::uint32_t f = 0; f < args.options.frames; ++f) {
    // The step lands a catch the world reports, as the hand's catch does.
    if (f == 3 || f == 8) scene.world.caught_key = keys[f == 3 ? 0 : 1];
    recorded_frame_actions(*built, args.options, f);
    EXPECT_TRUE(scene.events->queue.empty()) << "frame " << f;
  }
  EXPECT_EQ(scene.catches.log.size(), 2u);  // both landed
}

}  // namespace
}  // namespace kelvane
