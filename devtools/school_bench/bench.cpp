// school_bench: how long one simulation step takes for a school of a given size.

#include <benchmark/benchmark.h>

#include "school/school_trace.h"
#include "school/step.h"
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

}  // namespace

BENCHMARK_MAIN();
