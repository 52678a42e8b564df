/*
 * Tests the number helpers at the inputs where plain C++ operators are undefined, trap or depend
 * on argument order: NaN, infinities, signed zeros, a zero modulus and values out of range. Most
 * checks compare with fixed results; min_num and max_num are also run against the standard library
 * over a long list of bit patterns. That list comes from splitmix64 with a fixed start, so a
 * failure repeats on the next run.
 */
#include "base/numeric.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

#include "base/hash.h"

namespace kelvane {
namespace {

constexpr float nan_f = std::numeric_limits<float>::quiet_NaN();
constexpr float inf_f = std::numeric_limits<float>::infinity();

TEST(SaturateCast, NanInfinitiesAndRange) {
  EXPECT_EQ(saturate_cast<int>(nan_f), 0);
  EXPECT_EQ(saturate_cast<int>(inf_f), std::numeric_limits<int>::max());
  EXPECT_EQ(saturate_cast<int>(-inf_f), std::numeric_limits<int>::min());
  EXPECT_EQ(saturate_cast<std::uint8_t>(300.0f), 255);
  EXPECT_EQ(saturate_cast<std::uint8_t>(-3.0f), 0);
  // The fraction is cut towards zero before the range matters, so -0.5 becomes 0 and -2.9 becomes
  // -2.
  EXPECT_EQ(saturate_cast<std::uint32_t>(-0.5f), 0u);
  EXPECT_EQ(saturate_cast<int>(-2.9f), -2);
  EXPECT_EQ(saturate_cast<int>(2.9), 2);
  EXPECT_EQ(saturate_cast<std::int64_t>(1e30f), std::numeric_limits<std::int64_t>::max());
  // This is the largest float below 2^31 (2^31 - 128), so it must convert exactly and not
  // saturate.
  EXPECT_EQ(saturate_cast<std::int32_t>(2147483520.0f), 2147483520);
  EXPECT_EQ(saturate_cast<std::uint64_t>(1e300), std::numeric_limits<std::uint64_t>::max());
}

TEST(MinMax, IgnoreNan) {
  EXPECT_EQ(min_num(nan_f, 2.0f), 2.0f);
  EXPECT_EQ(min_num(2.0f, nan_f), 2.0f);
  EXPECT_EQ(max_num(nan_f, -1.0f), -1.0f);
  EXPECT_TRUE(std::isnan(max_num(nan_f, nan_f)));
  // A NaN takes the lower bound, so a clamped value is always a usable number when the bounds are.
  EXPECT_EQ(clamp_num(nan_f, 1.0f, 3.0f), 1.0f);
  EXPECT_EQ(clamp_num(inf_f, 1.0f, 3.0f), 3.0f);
}

// min_num and max_num give the library's fmin and fmax bit for bit, signed zeros and infinities
// included; where the library gives a NaN (both arguments NaN, or one signalling), so do they,
// though not always the same one: the compiler takes fmin and fmax as symmetric and may swap
// their arguments.
template <class F, class Bits>
void expect_library_min_max() {
  // The volatile pointers are read again at each call, so the compiler can't assume which function
  // it calls and fold the library's answer into ours.
  F (*volatile library_min)(F, F) = [](F a, F b) { return std::fmin(a, b); };
  F (*volatile library_max)(F, F) = [](F a, F b) { return std::fmax(a, b); };
  // Compares bits rather than values, since == would take -0 and +0 as equal; where the library
  // gives a NaN, any NaN will do.
  const auto same = [](F ours, F library) {
    return std::isnan(library) ? std::isnan(ours) : std::bit_cast<Bits>(ours) == std::bit_cast<Bits>(library);
  };
  using limits = std::numeric_limits<F>;
  std::vector<F> values{F(0), -F(0), F(1), F(-1), F(1.5), F(-2.5), limits::denorm_min(), -limits::denorm_min(),
                        limits::max(), limits::lowest(), limits::infinity(), -limits::infinity(), limits::quiet_NaN(),
                        -limits::quiet_NaN(), limits::signaling_NaN()};
  // Marks where the hand-picked values end and the random ones begin.
  const std::size_t special = values.size();
  std::uint64_t stream = 21;
  // Random bits, not random numbers, so that every exponent, and now and then a NaN, can turn up.
  for (int i = 0; i < 4000; ++i) values.push_back(std::bit_cast<F>(static_cast<Bits>(splitmix64(stream++))));
  for (std::size_t i = 0; i < values.size(); ++i) {
    // Every special value against every other; the random ones against their neighbour.
    const std::size_t first = i < special ? 0 : i;
    // A random value meets itself and the next one; min stops the last of them from reading past
    // the end. Trying all pairs would take about 16 million rounds.
    const std::size_t last = i < special ? values.size() : std::min(i + 2, values.size());
    for (std::size_t j = first; j < last; ++j) {
      // Both orders are tried, because a plain a < b ? a : b depends on the order for NaN and for
      // zeros of different sign.
      for (const auto& [a, b] : {std::pair{values[i], values[j]}, std::pair{values[j], values[i]}}) {
        EXPECT_TRUE(same(min_num(a, b), library_min(a, b))) << std::bit_cast<Bits>(a) << " " << std::bit_cast<Bits>(b);
        EXPECT_TRUE(same(max_num(a, b), library_max(a, b))) << std::bit_cast<Bits>(a) << " " << std::bit_cast<Bits>(b);
      }
    }
  }
}

TEST(MinMax, SameBitsAsTheLibrary) {
  // The second type must have the same size as the first, or bit_cast does not compile.
  expect_library_min_max<float, std::uint32_t>();
  expect_library_min_max<double, std::uint64_t>();
}

TEST(Sign, ZeroIsPositive) {
  EXPECT_EQ(sign(0.0f), 1.0f);
  EXPECT_EQ(sign(-0.0f), 1.0f);
  EXPECT_EQ(sign(-1e-30f), -1.0f);
  EXPECT_EQ(sign(-inf_f), -1.0f);
  EXPECT_TRUE(std::isnan(sign(nan_f)));
}

TEST(RemEuclid, NegativeOperands) {
  // The result lies from 0 up to the size of the modulus, whatever the signs: -7 = 2 * -5 + 3
  // gives 3.
  EXPECT_EQ(rem_euclid(-1, 5), 4);
  EXPECT_EQ(rem_euclid(-5, 5), 0);
  EXPECT_EQ(rem_euclid(7, -5), 2);
  EXPECT_EQ(rem_euclid(-7, -5), 3);
  EXPECT_FLOAT_EQ(rem_euclid(-0.5f, 2.0f), 1.5f);
  EXPECT_FLOAT_EQ(rem_euclid(370.0f, 360.0f), 10.0f);
  EXPECT_FLOAT_EQ(rem_euclid(-370.0f, -360.0f), 350.0f);
}

TEST(RemEuclid, ZeroModulusGivesZeroAndNoOperandTraps) {
  constexpr std::int64_t lowest = std::numeric_limits<std::int64_t>::min();
  EXPECT_EQ(rem_euclid(7, 0), 0);
  EXPECT_EQ(rem_euclid(-7, 0), 0);
  EXPECT_EQ(rem_euclid(lowest, std::int64_t{0}), 0);
  // The plain % is undefined here, as the quotient 2^63 does not fit, and on some processors it
  // traps.
  EXPECT_EQ(rem_euclid(lowest, std::int64_t{-1}), 0);
  // The size of the lowest value, 2^63, does not fit the type either, but the answer 2^63 - 1
  // does.
  EXPECT_EQ(rem_euclid(std::int64_t{-1}, lowest), std::numeric_limits<std::int64_t>::max());
  EXPECT_EQ(rem_euclid(7u, 0u), 0u);
  EXPECT_EQ(rem_euclid(7.5f, 0.0f), 0.0f);
  EXPECT_EQ(rem_euclid(-7.5, -0.0), 0.0);
}

TEST(Rounding, TiesGoTheRightWay) {
  struct Case { double v, away, even; };
  // Ties are where the two differ: 2.5 goes to 3 away from zero but to 2 as the even neighbour.
  // The -0.0 is compared by value, so its sign is not checked.
  for (Case c : {Case{0.5, 1, 0}, Case{1.5, 2, 2}, Case{2.5, 3, 2}, Case{-0.5, -1, -0.0},
                 Case{-2.5, -3, -2}, Case{2.4999, 2, 2}, Case{-3.5, -4, -4}}) {
    EXPECT_EQ(round_half_away(c.v), c.away) << c.v;
    EXPECT_EQ(round_half_even(c.v), c.even) << c.v;
  }
  EXPECT_EQ(round_half_away(0.5f), 1.0f);
  EXPECT_EQ(round_half_even(0.5f), 0.0f);
}

TEST(Smoothstep, EdgesAndMiddle) {
  EXPECT_EQ(smoothstep(0.0f, 1.0f, -1.0f), 0.0f);
  EXPECT_EQ(smoothstep(0.0f, 1.0f, 2.0f), 1.0f);
  EXPECT_FLOAT_EQ(smoothstep(0.0f, 1.0f, 0.5f), 0.5f);
  // A quarter of the way from 2 to 4: t = 0.25, and t * t * (3 - 2t) = 0.0625 * 2.5 = 0.15625.
  EXPECT_FLOAT_EQ(smoothstep(2.0f, 4.0f, 2.5f), 0.15625f);
}

TEST(TotalOrder, SortsSignedZeroAndNan) {
  float neg_nan = -nan_f;
  std::vector<float> v{1.0f, nan_f, -0.0f, 0.0f, -inf_f, neg_nan, inf_f, -1.0f, 0.0f, -0.0f};
  // A plain < gives no valid order once a NaN is present; the total order puts negative NaN first,
  // positive NaN last, and -0 before +0.
  total_order_sort(v);
  ASSERT_EQ(v.size(), 10u);
  EXPECT_TRUE(std::isnan(v[0]) && std::signbit(v[0]));
  EXPECT_EQ(v[1], -inf_f);
  EXPECT_EQ(v[2], -1.0f);
  // Both zeros equal 0.0f, so the sign bit has to tell them apart.
  EXPECT_TRUE(v[3] == 0.0f && std::signbit(v[3]));
  EXPECT_TRUE(v[4] == 0.0f && std::signbit(v[4]));
  EXPECT_TRUE(v[5] == 0.0f && !std::signbit(v[5]));
  EXPECT_TRUE(v[6] == 0.0f && !std::signbit(v[6]));
  EXPECT_EQ(v[7], 1.0f);
  EXPECT_EQ(v[8], inf_f);
  EXPECT_TRUE(std::isnan(v[9]) && !std::signbit(v[9]));
}

TEST(TotalOrder, SortByKeyIsStable) {
  struct Item { double key; int id; };
  // Ids show the order of equal keys: 1 stays before 5, and 0 before 2. -0.0 and 0.0 are different
  // keys, so 3 comes before 4 by value and not by position.
  std::vector<Item> items{{2.0, 0}, {1.0, 1}, {2.0, 2}, {-0.0, 3}, {0.0, 4}, {1.0, 5}};
  stable_sort_by_total(std::span<Item>(items), [](const Item& i) { return i.key; });
  std::vector<int> ids;
  for (auto& i : items) ids.push_back(i.id);
  EXPECT_EQ(ids, (std::vector<int>{3, 4, 1, 5, 0, 2}));
}

}  // namespace
}  // namespace kelvane
