#pragma once
// The GPU stopwatch: two timestamps bracket a frame's passes, and the difference is read back later
// through three slots, so the window never waits for the GPU. Made only where the device offers
// timestamp queries; elsewhere callers go by frame intervals. A software driver that draws on the
// calling thread is timed by the clock instead: its passes are drawn when the stop flushes them, so
// the two readings bracket them as the device's timestamps would, without the two passes of one
// point a timestamp needs there, which cost that frame's thread as much as a tenth of Zazirav's.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "platform/gpu.h"

namespace kelvane {

enum class SlotState : std::uint8_t { Free = 0, Waiting = 1, Ready = 2 };

struct StopwatchSlot {
  SlotState state = SlotState::Free;
  GpuObject start_query;
  GpuObject end_query;
  std::uint64_t start = 0;  // ticks, once ready
  std::uint64_t end = 0;
};

struct Stopwatch {
  std::array<StopwatchSlot, 3> slots;
  double period = 1.0;  // nanoseconds a tick (GL timestamps count nanoseconds)
  // The timestamps are written in a pass of one point of their own: a software rasteriser writes a
  // timestamp in every tile of the pass it goes with, and a frame's passes mostly draw in few.
  GpuTexture mark;
  GpuTarget mark_target;
  bool by_clock = false;  // the device draws on this thread: no queries and no mark
};

// None when the device lacks timestamp queries.
std::optional<Stopwatch> new_stopwatch(const Gpu& gpu);

// Takes the first free slot and writes its start timestamp; none when all three are busy (that frame
// goes untimed).
std::optional<std::size_t> stopwatch_start(Stopwatch& stopwatch);

// Writes the slot's end timestamp after the frame's passes.
void stopwatch_stop(Stopwatch& stopwatch, std::size_t slot);

// After the submit: the slot waits for its two results.
void stopwatch_request_readback(Stopwatch& stopwatch, std::size_t slot);

// Polls the waiting slots without blocking, frees every ready one and answers the milliseconds of
// the last ready slot in slot order, or none when no slot was ready.
std::optional<float> read_stopwatch(Stopwatch& stopwatch);

// (end - start) ticks as milliseconds; an end below the start gives 0.
float stopwatch_ms(std::uint64_t start, std::uint64_t end, double period);

}  // namespace kelvane
