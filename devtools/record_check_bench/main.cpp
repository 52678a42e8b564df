// record_check_bench: how long the session record's check of a full record takes, and what the
// frame-time summary costs a frame.

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "record/session_check.h"
#include "session/frame_summary.h"

namespace {

using namespace kelvane;

// A header and click lines up to about 2 MiB, as a long session's record.
std::string full_record() {
  std::string text =
      R"({"v":1,"k":"session","sid":"1a2b","ver":"0.5.7","build":"game","os":"check","arch":"x86_64",)"
      R"("gpu":"check","scale":2.0,"win":[1100,700],"seed":7,"src":"demo",)"
      R"("settings":{"quality":"auto","catch":"normal","reduce_motion":false}})"
      "\n";
  for (std::uint32_t i = 0; text.size() < 2 * 1024 * 1024; ++i) {
    text += R"({"t":)" + std::to_string(i * 16) + R"(,"f":)" + std::to_string(i) + R"(,"k":"click","x":)" +
            std::to_string(i % 1100) + R"(,"y":300,"did":"nothing"})" + "\n";
  }
  return text;
}

void BM_CheckFullRecord(benchmark::State& state) {
  const std::string text = full_record();
  for (auto _ : state) {
    auto summary = parse_record_line(text);
    benchmark::DoNotOptimize(summary);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_CheckFullRecord)->Unit(benchmark::kMillisecond);

void BM_PerfSummaryFrame(benchmark::State& state) {
  auto now = std::chrono::steady_clock::now();
  PerfSummary summary = new_perf_summary(now);
  std::uint32_t frame = 0;
  for (auto _ : state) {
    now += std::chrono::microseconds(16667);
    auto events = perf_summary(summary, now, 16.0 + (frame++ % 7), 2.0, 1000.0 / 60.0, 400, 0);
    benchmark::DoNotOptimize(events);
  }
}
BENCHMARK(BM_PerfSummaryFrame);

}  // namespace

BENCHMARK_MAIN();
