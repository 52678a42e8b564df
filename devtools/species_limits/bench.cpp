// turntable_bench: the turntable measures of one phase (120 frames) on a 96 x 96 crop, the long
// body's size and the check's largest, from a made-up fish that swims across and flickers a little.

#include <cmath>
#include <cstdint>
#include <vector>

#include <benchmark/benchmark.h>

#include "record/turntable_measures.h"

namespace {

std::vector<std::uint32_t> made_up_phase(std::uint32_t l) {
  std::vector<std::uint32_t> keys(std::size_t{120} * l * l, 0);
  for (std::uint32_t k = 0; k < 120; ++k) {
    const double cx = l / 2.0 + 10.0 * std::sin(k * 0.05), cy = l / 2.0, rx = l * 0.35 * std::abs(std::cos(k * 0.026)) + 2;
    for (std::uint32_t y = 0; y < l; ++y) {
      for (std::uint32_t x = 0; x < l; ++x) {
        const double u = (x - cx) / rx, v = (y - cy) / (l * 0.15);
        if (u * u + v * v > 1.0) continue;
        // Bands of colour, with a point that blinks now and then.
        const std::uint32_t band = (x / 5 + y / 7) % 4;
        keys[(std::size_t{k} * l + y) * l + x] = ((x * 31 + y * 17 + k) % 97 == 0) ? 0xFF0000 + 1 : 0x204060 + band * 0x101010 + 1;
      }
    }
  }
  return keys;
}

void turntable_measures_96(benchmark::State& state) {
  const std::vector<std::uint32_t> keys = made_up_phase(96);
  for (auto _ : state) benchmark::DoNotOptimize(kelvane::turntable_measures(keys, 96));
  state.SetItemsProcessed(state.iterations() * 120);
}
BENCHMARK(turntable_measures_96)->Unit(benchmark::kMillisecond);

}  // namespace
