// The glass through the GPU (EGL on llvmpipe): golden images of the sample panel in each look,
// Depth and Light, opaque and see-through, and a few pixel rules of the ui shader.
//
// Goldens live in tests/ui/glass_golden/. To write them afresh after a deliberate change of
// the look, run this test with KELVANE_UPDATE_GOLDENS=1 and look at the new PNGs before keeping them.

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "build_paths.h"
#include "platform/gpu.h"
#include "render/frame_view.h"
#include "render/glass.h"
#include "render/glass_passes.h"
#include "ui/glass_sample.h"
#include "text/fonts.h"
#include "text/look_state.h"
#include "golden_image.h"

namespace kelvane {
namespace {

// Draws quads through every glass pass over a backdrop with the look and the given dpr.
Result<std::vector<std::uint8_t>> draw_glass_frame(Glass& glass, const Gpu& gpu, std::uint32_t width,
                                                   std::uint32_t height, float dpr, const LookState& look,
                                                   std::span<const Quad> quads, std::uint32_t fish_marker,
                                                   std::span<const std::uint8_t> backdrop,
                                                   const ViewDials& dials = {}) {
  glass.slot = 0;
  write_ui_view(glass, frame_view(float(width), float(height), dpr, look, dials));
  upload_glyph_rows(glass);
  upload_ui_quads(glass, quads);
  glass.fish_marker = fish_marker;
  glass.scissors.clear();
  prepare_glass(glass, quads, width, height, dpr);
  return draw_prepared_glass(glass, gpu, width, height, backdrop);
}

using Rgba8 = std::array<int, 4>;

class GlassGpuTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    auto opened = request_gpu(new_gpu_instance(), GpuSurface::None);
    ASSERT_TRUE(opened.has_value()) << opened.error().message;
    gpu = std::make_unique<Gpu>(std::move(*opened));
  }
  static void TearDownTestSuite() {
    glasses.clear();
    gpu.reset();
  }

  static UiFonts& fonts() {
    static UiFonts loaded = load_ui_fonts({});
    return loaded;
  }

  static Glass& glass(std::uint32_t look) {
    auto found = glasses.find(look);
    if (found == glasses.end()) found = glasses.emplace(look, new_glass(*gpu, look)).first;
    return found->second;
  }

  // Quads over a flat backdrop of one premultiplied colour.
  static std::vector<std::uint8_t> draw(std::uint32_t look, std::uint32_t w, std::uint32_t h,
                                        std::span<const Quad> quads, Rgba8 under) {
    std::vector<std::uint8_t> backdrop(std::size_t{w} * h * 4);
    for (std::size_t i = 0; i < backdrop.size(); ++i) backdrop[i] = std::uint8_t(under[i % 4]);
    auto frame = draw_glass_frame(glass(look), *gpu, w, h, 1.0f, LookState{}, quads, 0, backdrop);
    EXPECT_TRUE(frame.has_value());
    return frame ? std::move(*frame) : std::vector<std::uint8_t>{};
  }

  static inline std::unique_ptr<Gpu> gpu;
  static inline std::map<std::uint32_t, Glass> glasses;
};

Rgba8 pixel(std::span<const std::uint8_t> rgba, std::uint32_t width, std::uint32_t x, std::uint32_t y) {
  const std::size_t i = (std::size_t{y} * width + x) * 4;
  return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
}

TEST_F(GlassGpuTest, SamplePanelMatchesItsGoldens) {
  const std::string folder = std::string(kelvane::test::source_dir()) + "/tests/ui/glass_golden/";
  for (std::uint32_t look = 0; look < 3; ++look) {
    for (const bool light : {false, true}) {
      for (const SampleBackdrop backdrop : {SampleBackdrop::Checker, SampleBackdrop::SeeThrough}) {
        const std::string name = fmt::format("look{}_{}_{}.png", look, light ? "light" : "depth",
                                             backdrop == SampleBackdrop::Checker ? "opaque" : "see_through");
        SCOPED_TRACE(name);
        SampleOptions options;
        options.light = light;
        options.backdrop = backdrop;
        auto frame = draw_sample_panel(glass(look), fonts(), *gpu, options);
        ASSERT_TRUE(frame.has_value()) << frame.error().message;
        test::expect_golden(folder + name, frame->width, frame->height, frame->rgba);
      }
    }
  }
}

