#pragma once
// One read tool answered over a snapshot, timed: compiled apart so the benchmark's other unit needs
// no JSON header.

#include <string_view>

#include <benchmark/benchmark.h>

#include "remote/link_tools.h"
#include "remote/tank_snapshot.h"

namespace kelvane::bench {

// Times the handler over the snapshot with the args (a JSON object's text), as a connection thread
// answers it: the answer built and written; counts the fish and the answer's bytes.
void answer_tool(benchmark::State& state, ToolHandler handler, TankSnapshot snapshot, std::string_view args);

}  // namespace kelvane::bench
