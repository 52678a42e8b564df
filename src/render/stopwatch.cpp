/*
 * Times a frame's passes by two GPU timestamps or two clock readings. For each frame the calls go
 * stopwatch_start, the passes, stopwatch_stop, the submit, then stopwatch_request_readback with
 * the same slot; read_stopwatch polls for results later. A slot goes from Free to Waiting to Ready
 * and back to Free, and the clock skips Waiting.
 */
#include "render/stopwatch.h"

#include <chrono>

namespace kelvane {

std::optional<Stopwatch> new_stopwatch(const Gpu& gpu) {
  if (!gpu.timestamps) return std::nullopt;
  Stopwatch stopwatch;
  if (gpu.draws_on_caller) {
    stopwatch.by_clock = true;
    return stopwatch;
  }
  for (StopwatchSlot& slot : stopwatch.slots) {
    slot.start_query = new_timestamp_query();
    slot.end_query = new_timestamp_query();
  }
  stopwatch.mark = new_texture(GpuFormat::Rgba8, 1, 1, "frame time");
  stopwatch.mark_target = new_target(stopwatch.mark);
  return stopwatch;
}

namespace {

std::uint64_t clock_ns() {
  return static_cast<std::uint64_t>(
      std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
          .count());
}

// The driver takes a bound target only at its next clear or draw.
void mark_pass(const Stopwatch& stopwatch) {
  begin_pass(stopwatch.mark_target);
  clear_colour(stopwatch.mark_target, 0.0f, 0.0f, 0.0f, 0.0f);
}

}  // namespace

// The slot stays Free until stopwatch_request_readback, so a second start before that call would
// take the same slot again.
std::optional<std::size_t> stopwatch_start(Stopwatch& stopwatch) {
  for (std::size_t i = 0; i < stopwatch.slots.size(); ++i) {
    StopwatchSlot& slot = stopwatch.slots[i];
    if (slot.state != SlotState::Free) continue;
    if (stopwatch.by_clock) {
      slot.start = clock_ns();
      return i;
    }
    mark_pass(stopwatch);
    write_timestamp(slot.start_query);
    return i;
  }
  return std::nullopt;
}

void stopwatch_stop(Stopwatch& stopwatch, std::size_t slot) {
  if (stopwatch.by_clock) {
    flush_gpu();
    stopwatch.slots[slot].end = clock_ns();
    return;
  }
  mark_pass(stopwatch);
  write_timestamp(stopwatch.slots[slot].end_query);
}

void stopwatch_request_readback(Stopwatch& stopwatch, std::size_t slot) {
  // The clock's two readings are already in.
  stopwatch.slots[slot].state = stopwatch.by_clock ? SlotState::Ready : SlotState::Waiting;
}

// The first loop makes finished slots Ready, the second reports and frees them. A slot whose end
// is not in yet stays Waiting for a later call. When several are ready, the later slot's time
// replaces the earlier one's, which is dropped.
std::optional<float> read_stopwatch(Stopwatch& stopwatch) {
  for (StopwatchSlot& slot : stopwatch.slots) {
    if (slot.state != SlotState::Waiting) continue;
    // The end is written after the start, so once it is in both are.
    const std::optional<std::uint64_t> end = read_timestamp(slot.end_query);
    if (!end) continue;
    const std::optional<std::uint64_t> start = read_timestamp(slot.start_query);
    if (!start) continue;
    slot.start = *start;
    slot.end = *end;
    slot.state = SlotState::Ready;
  }
  std::optional<float> reading;
  for (StopwatchSlot& slot : stopwatch.slots) {
    if (slot.state != SlotState::Ready) continue;
    reading = stopwatch_ms(slot.start, slot.end, stopwatch.period);
    slot.state = SlotState::Free;
  }
  return reading;
}

float stopwatch_ms(std::uint64_t start, std::uint64_t end, double period) {
  // Compared before subtracting, because an unsigned difference below 0 would wrap to a huge time.
  // With a period of 1, 3,000,000 ticks are 3 ms.
  const std::uint64_t ticks = end < start ? 0 : end - start;
  return static_cast<float>(static_cast<double>(ticks) * period / 1'000'000.0);
}

}  // namespace kelvane
