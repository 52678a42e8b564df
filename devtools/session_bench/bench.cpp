// record_event with the process's record started in a temporary folder and its flusher draining
// every 250 ms. No call waits on the file. Unpaced, the queue is full almost at once and most calls
// take the path that only counts a drop; the paced case keeps the queue with room, as frames do.

#include <benchmark/benchmark.h>

#include <chrono>
#include <thread>

#include "session/session_record.h"
#include "temp_folder.h"

namespace kelvane {
namespace {

TempFolder& bench_folder() {
  static TempFolder folder;
  return folder;
}

void start_once() {
  static const bool started = [] {
    return start_session_record(bench_folder().path(), check_header()).has_value();
  }();
  if (!started) std::abort();
}

void BM_RecordEvent(benchmark::State& state) {
  start_once();
  std::uint16_t x = 0;
  for (auto _ : state) {
    record_event(ClickEvent{x++, 300, 18});
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RecordEvent)->Threads(1)->Threads(4)->UseRealTime();

// The same, paced like a busy frame loop: a burst of 8 events, then a pause, so the queue has room.
void BM_RecordEventPaced(benchmark::State& state) {
  start_once();
  std::uint16_t x = 0;
  for (auto _ : state) {
    for (int i = 0; i < 8; ++i) record_event(ClickEvent{x++, 300, 18});
    state.PauseTiming();
    std::this_thread::sleep_for(std::chrono::microseconds(500));
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * 8);
}
BENCHMARK(BM_RecordEventPaced)->Threads(4)->Iterations(2000)->UseRealTime();

}  // namespace
}  // namespace kelvane

BENCHMARK_MAIN();
