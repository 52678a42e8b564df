/*
 * Checks the window placement arithmetic on plain rectangles, with no display opened. Monitors and
 * live windows are given in pixels, while a Placement holds points, which are pixels divided by
 * the scale. A Placement starts from a size and a flag, gets its centred size from the monitors at
 * most once, and afterwards takes over the live window's place. The remaining cases cover finding
 * a window that has left the monitors, bringing it back, and deriving the scale itself.
 */
#include "window/placement.h"

#include <gtest/gtest.h>

namespace kelvane {
namespace {

// The monitor and the _px fields are in pixels; width, height and corner are the same result in
// points, so corner is the pixel corner over scale.
struct FitCase {
  ScreenRect monitor;
  float scale;
  float width, height;
  std::int32_t width_px, height_px, corner_x_px, corner_y_px;
  PointPair corner;
};

TEST(Placement, FittedSizeIsFourFifthsOfTheMonitorInPointsCentred) {
  // At scale 1.5, four fifths of 1920 is 1536 pixels, or 1024 points; the 384 pixels left over
  // halve to a corner at 192 pixels, or 128 points. In the last row 819.2 becomes 819 and the
  // monitor's own x of 1920 is added to the 128 margin.
  const FitCase cases[] = {
      {{0, 0, 1920, 1080}, 1.0f, 1536, 864, 1536, 864, 192, 108, {192, 108}},
      {{0, 0, 1920, 1080}, 1.5f, 1024, 576, 1536, 864, 192, 108, {128, 72}},
      // Below 400 x 300 points the smallest window wins, and a window larger than the monitor
      // stands at its origin.
      {{100, 50, 300, 200}, 1.0f, 320, 240, 320, 240, 100, 50, {100, 50}},
      {{1920, 0, 1280, 1024}, 1.0f, 1024, 819, 1024, 819, 2048, 102, {2048, 102}},
  };
  for (const FitCase& c : cases) {
    const Fitted fitted = fitted_size(c.monitor, c.scale);
    EXPECT_EQ(fitted.width, c.width) << c.monitor.width;
    EXPECT_EQ(fitted.height, c.height);
    EXPECT_EQ(fitted.width_px, c.width_px);
    EXPECT_EQ(fitted.height_px, c.height_px);
    EXPECT_EQ(fitted.corner_x_px, c.corner_x_px);
    EXPECT_EQ(fitted.corner_y_px, c.corner_y_px);
    EXPECT_EQ(fitted.corner, c.corner);
  }
}

TEST(Placement, FirstPlacementCentresOnThePrimaryMonitorOnceAndOnlyWithoutASize) {
  // The primary monitor is the one holding (0, 0), here the second in the list, so taking the
  // first entry would fail the sizes below.
  const std::vector<ScreenRect> monitors = {{-1280, 0, 1280, 1024}, {0, 0, 1920, 1080}};
  Placement placement = starting_placement(1100, 700, false);
  EXPECT_TRUE(placement.open_maximized);
  first_placement(placement, monitors, 1.5f);
  EXPECT_EQ(placement.width, 1024.0f);
  EXPECT_EQ(placement.height, 576.0f);
  EXPECT_EQ(placement.position, (PointPair{128, 72}));
  EXPECT_FALSE(placement.centre_on_open);
  // It never runs again.
  first_placement(placement, std::vector<ScreenRect>{{0, 0, 800, 600}}, 1.0f);
  EXPECT_EQ(placement.width, 1024.0f);

  // With true the given size stands: no maximising, no fitting and no position chosen.
  Placement sized = starting_placement(800, 600, true);
  first_placement(sized, monitors, 1.0f);
  EXPECT_FALSE(sized.open_maximized);
  EXPECT_EQ(sized.width, 800.0f);
  EXPECT_FALSE(sized.position);

  // No monitor holds (0, 0): the size stays and the flag clears.
  Placement lost = starting_placement(1100, 700, false);
  first_placement(lost, std::vector<ScreenRect>{{100, 100, 800, 600}}, 1.0f);
  EXPECT_EQ(lost.width, 1100.0f);
  EXPECT_FALSE(lost.position);
  EXPECT_FALSE(lost.centre_on_open);
}

TEST(Placement, AWindowCountsAsOnScreenWhen64PixelsOfItShowEachWay) {
  const std::vector<ScreenRect> monitors = {{0, 0, 1920, 1080}};
  struct Case {
    ScreenRect window;
    bool shows;
  };
  // The right edge gives 1920 - 1856 = 64 pixels showing, and the left edge -736 + 800 = 64. A
  // window narrower than 64 needs only its own width, so at 1880 all 40 show and at 1881 just 39.
  const Case cases[] = {
      {{1856, 1016, 800, 600}, true},    // 64 x 64 in the corner
      {{1857, 1016, 800, 600}, false},   // 63 wide
      {{1856, 1017, 800, 600}, false},   // 63 high
      {{-760, 500, 800, 600}, false},    // 40 across the left edge
      {{-736, 500, 800, 600}, true},
      {{1880, 100, 40, 600}, true},      // a narrow window needs its whole width
      {{1881, 100, 40, 600}, false},
      {{3000, 100, 800, 600}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(on_screen(c.window, monitors), c.shows) << c.window.x << "," << c.window.y;
}

TEST(Placement, BringToFrontCentresALostWindowInTheWorkAreaAtItsOldSize) {
  const std::vector<ScreenRect> monitors = {{0, 0, 1920, 1080}};
  // The work area's own offset counts: y is 40 + (1040 - 600) / 2 = 260, against 240 on the bare
  // monitor.
  EXPECT_EQ(bring_to_front({3000, 100, 800, 600}, monitors, ScreenRect{0, 40, 1920, 1040}),
            (PixelCorner{560, 260}));
  // Without a work area (no window manager): the primary monitor.
  EXPECT_EQ(bring_to_front({3000, 100, 800, 600}, monitors, std::nullopt), (PixelCorner{560, 240}));
  // A window still on screen yields no corner, so it is not moved.
  EXPECT_EQ(bring_to_front({100, 100, 800, 600}, monitors, std::nullopt), std::nullopt);
  // Larger than the area: its origin.
  EXPECT_EQ(bring_to_front({3000, 100, 2500, 1500}, monitors, std::nullopt), (PixelCorner{0, 0}));
  EXPECT_EQ(bring_to_front({3000, 100, 800, 600}, std::vector<ScreenRect>{{10, 10, 800, 600}}, std::nullopt),
            std::nullopt);
}

TEST(Placement, RememberingKeepsARestoredPlaceInPointsAndAMaximisedOneAsItWas) {
  Placement placement = starting_placement(1100, 700, false);
  first_placement(placement, std::vector<ScreenRect>{{0, 0, 1920, 1080}}, 1.5f);
  // The maximised size of 2880 x 1620 is not stored; the earlier 1024 x 576 and its position
  // survive for a later restore.
  remember_placement(placement, LivePlace{true, 2880, 1620, PixelCorner{0, 0}, 1.5f});
  EXPECT_TRUE(placement.open_maximized);
  EXPECT_EQ(placement.width, 1024.0f);
  EXPECT_EQ(placement.position, (PointPair{128, 72}));

  remember_placement(placement, LivePlace{false, 1200, 900, PixelCorner{300, 150}, 1.5f});
  EXPECT_FALSE(placement.open_maximized);
  EXPECT_EQ(placement.width, 800.0f);
  EXPECT_EQ(placement.height, 600.0f);
  EXPECT_EQ(placement.position, (PointPair{200, 100}));
  // An unknown corner clears the stored (200, 100) instead of leaving a stale position.
  remember_placement(placement, LivePlace{false, 1200, 900, std::nullopt, 1.5f});
  EXPECT_FALSE(placement.position);
}

TEST(Placement, TheScaleIsTheFontDpiOver96) {
  EXPECT_EQ(scale_of_dpi(144.0f), 1.5f);
  // A missing, zero or negative dpi gives 1, which keeps the scale usable as a divisor.
  EXPECT_EQ(scale_of_dpi(std::nullopt), 1.0f);
  EXPECT_EQ(scale_of_dpi(0.0f), 1.0f);
  EXPECT_EQ(scale_of_dpi(-96.0f), 1.0f);
}

}  // namespace
}  // namespace kelvane
