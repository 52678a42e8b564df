// The panel frame through the glass on the GPU (EGL on llvmpipe): golden images of the open panel
// and of the closed panel's quick fan, in the Depth and the Light look.
//
// Goldens live in tests/menu/panel_golden/. To write them afresh after a deliberate change of the
// frame or the glass, run this test with KELVANE_UPDATE_GOLDENS=1 and look at the new PNGs before
// keeping them.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "build_paths.h"
#include "menu/menu_panel.h"
#include "panel_samples.h"
#include "platform/gpu.h"
#include "render/glass.h"
#include "ui/glass_sample.h"
#include "text/fonts.h"
#include "text/look_state.h"
#include "golden_image.h"

namespace kelvane {
namespace {

void expect_panel_golden(Glass& glass, UiFonts& fonts, const Gpu& gpu, const PanelSample& sample, const std::string& name) {
  SCOPED_TRACE(name);
  const std::string folder = std::string(kelvane::test::source_dir()) + "/tests/menu/panel_golden/";
  const bool light = name.starts_with("light");
  LookState look;
  look.light = light;
  look.aquarium_look = light ? Look::Light : Look::Depth;
  const World world;
  const PanelFrame frame = build_menu_panel(world, sample.menu, sample.inputs, fonts, look, glass.look);
  const auto w = static_cast<std::uint32_t>(sample.inputs.width), h = static_cast<std::uint32_t>(sample.inputs.height);
  auto pixels = draw_panel_frame(glass, fonts, gpu, frame, w, h, 1.0f, look, SampleBackdrop::Checker);
  ASSERT_TRUE(pixels.has_value()) << pixels.error().message;
  test::expect_golden(folder + name, w, h, *pixels);
}

TEST(MenuPanelGpu, OpenPanelAndQuickFanMatchTheirGoldensInBothLooks) {
  auto opened = request_gpu(new_gpu_instance(), GpuSurface::None);
  ASSERT_TRUE(opened.has_value()) << opened.error().message;
  const Gpu gpu = std::move(*opened);
  Glass glass = new_glass(gpu, glass_look_liquid);
  UiFonts fonts = load_ui_fonts({});
  for (const char* look : {"depth", "light"}) {
    expect_panel_golden(glass, fonts, gpu, open_panel_sample(), std::string(look) + "_open.png");
    expect_panel_golden(glass, fonts, gpu, quick_fan_sample(), std::string(look) + "_fan.png");
  }
}

TEST(MenuPanelGpu, PagesMatchTheirGoldens) {
  auto opened = request_gpu(new_gpu_instance(), GpuSurface::None);
  ASSERT_TRUE(opened.has_value()) << opened.error().message;
  const Gpu gpu = std::move(*opened);
  Glass glass = new_glass(gpu, glass_look_liquid);
  UiFonts fonts = load_ui_fonts({});
  expect_panel_golden(glass, fonts, gpu, about_page_sample(), "depth_about.png");
  expect_panel_golden(glass, fonts, gpu, prestige_page_sample(), "depth_prestige.png");
  expect_panel_golden(glass, fonts, gpu, lab_page_sample(), "depth_lab.png");
  expect_panel_golden(glass, fonts, gpu, narrow_panel_sample(), "depth_narrow.png");
  expect_panel_golden(glass, fonts, gpu, reset_card_sample(), "depth_reset_card.png");
}

// Appearance's look tab is the open panel's; its advanced tab and a search, in both looks.
TEST(MenuPanelGpu, SettingsPagesMatchTheirGoldensInBothLooks) {
  auto opened = request_gpu(new_gpu_instance(), GpuSurface::None);
  ASSERT_TRUE(opened.has_value()) << opened.error().message;
  const Gpu gpu = std::move(*opened);
  Glass glass = new_glass(gpu, glass_look_liquid);
  UiFonts fonts = load_ui_fonts({});
  for (const char* look : {"depth", "light"}) {
    expect_panel_golden(glass, fonts, gpu, appearance_advanced_sample(), std::string(look) + "_advanced.png");
    expect_panel_golden(glass, fonts, gpu, settings_search_sample(), std::string(look) + "_search.png");
  }
}

}  // namespace
}  // namespace kelvane
