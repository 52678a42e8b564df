/*
 * Builds one tool call before the clock starts and hands that same call to the handler on each
 * pass, so setting up its arguments stays out of the timing.
 */
#include "tool_answer.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <utility>

#include <nlohmann/json.hpp>

#include "base/json_io.h"
#include "remote/link_state.h"

namespace kelvane::bench {

void answer_tool(benchmark::State& state, ToolHandler handler, TankSnapshot snapshot, std::optional<int> limit) {
  nlohmann::json parsed = nlohmann::json::object();
  if (limit) parsed["limit"] = *limit;
  LinkState link;
  const ToolCall call{std::make_shared<const TankSnapshot>(std::move(snapshot)), parsed, link, [] { return true; },
                      ToolTier::Watch};
  std::size_t bytes = 0;
  for (auto _ : state) {
    const ToolAnswer answer = handler(call);
    benchmark::DoNotOptimize(answer);
    // An empty answer leaves bytes alone, so the counter shows the last answer that held
    // something, or 0.
    if (answer) bytes = json_dump(*answer).size();
  }
  state.counters["fish"] = double(call.snapshot->fish.size());
  state.counters["bytes"] = double(bytes);
}

}  // namespace kelvane::bench
