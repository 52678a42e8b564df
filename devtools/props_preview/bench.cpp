// props_bench: how long one frame's drawing of the props takes: a resting chest and a standing
// worm can at 4 points a pixel in a 1280 x 720 tank.

#include <benchmark/benchmark.h>

#include "visitors/props.h"

namespace {

using namespace kelvane;

void draw_resting_chest_and_can(benchmark::State& state) {
  const Props& props = props_art();
  PropsState props_state;
  const PropsLayout layout{1280.0f, 720.0f, true};
  props_on_bait_event(props_state, BaitEvent::ChestAppeared, std::nullopt, std::nullopt, layout, 0.5f, props);
  props_on_bait_event(props_state, BaitEvent::WormUsed, WormKind::Reef, WormKind::Reef, layout, 0.5f, props);
  for (int i = 0; i < 80; ++i) step_props(props_state, 0.1f, layout.width, layout.height, std::nullopt, props);
  std::vector<PlainRect> list;
  for (auto _ : state) {
    list.clear();
    draw_props(props_state, list, props, false);
    benchmark::DoNotOptimize(list.data());
  }
  state.counters["rects"] = static_cast<double>(list.size());
}
BENCHMARK(draw_resting_chest_and_can);

}  // namespace

BENCHMARK_MAIN();
