// An event recorded through the sink the game hands out, a record started in a temporary folder with
// its flusher draining every 250 ms. No call waits on the file. Unpaced, the queue is full almost at
// once and most calls take the path that only counts a drop; the paced case keeps the queue with
// room, as frames do.

#include <benchmark/benchmark.h>

#include <chrono>
#include <thread>

#include "session/session_record.h"
#include "session/session_recorder.h"
#include "temp_folder.h"

namespace kelvane {
namespace {

TempFolder& bench_folder() {
  static TempFolder folder;
  return folder;
}

// The record, as the App holds it: through its sink.
EventSink& started_sink() {
  static SessionRecorder recorder(session_frame);
  static const bool started = start_session_record(recorder, bench_folder().path(), check_header()).has_value();
  if (!started) std::abort();
  return recorder;
}

void BM_RecordEvent(benchmark::State& state) {
  EventSink& sink = started_sink();
  std::uint16_t x = 0;
  for (auto _ : state) {
    sink.record(ClickEvent{x++, 300, 18});
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RecordEvent)->Threads(1)->Threads(4)->UseRealTime();

// The same, paced like a busy frame loop: a burst of 8 events, then a pause, so the queue has room.
void BM_RecordEventPaced(benchmark::State& state) {
  EventSink& sink = started_sink();
  std::uint16_t x = 0;
  for (auto _ : state) {
    for (int i = 0; i < 8; ++i) sink.record(ClickEvent{x++, 300, 18});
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