// A glass quad drawn from the kept picture over a new backdrop gives the pixels its own program
// gives there, and one that changed is drawn into the picture again.
TEST_F(GlassGpuTest, KeptGlassDrawsWhatItsProgramDraws) {
  constexpr std::uint32_t w = 240, h = 90;
  Quad card;
  card.kind = quad_glass;
  card.rect = {20.0f, 16.0f, 90.0f, 44.0f};
  card.fill = {0.1f, 0.3f, 0.4f, 0.55f};
  card.border = {0.8f, 0.9f, 1.0f, 0.5f};
  card.shape = {1.0f, 14.0f};
  card.uv = {12.0f, 0.0f};
  card.lens = {40.0f, -10.0f, -1.0f, 0.6f};  // a tail up to a tip above the card
  card.flow = {0.0f, 0.0f, 0.0f, 1.0f};
  Quad pill = card;
  pill.rect = {190.0f, 50.0f, 24.0f, 24.0f};  // apart from the card, shadows and all
  pill.lens = {0.0f, 0.0f, 0.0f, 0.6f};
  const auto backdrop = [&](int seed) {
    std::vector<std::uint8_t> px(std::size_t{w} * h * 4);
    for (std::size_t i = 0; i < px.size(); ++i) px[i] = (i % 4 == 3) ? 255 : std::uint8_t((i * 37 + seed * 101) % 256);
    return px;
  };
  const auto drawn = [&](Glass& g, std::span<const Quad> quads, int seed) {
    auto frame = draw_glass_frame(g, *gpu, w, h, 1.0f, LookState{}, quads, 0, backdrop(seed));
    EXPECT_TRUE(frame.has_value());
    return frame ? std::move(*frame) : std::vector<std::uint8_t>{};
  };
  Glass kept = new_glass(*gpu, glass_look_liquid);
  Glass own = new_glass(*gpu, glass_look_liquid);
  own.keep_glass = false;
  const std::array<Quad, 2> first{card, pill};
  EXPECT_EQ(drawn(kept, first, 1), drawn(own, first, 1));
  ASSERT_TRUE(kept.kept_glass.has_value());
  EXPECT_EQ(drawn(kept, first, 2), drawn(own, first, 2)) << "from the kept picture";
  std::array<Quad, 2> moved = first;
  moved[1].rect[0] = 170.0f;
  moved[1].fill = {0.6f, 0.2f, 0.1f, 0.7f};
  EXPECT_EQ(drawn(kept, moved, 3), drawn(own, moved, 3)) << "one changed";
  EXPECT_FALSE(own.kept_glass.has_value());
}

// The lens is shaded by programs of its own: a frost, glass and pane bend the tank through it when it
// is on, and not when it is off.
TEST_F(GlassGpuTest, LensBendsTheTankOnlyWhenOn) {
  constexpr std::uint32_t w = 160, h = 120;
  Quad frost;
  frost.kind = quad_frost;
  frost.rect = {16.0f, 12.0f, 128.0f, 96.0f};
  frost.shape = {8.0f, 16.0f};
  Quad pane;
  pane.kind = quad_pane;
  pane.rect = {40.0f, 40.0f, 80.0f, 40.0f};
  pane.fill = {0.2f, 0.4f, 0.5f, 0.3f};
  pane.shape = {1.0f, 12.0f};
  pane.uv = {1.0f, 0.0f};
  pane.lens = {0.03f, 0.12f, 0.16f, 0.7f};
  const std::array<Quad, 2> quads{frost, pane};
  // Stripes, so that bending the tank shows.
  std::vector<std::uint8_t> stripes(std::size_t{w} * h * 4);
  for (std::size_t i = 0; i < stripes.size(); ++i) {
    const std::size_t x = i / 4 % w;
    stripes[i] = i % 4 == 3 ? 255 : (x / 6 % 2 == 0 ? 230 : 20);
  }
  const auto drawn = [&](const ViewDials& dials) {
    auto frame = draw_glass_frame(glass(glass_look_liquid), *gpu, w, h, 1.0f, LookState{}, quads, 0, stripes, dials);
    EXPECT_TRUE(frame.has_value());
    return frame ? std::move(*frame) : std::vector<std::uint8_t>{};
  };
  ViewDials lens;
  lens.lens = Vec4f{12.0f, 1.9f, 0.04f, 1.0f};
  const std::vector<std::uint8_t> off = drawn({}), on = drawn(lens), off_again = drawn({});
  EXPECT_EQ(off, off_again);
  // Along the frost's left edge and across the pane, where the lens bends most.
  const auto differ = [&](std::uint32_t x0, std::uint32_t x1, std::uint32_t y) {
    int most = 0;
    for (std::uint32_t x = x0; x < x1; ++x)
      for (int c = 0; c < 3; ++c) most = std::max(most, std::abs(pixel(on, w, x, y)[c] - pixel(off, w, x, y)[c]));
    return most;
  };
  EXPECT_GT(differ(18, 30, 60), 8) << "the frost's edge";
  EXPECT_GT(differ(42, 118, 60), 8) << "the pane";
}

