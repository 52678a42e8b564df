// panel_gallery: one of every shared widget and icon of the menu panel, through the glass, to a PNG.
//   panel_gallery OUT.png [--light]

#include <cstdio>
#include <string>
#include <string_view>

#include <fmt/format.h>

#include "widget_gallery.h"
#include "platform/env.h"
#include "platform/gpu.h"
#include "render/glass.h"
#include "ui/glass_sample.h"
#include "render/png_frame.h"
#include "text/fonts.h"
#include "text/look_state.h"

namespace {

int usage() {
  std::fputs("usage: panel_gallery OUT.png [--light]\n", stderr);
  return 2;
}

int failed(std::string_view message) {
  std::fputs(fmt::format("panel_gallery: {}\n", message).c_str(), stderr);
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace kelvane;
  if (argc < 2 || argc > 3) return usage();
  const std::string out(argv[1]);
  bool light = false;
  if (argc == 3) {
    if (std::string_view(argv[2]) != "--light") return usage();
    light = true;
  }

  auto gpu = request_gpu(new_gpu_instance(), GpuSurface::None);
  if (!gpu) return failed(gpu.error().message);
  Glass glass = new_glass(*gpu, glass_look_of(read_env("GLASS3D")));
  // One set of fonts measures the widgets and draws their texts, so the two agree.
  UiFonts fonts = load_ui_fonts({});
  LookState look;
  look.light = light;
  const PanelFrame frame = gallery_frame(fonts, look, glass.look);
  const auto w = static_cast<std::uint32_t>(gallery_width), h = static_cast<std::uint32_t>(gallery_height);
  auto rgba = draw_panel_frame(glass, fonts, *gpu, frame, w, h, 1.0f, look, SampleBackdrop::Checker);
  if (!rgba) return failed(rgba.error().message);
  if (auto written = write_png_frame(out, w, h, *rgba); !written) return failed(written.error().message);
  for (const std::string& line : region_lines(frame)) std::fputs((line + "\n").c_str(), stdout);
  return 0;
}
