// Zazirav's bubble through the glass on the GPU (EGL on llvmpipe): golden images of the tour's first
// and last pages, the tour offer and an update with its download button, in an 800 × 720 window.
//
// Goldens live in tests/menu/guide/guide_golden/. To write them afresh after a deliberate change of the
// bubble or the glass, run this test with KELVANE_UPDATE_GOLDENS=1 and look at the new PNGs before
// keeping them.

#include <string>

#include <gtest/gtest.h>

#include "build_paths.h"
#include "golden_image.h"
#include "menu/guide/guide_fixture.h"
#include "menu/guide/guide_bubble.h"
#include "menu/menu_panel.h"
#include "platform/gpu.h"
#include "render/glass.h"
#include "ui/glass_sample.h"
#include "text/fonts.h"

namespace kelvane {
namespace {

GuideBubble update_bubble() {
  GuideBubble b;
  b.kind = BubbleKind::Update;
  b.text = "A new version (9.9.9) is out. Smoother swimming and a fix for the menu.";
  b.link = "https://kelvane.example/download";
  b.hold = update_hold;
  return b;
}

TEST(GuideDrawGpu, TourPagesOfferAndUpdateMatchTheirGoldens) {
  auto opened = request_gpu(new_gpu_instance(), GpuSurface::None);
  ASSERT_TRUE(opened.has_value()) << opened.error().message;
  const Gpu gpu = std::move(*opened);
  Glass glass = new_glass(gpu, glass_look_liquid);
  UiFonts fonts = load_ui_fonts({});
  const World world = test::tank_with_zazirav({420, 180});
  PanelInputs in;
  in.width = 800;
  in.height = 720;
  // The bubble as it stands once its opening has run.
  in.reduce_motion = true;
  const std::pair<const char*, GuideBubble> cases[] = {
      {"tour_page1.png", tour_bubble(0)},
      {"tour_page4.png", tour_bubble(3)},
      {"offer.png", offer_bubble(BubbleKind::TourOffer)},
      {"update.png", update_bubble()},
  };
  for (const auto& [name, bubble] : cases) {
    SCOPED_TRACE(name);
    GuideState guide;
    MenuState menu;
    guide.shown = bubble;
    guide.anchored = true;
    guide.anchor = {420, 180};
    in.guide = &guide;
    LookState look;
    const PanelFrame frame = build_menu_panel(world, menu, in, fonts, look, glass.look);
    auto pixels = draw_panel_frame(glass, fonts, gpu, frame, 800, 720, 1.0f, look, SampleBackdrop::Checker);
    ASSERT_TRUE(pixels.has_value()) << pixels.error().message;
    test::expect_golden(std::string(kelvane::test::source_dir()) + "/tests/menu/guide/guide_golden/" + name, 800, 720,
                        *pixels);
  }
}

}  // namespace
}  // namespace kelvane
