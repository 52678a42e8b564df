// build_ui_quads through the GPU (EGL on llvmpipe): the panel's quads, scissors, fish marker and
// glyph rows reach the glass, and the quad buffers grow with the panel.

#include <memory>

#include <gtest/gtest.h>

#include "ui/ui_action_fixture.h"

#include "platform/gpu.h"
#include "ui/panel_sheet.h"
#include "ui/ui_build.h"

namespace kelvane {
namespace {

// Forty boxes to a row, 10 apart. A thousand make 25 rows ending at 398 by 248, inside the 400 by
// 300 panel, and each box becomes one quad.
PanelFrame boxes(int count) {
  PanelFrame frame;
  for (int i = 0; i < count; ++i) {
    push_draw(frame, cmd::GlassRect{{static_cast<float>(i % 40) * 10, static_cast<float>(i / 40) * 10, 8, 8},
                                    {1, 1, 1, 1}, {}, 0, 0});
  }
  return frame;
}

TEST(PanelBuildGpu, QuadsScissorsAndMarkerReachTheGlass) {
  auto opened = request_gpu(new_gpu_instance(), GpuSurface::None);
  ASSERT_TRUE(opened.has_value()) << opened.error().message;
  Gpu gpu = std::move(*opened);
  // Declared after the gpu it is made from, so it is destroyed first.
  Glass glass = new_glass(gpu, glass_look_liquid);
  PanelQuads panel;
  UiFonts fonts = load_ui_fonts({});
  LookState look;

  PanelFrame frame;
  push_sheet(frame, {20, 20, 300, 200}, look, test::panel_glass());
  push_draw(frame, cmd::Text{"Glass", BODY, 40, 40, {1, 0.5f, 0, 1}});
  push_draw(frame, cmd::FishPicture{});
  push_draw(frame, cmd::GlassRect{{40, 80, 100, 30}, {1, 1, 1, 0.2f}, {}, 0, 8});
  // The span counts draw commands, not quads: the text alone makes several quads, so the build has
  // to translate it. Here it lands on the last quad, the box.
  frame.body_clip = ClipSpan{{20, 60, 300, 100}, {4, 5}};
  build_ui_quads(glass, panel, fonts, frame, 400, 300, 1.0f, look, ViewDials{});
  EXPECT_EQ(glass.quad_count, panel.quads.size());
  // The marker is the index of the first quad after the fish picture, which is the box pushed
  // last.
  EXPECT_EQ(glass.fish_marker, panel.quads.size() - 1);
  EXPECT_TRUE(glass.frost);
  ASSERT_EQ(glass.scissors.size(), 1u);
  EXPECT_EQ(glass.scissors[0].first, glass.quad_count - 1);
  EXPECT_FALSE(glass.atlas.dirty.has_value());  // the glyph rows went up

  build_ui_quads(glass, panel, fonts, boxes(300), 400, 300, 1.0f, look, ViewDials{});
  EXPECT_EQ(glass.quad_capacity, first_quad_capacity);
  // The buffers grow to 1024 rather than to the exact 1000, and the count starts afresh with each
  // build.
  build_ui_quads(glass, panel, fonts, boxes(1000), 400, 300, 1.0f, look, ViewDials{});
  EXPECT_EQ(glass.quad_capacity, 1024u);
  EXPECT_EQ(glass.quad_count, 1000u);
  // Frost is worked out anew for each frame, and this one has no sheet.
  EXPECT_FALSE(glass.frost);
}

}  // namespace
}  // namespace kelvane