TEST_F(GlassGpuTest, FrostBlursTheCheckerInTheClearStretch) {
  SampleOptions options;
  auto frame = draw_sample_panel(glass(2), fonts(), *gpu, options);
  ASSERT_TRUE(frame.has_value());
  const GpuRect c = frame->clear;
  int lo = 255, hi = 0;
  for (std::int32_t y = c.y; y < c.y + c.height; ++y) {
    for (std::int32_t x = c.x; x < c.x + c.width; ++x) {
      const Rgba8 p = pixel(frame->rgba, frame->width, std::uint32_t(x), std::uint32_t(y));
      lo = std::min(lo, p[2]);
      hi = std::max(hi, p[2]);
      EXPECT_EQ(p[3], 255);
    }
  }
  // The checker's blue channels lie 96 apart; through frost only a little of that is left.
  EXPECT_LT(hi - lo, 24);
  // Outside the sheet the checker stays sharp.
  EXPECT_EQ(pixel(frame->rgba, frame->width, 2, 2), (Rgba8{0x20, 0x40, 0xA0, 255}));
  EXPECT_EQ(pixel(frame->rgba, frame->width, 10, 2), (Rgba8{0xE8, 0xA0, 0x40, 255}));
}

// A liquid sheet and the frost under it, as the panel lays out a sheet: the frost's shadow 16 wide.
std::array<Quad, 2> sheet_on_frost(Vec4f rect, float radius, Vec4f fill) {
  Quad frost;
  frost.kind = quad_frost;
  frost.rect = rect;
  frost.shape = {16.0f, radius};
  Quad sheet = frost;
  sheet.kind = quad_sheet;
  sheet.fill = fill;
  sheet.shape = {1.0f, radius};
  return {frost, sheet};
}

// A sheet over its frost shades both middles in one pass; they come out as the two passes draw them,
// but for a level of rounding, over a tank and over the bare desktop.
TEST_F(GlassGpuTest, ASheetsMiddleOverItsFrostsIsDrawnAsTheTwoPassesDrawIt) {
  constexpr std::uint32_t w = 200, h = 160;
  auto [frost, sheet] = sheet_on_frost({20.0f, 16.0f, 160.0f, 128.0f}, 40.0f, {0.1f, 0.25f, 0.4f, 0.45f});
  sheet.border = {0.8f, 0.9f, 1.0f, 0.5f};
  // Anything between the two keeps the passes apart.
  const std::array<Quad, 2> together{frost, sheet};
  const std::array<Quad, 3> apart{frost, Quad{}, sheet};
  for (const SampleBackdrop backdrop : {SampleBackdrop::Checker, SampleBackdrop::SeeThrough}) {
    const std::vector<std::uint8_t> under = backdrop_pixels(w, h, backdrop);
    auto one = draw_glass_frame(glass(2), *gpu, w, h, 1.0f, LookState{}, together, 0, under);
    auto two = draw_glass_frame(glass(2), *gpu, w, h, 1.0f, LookState{}, apart, 0, under);
    ASSERT_TRUE(one && two);
    // A level apart, held premultiplied as drawn: read back straight, each side's rounding adds half.
    double most = 0.0;
    for (std::size_t i = 0; i < one->size(); i += 4)
      for (std::size_t c = 0; c < 4; ++c) {
        const auto premultiplied = [&](const std::vector<std::uint8_t>& px) {
          return c == 3 ? double(px[i + 3]) : double(px[i + c]) * px[i + 3] / 255.0;
        };
        most = std::max(most, std::abs(premultiplied(*one) - premultiplied(*two)));
      }
    EXPECT_LE(most, 2.0);
    // The middle shows the sheet's fill over the blur: neither pass was left out.
    EXPECT_NE(pixel(*one, w, 100, 80), pixel(draw(2, w, h, std::span(&frost, 1), {0, 0, 0, 255}), w, 100, 80));
  }
}

// A frost's middle that nothing before it reaches is written rather than blended over the copy
// pass's transparent black: the pixels are those of the blend, and a quad drawn there first still
// shows under the frost.
TEST_F(GlassGpuTest, AFrostsMiddleWrittenAloneIsTheMiddleBlended) {
  constexpr std::uint32_t w = 160, h = 120;
  const auto [frost, sheet] = sheet_on_frost({16.0f, 12.0f, 128.0f, 96.0f}, 30.0f, {0.3f, 0.1f, 0.2f, 0.4f});
  // Drawn first over the whole frame: clear, or a faint wash.
  Quad under;
  under.rect = {0.0f, 0.0f, float(w), float(h)};
  Quad wash = under;
  wash.fill = {0.0f, 0.5f, 0.0f, 0.5f};
  for (const SampleBackdrop backdrop : {SampleBackdrop::Checker, SampleBackdrop::SeeThrough}) {
    const std::vector<std::uint8_t> behind = backdrop_pixels(w, h, backdrop);
    const auto drawn = [&](std::span<const Quad> quads) {
      auto frame = draw_glass_frame(glass(2), *gpu, w, h, 1.0f, LookState{}, quads, std::uint32_t(quads.size()), behind);
      EXPECT_TRUE(frame.has_value());
      return frame ? std::move(*frame) : std::vector<std::uint8_t>{};
    };
    const std::array<Quad, 2> alone{frost, sheet};
    const std::array<Quad, 3> blended{under, frost, sheet};
    const std::array<Quad, 3> washed{wash, frost, sheet};
    EXPECT_EQ(drawn(alone), drawn(blended));
    // Where the desktop shows through the frost, so does the wash.
    if (backdrop == SampleBackdrop::SeeThrough) {
      EXPECT_NE(pixel(drawn(washed), w, 110, 60), pixel(drawn(alone), w, 110, 60)) << "the wash under the frost";
    }
  }
}

