// link_bench: the agent link's work each frame, at the school cap: building the tank snapshot, and
// building it and publishing it to an open link; and the read tools' heaviest answers over it:
// where_they_gather and a full list_fish page.

#include <benchmark/benchmark.h>

#include <filesystem>

#include "remote/fish_tools.h"
#include "remote/link_state.h"
#include "remote/link_tools.h"
#include "remote/tank_snapshot.h"
#include "tool_answer.h"
#include "remote/where_they_gather.h"
#include "school/school_trace.h"
#include "temp_folder.h"
#include "visitors/wild_state.h"

namespace {

using namespace kelvane;

struct Tank {
  World world = test::seeded_school({.seed = 7, .fish = 800});
  WildState visitors;
  Settings settings;
  Collection collection;
  SnapshotInputs inputs() const {
    return SnapshotInputs{world, visitors, settings, collection, {}, {}, {}, {}, {}, {}, {}, {}, {}, 1,
                          true, false, true, false, false};
  }
};

void build_snapshot(benchmark::State& state) {
  Tank tank;
  TankSnapshot previous = build_tank_snapshot(tank.inputs(), TankSnapshot{});
  for (auto _ : state) {
    TankSnapshot next = build_tank_snapshot(tank.inputs(), previous);
    benchmark::DoNotOptimize(next.fish.data());
    previous = std::move(next);
  }
  state.counters["fish"] = double(previous.fish.size());
}
BENCHMARK(build_snapshot)->Unit(benchmark::kMicrosecond);

void build_and_publish(benchmark::State& state) {
  Tank tank;
  TempFolder folder;
  auto opened = open_link(folder.path(), link_tool_table(), [] {});
  if (!opened) {
    state.SkipWithError("the link did not open");
    return;
  }
  LinkHandle& link = **opened;
  if (auto file = publish_link_snapshot(link, build_tank_snapshot(tank.inputs(), TankSnapshot{}), LinkLevel::Watch))
    (void)file->write();
  for (auto _ : state) {
    TankSnapshot next = build_tank_snapshot(tank.inputs(), *current_snapshot(*link.state));
    (void)publish_link_snapshot(link, std::move(next), LinkLevel::Watch);
  }
}
BENCHMARK(build_and_publish)->Unit(benchmark::kMicrosecond);

// The snapshot of 800 fish a tool answers over (tool_answer.cpp, the one unit with the JSON header;
// called qualified, as an unqualified call would look through the handler's answer type).
TankSnapshot tank_snapshot() { return build_tank_snapshot(Tank{}.inputs(), TankSnapshot{}); }

void gather_800(benchmark::State& state) { bench::answer_tool(state, where_they_gather, tank_snapshot(), std::nullopt); }
BENCHMARK(gather_800)->Unit(benchmark::kMicrosecond);

void list_fish_page_800(benchmark::State& state) { bench::answer_tool(state, list_fish, tank_snapshot(), 250); }
BENCHMARK(list_fish_page_800)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
