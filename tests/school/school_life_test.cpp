// The school as a whole: seeded runs repeat exactly, the fish stay in the tank, leave when told,
// scatter from a moving pointer and settle again, and flock with their own kind.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "base/numeric.h"

#include "school/school_trace.h"
#include "school/step.h"
#include "school/world.h"
#include "tuning/fake_tuning_host.h"
#include "tuning/live_tune.h"

namespace kelvane {
namespace {

class SchoolLife : public testing::Test {
 protected:
  testing_support::FakeTuningHost host;
  LiveTune tuning{host, LiveTuneSetup{}};

  std::string trace(std::uint64_t seed) {
    test::TraceSetup setup;
    setup.school.seed = seed;
    setup.school.fish = 200;
    setup.steps = 480;
    setup.every = 8;
    std::string all;
    test::trace_school(setup, tuning, [&](std::string_view lines) { all += lines; });
    return all;
  }
};

// Two runs of one seed write the same bytes, pointer sweep and all; another seed does not.
TEST_F(SchoolLife, OneSeedOneTrace) {
  const std::string a = trace(3), b = trace(3);
  EXPECT_EQ(std::count(a.begin(), a.end(), '\n'), 60 * 202);  // every fish of every eighth step
  EXPECT_TRUE(a == b);
  EXPECT_FALSE(a == trace(4));
}

// Mean over fish of the mean cosine between its heading and those of the fish of its own group (or
// of the other groups) within 70 points: 0 for fish swimming every which way, 1 for a school in step.
float group_alignment(const World& w, bool same_group) {
  float total = 0.0f;
  int fish = 0;
  for (const Fish& a : w.fish) {
    float sum = 0.0f;
    int n = 0;
    for (const Fish& b : w.fish) {
      if (&a == &b || (a.group == b.group) != same_group || norm(a.pos - b.pos) >= 70.0f) continue;
      sum += std::cos(a.heading - b.heading);
      ++n;
    }
    if (n == 0) continue;
    total += sum / static_cast<float>(n);
    ++fish;
  }
  return fish == 0 ? 0.0f : total / static_cast<float>(fish);
}


float same_group_share(const World& w) {
  int same = 0, all = 0;
  for (const Fish& a : w.fish) {
    for (const Fish& b : w.fish) {
      if (&a == &b || norm(a.pos - b.pos) >= 70.0f) continue;
      ++all;
      same += a.group == b.group ? 1 : 0;
    }
  }
  return all == 0 ? 0.0f : static_cast<float>(same) / static_cast<float>(all);
}

// Six kinds of fish, fifty of each: after a while each swims among its own kind more than chance
// would have it, and more in step with them than with the others.
TEST_F(SchoolLife, FishFlockWithTheirOwnKind) {
  float same = 0.0f, other = 0.0f, share = 0.0f;
  int samples = 0;
  for (const std::uint64_t seed : {1u, 2u, 3u}) {
    World w = test::seeded_school({.seed = seed, .fish = 300});
    for (int step = 1; step <= 60 * 20; ++step) {
      step_simulation(w, 1.0f / 60.0f, tuning);
      if (step <= 60 * 8 || step % 60 != 0) continue;
      same += group_alignment(w, true);
      other += group_alignment(w, false);
      share += same_group_share(w);
      ++samples;
    }
  }
  same /= static_cast<float>(samples);
  other /= static_cast<float>(samples);
  share /= static_cast<float>(samples);
  EXPECT_GT(share, 1.25f / 6.0f);
  EXPECT_GT(same, 0.12f);
  EXPECT_GT(same, 2.0f * other);
}

// However the pointer chases them, no fish that is not leaving ever passes the line one return
// margin outside the tank, and nearly all of them are inside it at any time.
TEST_F(SchoolLife, FishStayInTheTank) {
  for (const float dt : {1.0f / 60.0f, 1.0f / 30.0f}) {
    World w = test::seeded_school({.seed = 5, .fish = 300});
    const Vec2 margin{min_num(max_num(0.06f * w.width, 20.0f), 80.0f), min_num(max_num(0.06f * w.height, 20.0f), 80.0f)};
    int inside = 0, counted = 0;
    for (int step = 1; step * dt <= 40.0f; ++step) {
      const bool sweeping = step * dt > 10.0f && step * dt <= 25.0f;
      test::move_pointer(w, sweeping ? std::optional(test::sweeping_pointer(w.time, w.width, w.height)) : std::nullopt);
      step_simulation(w, dt, tuning);
      for (const Fish& f : w.fish) {
        ASSERT_FALSE(f.leaving);
        ASSERT_GE(f.pos.x, -margin.x) << f.key << " at " << w.time;
        ASSERT_LE(f.pos.x, w.width + margin.x) << f.key << " at " << w.time;
        ASSERT_GE(f.pos.y, -margin.y) << f.key << " at " << w.time;
        ASSERT_LE(f.pos.y, w.height + margin.y) << f.key << " at " << w.time;
        inside += f.pos.x >= 0.0f && f.pos.x <= w.width && f.pos.y >= 0.0f && f.pos.y <= w.height ? 1 : 0;
        ++counted;
      }
    }
    EXPECT_EQ(w.fish.size(), 302u);
    EXPECT_GT(static_cast<float>(inside) / static_cast<float>(counted), 0.97f) << dt;
  }
}

// Fish told to leave swim for the nearest edge and fade; each is dropped once its presence is 0
// or it lies 120 points outside, never kept past either, and the rest swim on.
TEST_F(SchoolLife, LeavingFishAreDropped) {
  World w = test::seeded_school({.seed = 8, .fish = 300});
  for (int step = 0; step < 300; ++step) step_simulation(w, 1.0f / 60.0f, tuning);
  std::map<std::string, Fish> leaving;
  for (std::size_t i = 0; i < w.fish.size(); i += 3) {
    w.fish[i].leaving = true;
    leaving.emplace(w.fish[i].key, w.fish[i]);
  }
  int faded = 0, swam_out = 0;
  for (int step = 0; step < 150; ++step) {
    step_simulation(w, 1.0f / 60.0f, tuning);
    std::map<std::string, Fish> still;
    for (const Fish& f : w.fish) {
      if (!f.leaving) continue;
      ASSERT_GT(f.presence, 0.0f) << f.key;
      ASSERT_TRUE(f.pos.x > -120.0f && f.pos.x < w.width + 120.0f && f.pos.y > -120.0f && f.pos.y < w.height + 120.0f)
          << f.key;
      still.emplace(f.key, f);
    }
    for (const auto& [key, last] : leaving) {
      if (still.contains(key)) continue;
      // Gone: either it had all but faded, or it was within a step of 120 points outside.
      const float reach = last.speed / 60.0f + 1e-3f;
      const bool out = last.pos.x <= -120.0f + reach || last.pos.x >= w.width + 120.0f - reach ||
                       last.pos.y <= -120.0f + reach || last.pos.y >= w.height + 120.0f - reach;
      EXPECT_TRUE(out || last.presence <= 1.0f / 108.0f + 1e-5f) << key;
      (out ? swam_out : faded) += 1;
    }
    leaving = std::move(still);
  }
  EXPECT_TRUE(leaving.empty());  // 1.8 s fades any fish out
  EXPECT_GT(faded, 0);
  EXPECT_GT(swam_out, 0);
  EXPECT_EQ(w.fish.size(), 302u - 101u);
}

// Fish within half the shy reach of a pointer waved over one spot, against the same school left
// alone, over the same seconds.
struct Clearing {
  float waved = 0.0f;
  float alone = 0.0f;
  float alert_waving = 0.0f;
  float alert_after = 0.0f;
};

Clearing wave_pointer(LiveTune& tuning, std::uint64_t seed) {
  const Vec2 spot{640.0f, 360.0f};
  const auto near_spot = [&](const World& w) {
    int n = 0;
    for (const Fish& f : w.fish) n += norm(f.pos - spot) < 65.0f * std::sqrt(f.temper.shyness) ? 1 : 0;
    return static_cast<float>(n);
  };
  const auto mean_alert = [](const World& w) {
    float sum = 0.0f;
    for (const Fish& f : w.fish) sum += f.alert;
    return sum / static_cast<float>(w.fish.size());
  };
  World waved = test::seeded_school({.seed = seed, .fish = 100});
  World alone = waved;
  Clearing c;
  for (int step = 1; step <= 60 * 9; ++step) {
    const bool waving = step > 120 && step <= 360;
    // A small wiggle over one spot keeps the school stirred up.
    test::move_pointer(waved, waving ? std::optional(spot + Vec2{(step % 2) * 6.0f, 0.0f}) : std::nullopt);
    step_simulation(waved, 1.0f / 60.0f, tuning);
    step_simulation(alone, 1.0f / 60.0f, tuning);
    if (step > 210 && step <= 360) {
      c.waved += near_spot(waved);
      c.alone += near_spot(alone);
      c.alert_waving = max_num(c.alert_waving, mean_alert(waved));
    }
    if (step == 60 * 9) c.alert_after = mean_alert(waved);
  }
  return c;
}

// A moving pointer clears the fish from its shy reach: alarmed, they turn away and dash through
// it, so at any moment it holds well under half the fish the same spot holds undisturbed. Gone
// still, the school settles again.
TEST_F(SchoolLife, PointerScattersTheSchoolAndItSettles) {
  float waved = 0.0f, alone = 0.0f;
  for (const std::uint64_t seed : {1u, 2u, 3u, 4u}) {
    const Clearing c = wave_pointer(tuning, seed);
    waved += c.waved;
    alone += c.alone;
    EXPECT_GT(c.alert_waving, 0.1f) << seed;
    EXPECT_LT(c.alert_after, 0.05f) << seed;
  }
  EXPECT_GT(alone, 4.0f * 150.0f);  // the spot is busy without a pointer
  EXPECT_LT(waved, 0.5f * alone);
}

}  // namespace
}  // namespace kelvane