TEST_F(GlassGpuTest, FrostShowsNoTankWhereTheDesktopShows) {
  Quad frost;
  frost.rect = {8, 8, 48, 48};
  frost.shape = {4, 8};
  frost.kind = quad_frost;
  for (std::uint32_t look : {0u, 2u}) {
    const std::vector<std::uint8_t> out = draw(look, 64, 64, std::span(&frost, 1), {0, 0, 0, 0});
    EXPECT_EQ(pixel(out, 64, 32, 32)[3], 0) << look;
  }
}

TEST_F(GlassGpuTest, GlyphTexelsMapOneToOneWithNoMargin) {
  Glass& g = glass(2);
  for (std::uint32_t y = 0; y < 4; ++y)
    for (std::uint32_t x = 0; x < 3; ++x) g.atlas.pixels[(1000 + y) * GlyphAtlas::size + 500 + x] = 40 + 60 * x + y;
  g.atlas.dirty = DirtyRows{0, GlyphAtlas::size};
  Quad glyph;
  glyph.rect = {5, 6, 3, 4};
  glyph.fill = {1, 1, 1, 1};
  glyph.uv = {500, 1000};
  glyph.kind = quad_glyph;
  const std::vector<std::uint8_t> out = draw(2, 16, 16, std::span(&glyph, 1), {0, 0, 0, 0});
  for (std::uint32_t y = 0; y < 4; ++y)
    for (std::uint32_t x = 0; x < 3; ++x) EXPECT_EQ(pixel(out, 16, 5 + x, 6 + y)[3], int(40 + 60 * x + y));
  EXPECT_EQ(pixel(out, 16, 4, 6)[3], 0);
  EXPECT_EQ(pixel(out, 16, 8, 6)[3], 0);
  EXPECT_EQ(pixel(out, 16, 5, 5)[3], 0);
}

TEST_F(GlassGpuTest, PressFlareRingsOutsideUnlessMotionIsReduced) {
  Quad pane;
  pane.rect = {20, 20, 40, 24};
  pane.fill = {0.2f, 0.4f, 0.5f, 0.5f};
  pane.shape = {1, 6};
  pane.uv = {1, 0};
  pane.lens = {0.03f, 0.12f, 0.16f, 0.7f};
  pane.rest = {0, 1, 0, 0};  // just pressed: the ring sits 1 point outside the edge
  pane.kind = quad_pane;
  Quad reduced = pane;
  reduced.rest[3] = 1;
  const Rgba8 under{0, 0, 0, 255};
  const std::vector<std::uint8_t> ring = draw(2, 80, 64, std::span(&pane, 1), under);
  const std::vector<std::uint8_t> none = draw(2, 80, 64, std::span(&reduced, 1), under);
  // One pixel left of the pane's left edge, at its middle height.
  EXPECT_GT(pixel(ring, 80, 18, 32)[0], 40);
  EXPECT_LT(pixel(none, 80, 18, 32)[0], 8);
}

TEST_F(GlassGpuTest, TodaysSheetIsAPlainBox) {
  Quad sheet;
  sheet.rect = {4, 4, 56, 40};
  sheet.fill = {0.5f, 0.25f, 1.0f, 1.0f};
  sheet.border = {1, 1, 1, 1};
  sheet.shape = {2, 8};
  sheet.kind = quad_sheet;
  const std::vector<std::uint8_t> out = draw(0, 64, 48, std::span(&sheet, 1), {0, 0, 0, 255});
  EXPECT_EQ(pixel(out, 64, 30, 24), (Rgba8{128, 64, 255, 255}));
  EXPECT_EQ(pixel(out, 64, 30, 4), (Rgba8{255, 255, 255, 255}));
  EXPECT_EQ(pixel(out, 64, 30, 2), (Rgba8{0, 0, 0, 255}));
}

}  // namespace
}  // namespace kelvane
