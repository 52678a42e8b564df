// glass_bench: how long a whole glass frame of the sample panel takes on this device: the panel's
// quads built and uploaded, the blur's three passes, the sharp copy, the overlay and the read-back.

#include <memory>

#include <benchmark/benchmark.h>

#include "platform/gpu.h"
#include "render/glass.h"
#include "ui/glass_sample.h"

namespace {

using namespace kelvane;

// The device, opened once; none when no driver answers.
const Gpu* device() {
  static const std::unique_ptr<Gpu> gpu = [] {
    auto opened = request_gpu(new_gpu_instance(), GpuSurface::None);
    return opened ? std::make_unique<Gpu>(std::move(*opened)) : nullptr;
  }();
  return gpu.get();
}

// Arguments: the glass look, the dpr.
void sample_frame(benchmark::State& state) {
  const Gpu* gpu = device();
  if (!gpu) {
    state.SkipWithError("no GPU device");
    return;
  }
  Glass glass = new_glass(*gpu, static_cast<std::uint32_t>(state.range(0)));
  UiFonts fonts = load_ui_fonts({});
  SampleOptions options;
  options.dpr = float(state.range(1));
  for (auto _ : state) {
    auto frame = draw_sample_panel(glass, fonts, *gpu, options);
    if (!frame) state.SkipWithError(frame.error().message.c_str());
    benchmark::DoNotOptimize(frame);
  }
}
BENCHMARK(sample_frame)->ArgsProduct({{0, 1, 2}, {1, 2}})->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
