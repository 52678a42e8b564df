#pragma once
// One read tool answered over a snapshot, timed: compiled apart so the benchmark's other unit needs
// no JSON header.

#include <optional>

#include <benchmark/benchmark.h>

#include "remote/link_tools.h"
#include "remote/tank_snapshot.h"

namespace kelvane::bench {

// Times the handler over the snapshot, its args an object with the page's limit if any, as a
// connection thread answers it: the answer built and written; counts the fish and the answer's bytes.
void answer_tool(benchmark::State& state, ToolHandler handler, TankSnapshot snapshot, std::optional<int> limit);

}  // namespace kelvane::bench
