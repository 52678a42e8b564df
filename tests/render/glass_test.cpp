/*
 * Checks the arithmetic behind the glass effect and the generated shader text, with plain values
 * in and out. Blur strength feeds the blur weights, and holes taken from frost quads feed both the
 * blur scissors and the copy rectangles, which are then split into blits and draws. Holes and
 * quads are in full-size pixels, while blur scissors are in texels of a target an eighth that
 * size. The last tests cover how a batch of quads is cut into scissored ranges. Most expectations
 * are exact, so a changed rounding or margin shows up here.
 */
#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "render/glass.h"
#include "render/glass_passes.h"
#include "render/ui_draw.h"

namespace kelvane {
namespace {

// The last member stays value-initialised, so comparing a hole with one built here compares that
// member with its default too.
Hole hole(float x, float y, float w, float h, float radius) { return Hole{{x, y, w, h}, radius, {}}; }

// Sigma is 1.5 times the dpr and the reach is three sigmas rounded up: at dpr 1 that is 4.5, so 5
// texels. 64/9 is the dpr at which sigma meets its cap, and dpr 8 must give the same result.
TEST(Glass, BlurStrengthGrowsWithDprUpToItsCap) {
  struct Case {
    float dpr;
    float sigma;
    std::uint32_t reach;
  };
  for (const Case c : {Case{1, 1.5f, 5}, Case{2, 3, 9}, Case{4, 6, 18}, Case{8, 10.666667f, 32},
                       Case{64.0f / 9.0f, 10.666667f, 32}}) {
    const BlurStrength s = blur_strength(c.dpr);
    EXPECT_FLOAT_EQ(s.sigma, c.sigma) << c.dpr;
    EXPECT_EQ(s.reach, c.reach) << c.dpr;
  }
}

// Only one side of the kernel is stored. Weight 0 is the centre tap and counts once; each later
// weight serves the taps at +k and -k, hence the doubling in the sum. Past the reach the weights
// must be exactly zero.
TEST(Glass, BlurWeightsAreTheGaussianOverTheSumOfAllTaps) {
  for (const float dpr : {1.0f, 2.0f, 4.0f}) {
    const BlurStrength s = blur_strength(dpr);
    const BlurWeights w = blur_weights(s);
    double total = w.weights[0];
    for (std::uint32_t k = 1; k <= s.reach; ++k) {
      total += 2.0 * w.weights[k];
      EXPECT_NEAR(w.weights[k] / w.weights[0], std::exp(-double(k * k) / (2.0 * s.sigma * s.sigma)), 1e-6) << dpr;
    }
    EXPECT_NEAR(total, 1.0, 1e-6) << dpr;
    for (std::uint32_t k = s.reach + 1; k < w.weights.size(); ++k) EXPECT_EQ(w.weights[k], 0.0f) << dpr;
  }
}

// Rounding up keeps a partly covered last texel: 1001 / 8 is 125.125 and gives 126. It also keeps
// a one-pixel target from shrinking to nothing.
TEST(Glass, BlurredTargetsAreAnEighthRoundedUp) {
  EXPECT_EQ(blurred_size(1, 1), (std::array<std::uint32_t, 2>{1, 1}));
  EXPECT_EQ(blurred_size(1001, 599), (std::array<std::uint32_t, 2>{126, 75}));
  EXPECT_EQ(blurred_size(1024, 8), (std::array<std::uint32_t, 2>{128, 1}));
}

TEST(Glass, LookIsTodayAndBevelExactlyElseLiquid) {
  struct Case {
    const char* value;
    std::uint32_t look;
  };
  // Case, a trailing space, an empty value and bytes that are not UTF-8 all fall to look 2. A null
  // pointer stands for an unset variable and must become nullopt, as a string_view cannot be built
  // from null.
  for (const Case c : {Case{"today", 0}, Case{"bevel", 1}, Case{"Today", 2}, Case{"BEVEL", 2}, Case{"today ", 2},
                       Case{"", 2}, Case{"\xff\xfe", 2}, Case{"liquid", 2}, Case{nullptr, 2}})
    EXPECT_EQ(glass_look_of(c.value ? std::optional<std::string_view>(c.value) : std::nullopt), c.look)
        << (c.value ? c.value : "(unset)");
}

// GLSL wants #version ahead of everything else and a constant declared before its use, so the head
// is compared byte for byte from the first character.
TEST(Glass, BackdropTextPutsItsConstantsBeforeTheBody) {
  const std::string text = backdrop_shader_text(BackdropStage::Blur);
  const std::string head = "#version 450 core\n#define BLUR_FS\nconst float DOWN = 8.0;\nconst int MAX_HOLES = 4;\n";
  EXPECT_EQ(text.substr(0, head.size()), head);
  const std::string ui = ui_shader_text(false, 1);
  // A missing LOOK line fails here, since find then gives npos, the largest value, which is less
  // than nothing.
  EXPECT_LT(ui.find("const uint LOOK = 1u;"), ui.find("uniform ViewBlock"));
  EXPECT_LT(ui.find("const float DOWN = 8.0;"), ui.find("const uint LOOK"));
}

// Goes from a kind to its program and back through ui_program_kinds. Kinds without a program, such
// as 5 and 99, must land on the plain one, and the bound is asserted first because the result
// indexes that table.
TEST(Glass, EachKindOfQuadHasAProgramOfItsOwnAndOtherKindsThePlainOne) {
  struct Case {
    std::uint32_t kind;
    std::uint32_t shaded;  // the kind its program shades
  };
  for (const Case c : {Case{quad_plain, quad_plain}, Case{quad_glyph, quad_glyph}, Case{quad_frost, quad_frost},
                       Case{quad_glass, quad_glass}, Case{quad_pane, quad_pane}, Case{5, quad_plain},
                       Case{quad_sheet, quad_sheet}, Case{99, quad_plain}}) {
    const std::uint8_t program = ui_program_of(c.kind);
    ASSERT_LT(program, ui_program_count);
    EXPECT_EQ(ui_program_kinds[program], c.shaded) << c.kind;
  }
  const std::string text = ui_shader_text(false, 2, quad_pane);
  EXPECT_LT(text.find("const uint KIND = 4u;"), text.find("uniform ViewBlock"));
  EXPECT_NE(text.find("const bool LENS = false;"), std::string::npos);
  // Only the liquid look's frosts, glass and panes have a program with the lens.
  EXPECT_NE(ui_shader_text(false, 2, quad_frost, false, false, true).find("const bool LENS = true;"), std::string::npos);
  // Asking for the lens is not enough: the same request that gives a liquid frost its lens is
  // turned down for look 1 and for a sheet.
  EXPECT_NE(ui_shader_text(false, 1, quad_frost, false, false, true).find("const bool LENS = false;"), std::string::npos);
  EXPECT_NE(ui_shader_text(false, 2, quad_sheet, false, false, true).find("const bool LENS = false;"), std::string::npos);
}

TEST(Glass, FrostHolesAreTheFrostQuadsInOrder) {
  std::vector<Quad> quads(4);
  quads[1].kind = quad_frost;
  quads[1].rect = {1, 2, 3, 4};
  // The second shape value becomes the hole's radius, so the hole expected from this quad has 9,
  // not 16.
  quads[1].shape = {16, 9};
  quads[3].kind = quad_frost;
  quads[2].kind = quad_sheet;
  const std::vector<Hole> holes = frost_holes(quads);
  ASSERT_EQ(holes.size(), 2u);
  EXPECT_EQ(holes[0], hole(1, 2, 3, 4, 9));
}

// The hole spans 20 to 220 across, or 2.5 to 27.5 in blurred texels; rounded outward with two
// texels more, that ends at 30, the width in list 2. List 1 adds the reach of 9 to the rows (15 to
// 24) and list 0 adds it to the columns (30 to 39). Each list thus covers what the next one reads
// around its own rectangle.
TEST(Glass, BlurScissorsGrowByTheReachEachStageNeeds) {
  const auto [bw, bh] = blurred_size(312, 192);
  const std::array<Hole, 1> one{hole(20, 20, 200, 80, 16)};
  const auto lists = blur_scissors(one, bw, bh, 9);
  EXPECT_EQ(lists[2], (std::vector<GpuRect>{{0, 0, 30, 15}}));
  EXPECT_EQ(lists[1], (std::vector<GpuRect>{{0, 0, 30, 24}}));
  EXPECT_EQ(lists[0], (std::vector<GpuRect>{{0, 0, 39, 24}}));
}

TEST(Glass, BlurScissorsUseTheFirstFourHolesAndStayInside) {
  // Six equal holes give four scissors, so duplicates are not merged. The bottom edge at 860 is
  // 107.5 blurred texels and is cut to 100. List 2 starts at 760 / 8 - 2 = 93, and list 0 starts
  // the reach higher, at 84.
  std::vector<Hole> holes(6, hole(-80, 760, 100, 100, 8));
  const auto lists = blur_scissors(holes, 100, 100, 9);
  ASSERT_EQ(lists[0].size(), 4u);
  // Partly off the left and the bottom: every stage clamps to the blurred target.
  EXPECT_EQ(lists[2][0], (GpuRect{0, 93, 5, 7}));
  EXPECT_EQ(lists[0][0], (GpuRect{0, 84, 14, 16}));
}

// The order is the strip above, the strip below, then left and right between them. The larger hole
// inset by its radius of 8 runs from 28 to 112 and from 18 to 42, which is the gap the four
// rectangles leave. The small hole does not affect them.
TEST(Glass, CopyRectsLeaveOutTheLargestHolesFullInside) {
  const std::array<Hole, 2> holes{hole(0, 0, 10, 10, 0), hole(20, 10, 100, 40, 8)};
  const auto rects = copy_rects(holes, 200, 100);
  EXPECT_EQ(rects[0], (GpuRect{0, 0, 200, 18}));
  EXPECT_EQ(rects[1], (GpuRect{0, 42, 200, 58}));
  EXPECT_EQ(rects[2], (GpuRect{0, 18, 28, 24}));
  EXPECT_EQ(rects[3], (GpuRect{112, 18, 88, 24}));
}

// A radius of 500 is held to half the shorter side, 20. The thin frost is 15 high and its corners
// take 7.5 from each end, so no full inside is left; the first rectangle then covers the whole
// target and the second is empty, as with no holes at all.
TEST(Glass, CopyRectsTreatALargeRadiusAsACapsuleAndAThinFrostAsNone) {
  const std::array<Hole, 1> capsule{hole(0, 0, 100, 40, 500)}, half{hole(0, 0, 100, 40, 20)};
  EXPECT_EQ(copy_rects(capsule, 200, 100), copy_rects(half, 200, 100));
  const std::array<Hole, 1> thin{hole(10, 10, 100, 15, 8)};
  const auto rects = copy_rects(thin, 200, 100);
  EXPECT_EQ(rects[0], (GpuRect{0, 0, 200, 100}));
  EXPECT_EQ(rects[1], (GpuRect{}));
  EXPECT_EQ(copy_rects({}, 5, 6)[0], (GpuRect{0, 0, 5, 6}));
}

// Both insides have the same size. The top strip ends at 41, one pixel into the second hole, so
// even a hole with square corners keeps a one-pixel edge in the copy.
TEST(Glass, CopyRectsTieGoesToTheLaterHole) {
  const std::array<Hole, 2> holes{hole(0, 0, 20, 20, 0), hole(40, 40, 20, 20, 0)};
  EXPECT_EQ(copy_rects(holes, 100, 100)[0], (GpuRect{0, 0, 100, 41}));
}

// Each pixel of the copy rectangles is copied as it is where no hole lies, drawn by the copy program
// round a hole's edge and in its corners, or left cleared where the program would clear it; never twice.
TEST(Glass, CopyPartsCoverTheCopyOnceAndCopyAsItIsOnlyAwayFromHoles) {
  constexpr std::int32_t w = 200, h = 120;
  // Chosen for the awkward cases: a left edge in mid-pixel, two holes that overlap, and a radius
  // of half the side, which makes a circle.
  const std::array<Hole, 3> holes{hole(12.5f, 10, 60, 90, 14), hole(90, 20, 100, 70, 9), hole(150, 4, 30, 30, 15)};
  const auto rects = copy_rects(holes, w, h);
  const CopyParts parts = copy_parts(rects, holes);
  // What the copy program gives at a pixel's centre: sharp (1) or cleared (0).
  const auto sharp = [&](std::int32_t x, std::int32_t y) {
    for (const Hole& o : holes) {
      // Signed distance from the pixel's centre to the rounded box, negative inside. In row 55,
      // pixel 12 has its centre on the first hole's edge, so d is 0 and it stays sharp; pixel 13
      // has d = -1 and is cleared.
      const float hx = o.rect[2] / 2, hy = o.rect[3] / 2, r = std::min({o.radius, hx, hy});
      const float qx = std::abs(x + 0.5f - o.rect[0] - hx) - (hx - r), qy = std::abs(y + 0.5f - o.rect[1] - hy) - (hy - r);
      const float d = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - r;
      if (d <= -0.5f) return false;
    }
    return true;
  };
  const auto count = [](std::span<const GpuRect> list, std::int32_t x, std::int32_t y) {
    // Right and bottom edges are exclusive, so rectangles that share an edge never both count a
    // pixel, and an empty one counts none.
    return std::ranges::count_if(list, [&](const GpuRect& r) {
      return x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height;
    });
  };
  // The program, dear on a software rasteriser, runs only in a hole's corners and along its edges.
  const auto rim = [&](std::int32_t x, std::int32_t y) {
    return std::ranges::any_of(holes, [&](const Hole& o) {
      const float r = std::min({o.radius, o.rect[2] / 2, o.rect[3] / 2});
      // Distances from the pixel's centre to the nearer vertical and the nearer horizontal side,
      // negative outside the hole. The rim is a band of 3 pixels along the sides plus corner
      // squares of r + 2, with one pixel allowed outside.
      const float across = std::min(x + 0.5f - o.rect[0], o.rect[0] + o.rect[2] - x - 0.5f);
      const float down = std::min(y + 0.5f - o.rect[1], o.rect[1] + o.rect[3] - y - 0.5f);
      const bool near = across > -1.0f && down > -1.0f;
      return near && (std::min(across, down) < 3.0f || (across < r + 2.0f && down < r + 2.0f));
    });
  };
  int drawn = 0, blitted = 0, copied = 0;
  for (std::int32_t y = 0; y < h; ++y) {
    for (std::int32_t x = 0; x < w; ++x) {
      const auto in_copy = count(rects, x, y), blit = count(parts.blits, x, y), draw = count(parts.draws, x, y);
      // Stops the parts from reaching outside the copy rectangles or covering a pixel more often
      // than those do.
      ASSERT_LE(blit + draw, in_copy) << x << "," << y;
      if (draw > 0) {
        EXPECT_TRUE(rim(x, y)) << "drawn away from every hole's rim: " << x << "," << y;
      }
      // A pixel is the square from x to x + 1, and merely touching a hole's box is allowed. With
      // the left edge at 12.5, pixel 12 overlaps the box and must not be blitted, while pixel 11
      // may be.
      if (blit > 0) {
        // Away from every hole's box.
        for (const Hole& o : holes)
          EXPECT_FALSE(x + 1 > o.rect[0] && x < o.rect[0] + o.rect[2] && y + 1 > o.rect[1] && y < o.rect[1] + o.rect[3])
              << x << "," << y;
      }
      // Only sharp pixels must be covered. A cleared one may be drawn or skipped, since both leave
      // it cleared.
      if (in_copy > 0 && sharp(x, y)) {
        ASSERT_EQ(blit + draw, 1) << x << "," << y;
      }
      drawn += int(draw);
      blitted += int(blit);
      copied += int(in_copy);
    }
  }
  // Some goes as it is, and the smaller holes' full insides are not drawn.
  EXPECT_GT(blitted, 0);
  EXPECT_LT(blitted + drawn, copied);
}

// The expected insets are the corner radius plus 2, so 26, and for the liquid look 18 per dpr plus
// 2, so 20 at dpr 1. The wide rectangle takes the corner inset across and the bevel inset down;
// the tall one swaps them. At dpr 2 the bevel's 38 exceeds 26 and sets both.
TEST(Glass, AFrostsOrSheetsMiddleLiesPastItsCornersBorderAndBevel) {
  Quad frost;
  frost.kind = quad_frost;
  frost.rect = {10.0f, 20.0f, 300.0f, 200.0f};
  frost.shape = {8.0f, 24.0f};
  Quad sheet = frost;
  sheet.kind = quad_sheet;
  Quad plain = frost;
  plain.kind = quad_plain;
  // Its rect grown by a pixel: outside it a frost draws only its shadow, a sheet nothing.
  const GpuRect body{9, 19, 302, 202};
  struct MiddleCase {
    const char* name;
    Quad quad;
    float dpr;
    std::uint32_t look;
    bool lens;
    QuadMiddle want;
  };
  const std::vector<MiddleCase> cases = {
      {"a liquid frost: past its corners one way, its bevel the other",
       frost,
       1.0f,
       glass_look_liquid,
       false,
       {{36, 40, 248, 160}, {30, 46, 260, 148}, body}},
      {"past a bevel wider than its corners", frost, 2.0f, glass_look_liquid, false,
       {{48, 58, 224, 124}, {48, 58, 224, 124}, body}},
      {"the flat look has no bevel", frost, 2.0f, glass_look_today, false, {{36, 22, 248, 196}, {12, 46, 296, 148}, body}},
      {"the lens bends a liquid frost's middle too", frost, 1.0f, glass_look_liquid, true, {{}, {}, body}},
      {"a liquid sheet: past its dome", sheet, 2.0f, glass_look_liquid, false,
       {{48, 58, 224, 124}, {48, 58, 224, 124}, body}},
      {"a flat sheet is a plain box", sheet, 1.0f, glass_look_today, false, {{}, {}, body}},
      {"a plain box has none", plain, 1.0f, glass_look_liquid, false, {{}, {}, {}}},
  };
  for (const MiddleCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(quad_middle(c.quad, c.dpr, c.look, c.lens), c.want);
  }
  Quad thin = frost;
  // At a height of 40 the bevel's inset of 20 from above and below leaves no rows, so both middles
  // are empty. The body does not depend on them.
  thin.rect[3] = 40.0f;
  const QuadMiddle none = quad_middle(thin, 1.0f, glass_look_liquid, false);
  EXPECT_EQ(none.wide, GpuRect{}) << "too thin for a middle";
  EXPECT_EQ(none.tall, GpuRect{});
  EXPECT_EQ(none.body, (GpuRect{9, 19, 302, 42}));
}

// Takes the smallest power of two that holds the need, but keeps a capacity that is already
// enough: 1000 quads turn 512 into 1024, and 3 quads leave 1024 alone.
TEST(Glass, QuadBuffersGrowToPowersOfTwoAndNeverShrink) {
  EXPECT_EQ(grown_quad_capacity(512, 300), 512u);
  EXPECT_EQ(grown_quad_capacity(512, 1000), 1024u);
  EXPECT_EQ(grown_quad_capacity(1024, 3), 1024u);
  EXPECT_EQ(grown_quad_capacity(0, 1), 1u);
  // Pins a quad at 132 bytes, so a field added to Quad fails here.
  EXPECT_EQ(1024 * sizeof(Quad), 135168u);
}

// Ranges are half-open and together cover quads 0 to 10 with no gap or overlap, so each quad is
// drawn exactly once.
TEST(UiDraw, RangesFillGapsWithTheFullTarget) {
  const GpuRect full{0, 0, 100, 80};
  const GpuRect a{5, 5, 10, 10}, b{20, 20, 10, 10};
  // Given out of order: sorted by first quad; the quads between them take the full target.
  const std::vector<UiScissor> scissors{{b, 6, 8}, {a, 2, 4}};
  const std::vector<UiRange> ranges = ui_draw_ranges(scissors, 0, 10, full);
  ASSERT_EQ(ranges.size(), 5u);
  const std::array<std::array<std::uint32_t, 2>, 5> spans{{{0, 2}, {2, 4}, {4, 6}, {6, 8}, {8, 10}}};
  for (std::size_t i = 0; i < spans.size(); ++i) {
    EXPECT_EQ(ranges[i].first, spans[i][0]);
    EXPECT_EQ(ranges[i].end, spans[i][1]);
  }
  EXPECT_EQ(ranges[1].rect, a);
  EXPECT_EQ(ranges[2].rect, full);
  EXPECT_EQ(ranges[3].rect, b);
}

// Quads 2 to 4 vanish with their empty scissor instead of falling back to the full target, so the
// ranges jump from 2 to 5. The scissor ending at 12 stops at the batch's 10.
TEST(UiDraw, RangesClampToTheBatchAndDropEmptyOnes) {
  const GpuRect full{0, 0, 100, 80};
  const std::vector<UiScissor> scissors{{{0, 0, 0, 40}, 2, 5}, {{1, 1, 5, 5}, 8, 12}};
  // A scissor clamped to zero width draws nothing; the second is cut at the batch's end.
  const std::vector<UiRange> ranges = ui_draw_ranges(scissors, 0, 10, full);
  ASSERT_EQ(ranges.size(), 3u);
  EXPECT_EQ(ranges[0].end, 2u);
  EXPECT_EQ(ranges[1].first, 5u);
  EXPECT_EQ(ranges[1].end, 8u);
  EXPECT_EQ(ranges[2].end, 10u);
  // An empty batch gives no ranges even when scissors are passed, and one that starts past zero is
  // empty too.
  EXPECT_TRUE(ui_draw_ranges(scissors, 0, 0, full).empty());
  EXPECT_TRUE(ui_draw_ranges({}, 4, 4, full).empty());
}

}  // namespace
}  // namespace kelvane
