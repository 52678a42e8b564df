/*
 * Checks the arithmetic that sizes a headless run's drawing target and turns warm-up seconds into
 * simulation steps.
 */
#include "window/headless.h"

#include <gtest/gtest.h>

#include "scene/scene.h"

namespace kelvane {
namespace {

TEST(HeadlessTarget, PointsRoundToWholePixels) {
  struct Case {
    float w, h;
    std::uint32_t largest;
    TargetSize size;
  };
  // Each side is rounded, then held between 1 and the largest by itself: 20000 becomes 8192 while
  // 480 stays.
  const Case cases[] = {
      {1279.5f, 720.4f, 16384, {1280, 720}},
      {640.0f, 480.0f, 16384, {640, 480}},
      {-5.0f, 0.2f, 16384, {1, 1}},
      {20000.0f, 480.0f, 8192, {8192, 480}},
  };
  for (const Case& c : cases) EXPECT_EQ(headless_target_size(c.w, c.h, c.largest), c.size) << c.w << "x" << c.h;
}

TEST(HeadlessTarget, WarmUpSwimsSixtyStepsASecond) {
  EXPECT_EQ(warmup_steps(60, 2.0), 120u);
  EXPECT_EQ(warmup_steps(60, 0.0), 0u);
  EXPECT_EQ(warmup_steps(60, -1.0), 0u);
}

}  // namespace
}  // namespace kelvane
