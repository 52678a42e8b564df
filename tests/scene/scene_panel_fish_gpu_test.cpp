// The panel's fish on the GPU (EGL on llvmpipe): a fish picture in the panel's draw list reaches the
// frame as the scene draws it (the overlay sprites, the fish passes, then the glass with the
// overlay fish between its quads).

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "menu/panel_sprites.h"
#include "platform/gpu.h"
#include "render/frame_pixels.h"
#include "render/frame_view.h"
#include "render/glass.h"
#include "render/glass_passes.h"
#include "ui/panel_sheet.h"
#include "render/renderer.h"
#include "scene/scene_panel.h"
#include "text/fonts.h"
#include "text/look_state.h"
#include "menu/panel_action.h"

namespace kelvane {
namespace {

// Target, sheet, view and readback all use this one side at scale 1.0, so panel coordinates and
// pixel coordinates are the same numbers in the checks below.
constexpr std::uint32_t side = 240;

struct Drawn {
  std::vector<std::uint8_t> rgba;
  std::size_t sprites = 0;
};

TEST(ScenePanelFishGpu, AFishPictureOnTheSheetIsDrawnInItsRectangle) {
  auto opened = request_gpu(new_gpu_instance(), GpuSurface::None);
  ASSERT_TRUE(opened) << opened.error().message;
  const Gpu gpu = std::move(*opened);
  Renderer renderer = new_renderer(gpu);
  Glass glass = new_glass(gpu, glass_look_liquid);
  UiFonts fonts = load_ui_fonts({});
  const LookState look;
  const ViewDials dials{};
  ScenePanel panel;
  GpuTexture texture = new_texture(GpuFormat::Rgba8, side, side, "record");
  GpuTarget target = new_target(texture);
  auto size = frame_size_check(float(side), float(side), 1.0f, gpu.limits.max_texture_side, gpu.limits.max_buffer_bytes);
  ASSERT_TRUE(size);
  GpuBuffer readback = new_buffer(size->readback_bytes(), GpuBufferUse::Readback, "readback");

  // Both calls share the renderer, the glass, the panel and the texture, and differ only in the
  // fish picture, so a changed pixel can be put down to it.
  const auto draw = [&](bool with_fish) {
    PanelFrame frame;
    push_sheet(frame, {20.0f, 20.0f, 200.0f, 200.0f}, look, PanelAction{act::Panel{}});
    if (with_fish) {
      cmd::FishPicture picture;
      // Left, top, width, height: it reaches from 60 to 60 + 120 = 180 on both axes, the region
      // counted at the end.
      picture.rect = {60.0f, 60.0f, 120.0f, 120.0f};
      picture.species = 0;
      push_draw(frame, picture);
    }
    Drawn drawn;
    const std::vector<OverlaySprite> sprites = scene_item_list(frame, 0.0, 1.0f, std::nullopt);
    drawn.sprites = sprites.size();
    const View view = frame_view(float(side), float(side), 1.0f, look, dials);
    prepare_frame(renderer, FishFrame{{}, sprites, view});
    draw_scene_panel(panel, glass, fonts, look, frame, std::nullopt, side, side, 1.0f, dials);
    // With frost on, the fish passes draw into the glass's own scene target instead of the final
    // one, so they have to run before the glass passes.
    draw_fish_passes(renderer, glass.frost ? glass.targets.scene_target : target);
    draw_glass_passes(glass, target, &renderer);
    // Four bytes a pixel with no row padding, 230400 in all; the padded row size goes to
    // read_back, and the indexing below relies on tight rows.
    drawn.rgba.resize(std::size_t{side} * side * 4);
    EXPECT_TRUE(read_back(texture, readback, size->padded_row_bytes, drawn.rgba));
    return drawn;
  };
  const Drawn without = draw(false);
  const Drawn with = draw(true);
  EXPECT_EQ(without.sprites, 0u);
  ASSERT_EQ(with.sprites, 1u);

  // Counts the pixels of a half-open rectangle whose red, green and blue differences add up to
  // more than 24. Differences of 8, 8 and 8 do not count, 8, 8 and 9 do; alpha is ignored.
  const auto changed = [&](std::uint32_t x0, std::uint32_t y0, std::uint32_t x1, std::uint32_t y1) {
    int count = 0;
    for (std::uint32_t y = y0; y < y1; ++y)
      for (std::uint32_t x = x0; x < x1; ++x) {
        const std::size_t i = (std::size_t{y} * side + x) * 4;
        int d = 0;
        for (int c = 0; c < 3; ++c) d += std::abs(int(with.rgba[i + c]) - int(without.rgba[i + c]));
        if (d > 24) ++count;
      }
    return count;
  };
  EXPECT_GT(changed(60, 60, 180, 180), 100);  // the fish, in its picture's rectangle
  // The sheet starts at y = 20, so this band takes in its top rows as well as the bare frame.
  EXPECT_EQ(changed(0, 0, side, 40), 0);      // nothing above it
}

}  // namespace
}  // namespace kelvane
