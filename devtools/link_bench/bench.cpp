// link_bench: the agent link's work each frame, at the school cap: building the tank snapshot, and
// building it and publishing it to an open link; and the read tools' heaviest answers over it:
// where_they_gather and a full list_fish page.

#include <benchmark/benchmark.h>

#include <filesystem>

#include <nlohmann/json.hpp>

#include "remote/fish_tools.h"
#include "remote/link_state.h"
#include "remote/link_tools.h"
#include "remote/tank_snapshot.h"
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
  (void)publish_link_snapshot(link, build_tank_snapshot(tank.inputs(), TankSnapshot{}), LinkLevel::Watch);
  for (auto _ : state) {
    TankSnapshot next = build_tank_snapshot(tank.inputs(), *current_snapshot(*link.state));
    (void)publish_link_snapshot(link, std::move(next), LinkLevel::Watch);
  }
}
BENCHMARK(build_and_publish)->Unit(benchmark::kMicrosecond);

// One tool answered over the snapshot of 800 fish, as a connection thread answers it.
void answer_tool(benchmark::State& state, ToolHandler handler, const nlohmann::json& args) {
  Tank tank;
  LinkState link;
  const ToolCall call{std::make_shared<const TankSnapshot>(build_tank_snapshot(tank.inputs(), TankSnapshot{})), args,
                      link, [] { return true; }, ToolTier::Watch};
  std::size_t bytes = 0;
  for (auto _ : state) {
    const ToolAnswer answer = handler(call);
    benchmark::DoNotOptimize(answer);
    if (answer) bytes = answer->dump().size();
  }
  state.counters["fish"] = double(call.snapshot->fish.size());
  state.counters["bytes"] = double(bytes);
}

void gather_800(benchmark::State& state) { answer_tool(state, where_they_gather, nlohmann::json::object()); }
BENCHMARK(gather_800)->Unit(benchmark::kMicrosecond);

void list_fish_page_800(benchmark::State& state) { answer_tool(state, list_fish, nlohmann::json{{"limit", 250}}); }
BENCHMARK(list_fish_page_800)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
