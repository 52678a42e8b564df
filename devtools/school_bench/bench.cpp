// school_bench: how long the school's work at the cap takes: a step of a settled school, a step of
// a murmuration, handing waiting fish to a figure's places, and finding the fish under a point.

#include <benchmark/benchmark.h>

#include <vector>

#include "base/hash.h"
#include "school/figures.h"
#include "school/pick.h"
#include "school/school_trace.h"
#include "school/show_starts.h"
#include "school/step.h"
#include "species/species_table.h"
#include "tuning/fake_tuning_host.h"
#include "tuning/live_tune.h"

namespace {

using namespace kelvane;

// One step of a settled school of `range(0)` fish (800 is the school cap), with the pointer
// sweeping through it when `range(1)` is set.
void step_school(benchmark::State& state) {
  testing_support::FakeTuningHost host;
  LiveTune tuning(host, LiveTuneSetup{});
  const bool pointer = state.range(1) != 0;
  World world = test::seeded_school({.seed = 7, .fish = static_cast<std::size_t>(state.range(0))});
  const auto one_step = [&] {
    if (pointer) test::move_pointer(world, test::sweeping_pointer(world.time, world.width, world.height));
    step_simulation(world, 1.0f / 60.0f, tuning);
  };
  for (int i = 0; i < 300; ++i) one_step();  // settled: flocking, not scattered
  for (auto _ : state) {
    one_step();
    benchmark::DoNotOptimize(world.fish.data());
  }
  state.SetLabel(pointer ? "pointer sweeping" : "no pointer");
  state.counters["fish"] = static_cast<double>(world.fish.size());
}

BENCHMARK(step_school)->Args({100, 0})->Args({800, 0})->Args({800, 1})->Unit(benchmark::kMicrosecond);

// Handing 800 waiting fish to a figure of 500 free places.
void assign_points(benchmark::State& state) {
  std::uint64_t stream = 11;
  const auto at = [&](float w, float h) { return Vec2{w * splitmix_draw(stream), h * splitmix_draw(stream)}; };
  std::vector<Vec2> fish(static_cast<std::size_t>(state.range(0)));
  std::vector<Vec2> points(static_cast<std::size_t>(state.range(1)));
  for (Vec2& p : fish) p = at(1280.0f, 720.0f);
  for (Vec2& p : points) p = at(600.0f, 300.0f) + Vec2{340.0f, 210.0f};
  for (auto _ : state) benchmark::DoNotOptimize(assign_figure_points(fish, points));
}

BENCHMARK(assign_points)->Args({800, 500})->Unit(benchmark::kMillisecond);

// One step of 800 fish sweeping as a murmuration, held in its middle so every step is a full one.
void step_murmuration(benchmark::State& state) {
  testing_support::FakeTuningHost host;
  LiveTune tuning(host, LiveTuneSetup{});
  World world = test::seeded_school({.seed = 7, .fish = static_cast<std::size_t>(state.range(0))});
  for (int i = 0; i < 300; ++i) step_simulation(world, 1.0f / 60.0f, tuning);
  if (!start_murmuration(world)) state.SkipWithError("no murmuration");
  const auto one_step = [&] {
    if (world.murmuration && world.murmuration->elapsed > 18.0f) world.murmuration->elapsed = 6.0f;
    step_simulation(world, 1.0f / 60.0f, tuning);
  };
  for (int i = 0; i < 360; ++i) one_step();
  for (auto _ : state) {
    one_step();
    benchmark::DoNotOptimize(world.fish.data());
  }
  state.counters["fish"] = static_cast<double>(world.fish.size());
}

BENCHMARK(step_murmuration)->Arg(800)->Unit(benchmark::kMicrosecond);

// A click into a settled school of 800 fish with a green moray swimming on top of them all: the
// moray is tested along its bent chain first, then every fish below, for points spread over the
// tank (most of them on no fish, so the whole list is walked).
void pick_fish(benchmark::State& state) {
  testing_support::FakeTuningHost host;
  LiveTune tuning(host, LiveTuneSetup{});
  World world = test::seeded_school({.seed = 7, .fish = static_cast<std::size_t>(state.range(0))});
  test::add_fish(world, "moray/top", *find_species("green-moray"), {world.width / 2.0f, world.height / 2.0f}, 0.4f);
  for (int i = 0; i < 300; ++i) step_simulation(world, 1.0f / 60.0f, tuning);
  std::uint64_t stream = 5;
  std::vector<Vec2> points(64);
  for (Vec2& p : points) p = {world.width * splitmix_draw(stream), world.height * splitmix_draw(stream)};
  for (const Vec2& p : points) benchmark::DoNotOptimize(pick_fish_at(world, p));  // the side tables, built once
  std::size_t next = 0, found = 0;
  for (auto _ : state) {
    const std::optional<std::size_t> picked = pick_fish_at(world, points[next]);
    found += picked.has_value();
    next = (next + 1) % points.size();
    benchmark::DoNotOptimize(picked);
  }
  state.counters["fish"] = static_cast<double>(world.fish.size());
  state.counters["hit_share"] = static_cast<double>(found) / static_cast<double>(std::max<std::int64_t>(state.iterations(), 1));
}

BENCHMARK(pick_fish)->Arg(800)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
