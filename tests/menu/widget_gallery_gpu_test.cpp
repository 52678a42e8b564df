// The widget gallery through the glass on the GPU (EGL on llvmpipe): golden images in the Depth
// and the Light look.
//
// Goldens live in tests/menu/gallery_golden/. To write them afresh after a deliberate change of a
// widget or the glass, run this test with KELVANE_UPDATE_GOLDENS=1 and look at the new PNGs before
// keeping them.

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "menu/widget_gallery.h"
#include "platform/gpu.h"
#include "render/glass.h"
#include "render/glass_sample.h"
#include "render/png_frame.h"
#include "text/fonts.h"
#include "text/look_state.h"

namespace kelvane {
namespace {

std::vector<std::uint8_t> read_bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(WidgetGalleryGpu, MatchesItsGoldensInBothLooks) {
  auto opened = request_gpu(new_gpu_instance(), GpuSurface::None);
  ASSERT_TRUE(opened.has_value()) << opened.error().message;
  const Gpu gpu = std::move(*opened);
  Glass glass = new_glass(gpu, glass_look_liquid);
  const std::string folder = std::string(KELVANE_SOURCE_DIR) + "/tests/menu/gallery_golden/";
  const bool update = std::getenv("KELVANE_UPDATE_GOLDENS") != nullptr;
  const auto w = static_cast<std::uint32_t>(gallery_width), h = static_cast<std::uint32_t>(gallery_height);
  UiFonts fonts = load_ui_fonts({});
  for (const bool light : {false, true}) {
    const std::string name = light ? "light.png" : "depth.png";
    SCOPED_TRACE(name);
    LookState look;
    look.light = light;
    auto frame = draw_panel_frame(glass, fonts, gpu, gallery_frame(fonts, look, glass.look), w, h, 1.0f, look,
                                  SampleBackdrop::Checker);
    ASSERT_TRUE(frame.has_value()) << frame.error().message;
    if (update) {
      ASSERT_TRUE(write_png_frame(folder + name, w, h, *frame).has_value());
      continue;
    }
    auto golden = decode_desktop(name, read_bytes(folder + name));
    ASSERT_TRUE(golden.has_value()) << "no golden; run with KELVANE_UPDATE_GOLDENS=1";
    ASSERT_EQ(golden->width, w);
    ASSERT_EQ(golden->height, h);
    // Drivers differ in the last bits of a blur or a smoothstep: a few off pixels, nothing far.
    std::size_t off = 0;
    double total = 0;
    for (std::size_t i = 0; i < frame->size(); ++i) {
      const int d = std::abs(int((*frame)[i]) - int(golden->rgba[i]));
      total += d;
      if (d > 24) ++off;
    }
    EXPECT_LE(off, frame->size() / 200);
    EXPECT_LT(total / double(frame->size()), 1.0);
  }
}

}  // namespace
}  // namespace kelvane
