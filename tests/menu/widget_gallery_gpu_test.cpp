// The widget gallery through the glass on the GPU (EGL on llvmpipe): golden images in the Depth
// and the Light look.
//
// Goldens live in tests/menu/gallery_golden/. To write them afresh after a deliberate change of a
// widget or the glass, run this test with KELVANE_UPDATE_GOLDENS=1 and look at the new PNGs before
// keeping them.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "build_paths.h"
#include "widget_gallery.h"
#include "platform/gpu.h"
#include "render/glass.h"
#include "ui/glass_sample.h"
#include "text/fonts.h"
#include "text/look_state.h"
#include "golden_image.h"

namespace kelvane {
namespace {

TEST(WidgetGalleryGpu, MatchesItsGoldensInBothLooks) {
  auto opened = request_gpu(new_gpu_instance(), GpuSurface::None);
  ASSERT_TRUE(opened.has_value()) << opened.error().message;
  const Gpu gpu = std::move(*opened);
  Glass glass = new_glass(gpu, glass_look_liquid);
  const std::string folder = std::string(kelvane::test::source_dir()) + "/tests/menu/gallery_golden/";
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
    test::expect_golden(folder + name, w, h, *frame);
  }
}

}  // namespace
}  // namespace kelvane
