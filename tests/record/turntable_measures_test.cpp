#include "record/turntable_measures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace kelvane {
namespace {

constexpr std::uint32_t l = 8;

// N frames of l x l keys, all empty.
struct Film {
  std::uint32_t frames;
  std::vector<std::uint32_t> keys;
  explicit Film(std::uint32_t n) : frames(n), keys(std::size_t{n} * l * l, 0) {}
  std::uint32_t& at(std::uint32_t frame, std::uint32_t x, std::uint32_t y) { return keys[(std::size_t{frame} * l + y) * l + x]; }
  // A w x h block of one key with its top left corner at (x, y).
  void block(std::uint32_t frame, std::uint32_t x, std::uint32_t y, std::uint32_t w, std::uint32_t h, std::uint32_t key) {
    for (std::uint32_t j = 0; j < h; ++j)
      for (std::uint32_t i = 0; i < w; ++i) at(frame, x + i, y + j) = key;
  }
};

TEST(PixelKeys, EmptyBelowHalfAlphaElseColourPlusOne) {
  const std::vector<std::uint8_t> rgba{0, 0, 0, 255,  10, 20, 30, 127,  10, 20, 30, 128,  10, 20, 30, 255,  255, 255, 255, 200};
  EXPECT_EQ(pixel_keys(rgba), (std::vector<std::uint32_t>{1, 0, 0x0A141E + 1, 0x0A141E + 1, 0xFFFFFF + 1}));
}

TEST(TurntableMeasures, IdenticalFramesOnlyShowTheirSpecks) {
  Film film(10);
  for (std::uint32_t f = 0; f < 10; ++f) {
    film.block(f, 2, 2, 3, 3, 5);
    film.at(f, 7, 7) = 9;  // a lone point in the corner
  }
  const TurntableMeasures m = turntable_measures(film.keys, l);
  EXPECT_EQ(m.flip, 0.0);
  EXPECT_EQ(m.fresh, 0.0);
  EXPECT_EQ(m.area, 0.0);
  EXPECT_EQ(m.specks, 1.0);
  EXPECT_EQ(m.mean_area, 10.0);
}

TEST(TurntableMeasures, AOneFramePointIsOneFlipOneNewPointAndOneSpeck) {
  Film film(10);
  for (std::uint32_t f = 0; f < 10; ++f) film.block(f, 0, 0, 4, 4, 5);
  film.at(5, 6, 6) = 77;
  const TurntableMeasures m = turntable_measures(film.keys, l);
  const double mean = (16.0 * 10 + 1) / 10;
  EXPECT_DOUBLE_EQ(m.flip, 100.0 * 1 / 8 / mean);
  EXPECT_DOUBLE_EQ(m.fresh, 100.0 * 1 / 8 / mean);
  EXPECT_DOUBLE_EQ(m.specks, 0.1);
  // The point count steps up at frame 5 and back: second differences 1, -2, 1.
  EXPECT_DOUBLE_EQ(m.area, std::sqrt(6.0 / 10));
}

TEST(TurntableMeasures, AColourThatChangesAndStaysIsNoFlip) {
  Film near(6), far(6);
  for (std::uint32_t f = 0; f < 6; ++f) {
    near.block(f, 0, 0, 4, 4, 5), far.block(f, 0, 0, 4, 4, 5);
    if (f >= 3) near.at(f, 1, 1) = 6, far.at(f, 1, 1) = 6;
    near.at(f, 2, 1) = 6;  // the new colour sat one point away in the frame before
  }
  const TurntableMeasures changed = turntable_measures(far.keys, l);
  EXPECT_EQ(changed.flip, 0.0);
  EXPECT_GT(changed.fresh, 0.0);
  EXPECT_DOUBLE_EQ(changed.fresh, 100.0 * 1 / 4 / 16);
  EXPECT_EQ(turntable_measures(near.keys, l).fresh, 0.0);
}

TEST(TurntableMeasures, AFishShiftedByOnePointHasNoNewPoints) {
  Film film(8);
  for (std::uint32_t f = 0; f < 8; ++f) {
    film.block(f, f % 2, 2, 4, 2, 5);
    film.block(f, f % 2, 4, 4, 2, 6);
  }
  const TurntableMeasures m = turntable_measures(film.keys, l);
  EXPECT_EQ(m.fresh, 0.0);
  EXPECT_GT(m.flip, 0.0);  // the edge columns blink as it goes back and forth
  EXPECT_EQ(m.area, 0.0);
}

TEST(TurntableMeasures, SteadyGrowthJittersOnlyAtTheWrap) {
  Film film(8);
  for (std::uint32_t f = 0; f < 8; ++f) film.block(f, 0, 0, f + 1, 1, 5);  // 1, 2, ..., 8 points
  // D_0 = 2 - 2 + 8 = 8, D_7 = 1 - 16 + 7 = -8, every other D 0.
  EXPECT_DOUBLE_EQ(turntable_measures(film.keys, l).area, std::sqrt(128.0 / 8));
}

TEST(TurntableMeasures, AlphaAbove127KeysTheSame) {
  const std::vector<std::uint8_t> half{10, 20, 30, 128}, whole{10, 20, 30, 255};
  EXPECT_EQ(pixel_keys(half), pixel_keys(whole));
}

TEST(TurntableMeasures, NothingDrawnIsFiniteAndSaysSo) {
  for (std::uint32_t frames : {0u, 1u, 2u, 120u}) {
    Film film(frames);
    const TurntableMeasures m = turntable_measures(film.keys, l);
    for (double value : {m.flip, m.fresh, m.area, m.specks, m.mean_area}) {
      EXPECT_TRUE(std::isfinite(value)) << frames;
      EXPECT_EQ(value, 0.0) << frames;
    }
  }
  Film two(2);  // drawn, but no frame between two others
  two.block(0, 0, 0, 2, 2, 5), two.block(1, 0, 0, 2, 2, 5);
  const TurntableMeasures m = turntable_measures(two.keys, l);
  EXPECT_EQ(m.flip, 0.0);
  EXPECT_EQ(m.mean_area, 4.0);
}

}  // namespace
}  // namespace kelvane
