// panel_sample: the glass panel on its own, over a checker, to a PNG.
//   panel_sample OUT.png [--size WxH] [--dpr D] [--light] [--backdrop checker|black]

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "base/decimal.h"
#include "platform/env.h"
#include "platform/gpu.h"
#include "render/glass.h"
#include "ui/glass_sample.h"
#include "render/png_frame.h"

namespace {

// Bad arguments exit with 2 and a failed step with 1, so a script can tell them apart. Both
// messages go to stderr, which leaves stdout to the result line.
int usage() {
  std::fputs("usage: panel_sample OUT.png [--size WxH] [--dpr D] [--light] [--backdrop checker|black]\n", stderr);
  return 2;
}

int failed(std::string_view message) {
  std::fputs(fmt::format("panel_sample: {}\n", message).c_str(), stderr);
  return 1;
}

// Splits at the first x, so "800x600" gives 800 and 600. Both sides must lie within 1 to 4096, and
// options is written only after both pass, so a refused size changes nothing.
bool read_size(std::string_view text, kelvane::SampleOptions& options) {
  const std::size_t x = text.find('x');
  if (x == std::string_view::npos) return false;
  const auto w = kelvane::read_decimal_f32(text.substr(0, x));
  const auto h = kelvane::read_decimal_f32(text.substr(x + 1));
  if (!w || !h || *w < 1.0f || *h < 1.0f || *w > 4096.0f || *h > 4096.0f) return false;
  options.width = *w;
  options.height = *h;
  return true;
}

std::string rect_text(const kelvane::GpuRect& r) { return fmt::format("{},{},{},{}", r.x, r.y, r.width, r.height); }

}  // namespace

int main(int argc, char** argv) {
  using namespace kelvane;
  std::vector<std::string_view> args(argv + 1, argv + argc);
  if (args.empty()) return usage();
  const std::string out(args[0]);
  SampleOptions options;
  // Starts at 1 because args[0] is the output path. When an option is repeated, the last one wins.
  for (std::size_t i = 1; i < args.size(); ++i) {
    // An option that needs a value but stands last matches none of the branches below and ends in
    // the usage message.
    const bool has_value = i + 1 < args.size();
    if (args[i] == "--light") {
      options.light = true;
    } else if (args[i] == "--size" && has_value) {
      // The increment takes the value along with its option, so the loop doesn't read it again as
      // an option.
      if (!read_size(args[++i], options)) return usage();
    } else if (args[i] == "--dpr" && has_value) {
      const auto dpr = read_decimal_f32(args[++i]);
      if (!dpr || *dpr < 0.5f || *dpr > 4.0f) return usage();
      options.dpr = *dpr;
    } else if (args[i] == "--backdrop" && has_value) {
      const std::string_view b = args[++i];
      if (b == "checker") options.backdrop = SampleBackdrop::Checker;
      else if (b == "black") options.backdrop = SampleBackdrop::Black;
      else return usage();
    } else {
      return usage();
    }
  }

  // The device is requested only once the arguments have passed, and without a surface, as the
  // picture goes to a file.
  auto gpu = request_gpu(new_gpu_instance(), GpuSurface::None);
  if (!gpu) return failed(gpu.error().message);
  Glass glass = new_glass(*gpu, glass_look_of(read_env("GLASS3D")));
  UiFonts fonts = load_ui_fonts({});
  auto frame = draw_sample_panel(glass, fonts, *gpu, options);
  if (!frame) return failed(frame.error().message);
  // Takes the size from the drawn frame, not from the options, so it matches the pixels being
  // written.
  if (auto written = write_png_frame(out, frame->width, frame->height, frame->rgba); !written)
    return failed(written.error().message);
  // Printed last, so this line appears only when the picture has been written.
  std::fputs(fmt::format("sheet {} clear {}\n", rect_text(frame->sheet), rect_text(frame->clear)).c_str(), stdout);
  return 0;
}
