/*
 * Holds the hash and the random stream to known values, and the number writer to its exact text.
 * The hash can be carried on from an earlier result, and the stream is nothing but a 64-bit state
 * stepped by splitmix_gamma.
 */
#include <gtest/gtest.h>

#include <limits>

#include "base/decimal.h"
#include "base/hash.h"

namespace kelvane {
namespace {

TEST(Hash, Fnv1a64KnownValues) {
  // With no bytes to mix in, the result is the FNV-1a start value itself.
  EXPECT_EQ(fnv1a64(""), 0xcbf29ce484222325ULL);
  EXPECT_EQ(fnv1a64("a"), 0xaf63dc4c8601ec8cULL);
  EXPECT_EQ(fnv1a64("foobar"), 0x85944171f73967e8ULL);
  // Continuing a hash equals hashing the joined bytes.
  EXPECT_EQ(fnv1a64("bar", fnv1a64("foo")), fnv1a64("foobar"));
}

TEST(Hash, Splitmix64Stream) {
  // The first outputs of the reference splitmix64 generator seeded with 0.
  std::uint64_t state = 0;
  // splitmix64 only mixes the state it is given; the caller must step it first, before every
  // output.
  state += splitmix_gamma;
  EXPECT_EQ(splitmix64(state), 0xe220a8397b1dcdafULL);
  state += splitmix_gamma;
  EXPECT_EQ(splitmix64(state), 0x6e789e6aa1b965f4ULL);
  std::uint64_t s = 0;
  // splitmix_draw does the step itself, so the state has moved by one gamma afterwards.
  float u = splitmix_draw(s);
  EXPECT_EQ(s, splitmix_gamma);
  // Shifting by 40 leaves the top 24 bits, which a float holds exactly; dividing by 2^24 keeps the
  // result below 1.
  EXPECT_FLOAT_EQ(u, static_cast<float>(0xe220a8397b1dcdafULL >> 40) / 16777216.0f);
  EXPECT_LT(top24_fraction(~0ULL), 1.0f);
  EXPECT_EQ(top24_fraction(0), 0.0f);
}

TEST(Decimal, ShortestWithoutExponent) {
  struct Case { float v; const char* plain; const char* point; };
  // The two texts differ only for whole values, where shortest_decimal_point adds ".0".
  for (Case c : {Case{3.2f, "3.2", "3.2"}, Case{8.0f, "8", "8.0"}, Case{0.1f, "0.1", "0.1"},
                 Case{-0.25f, "-0.25", "-0.25"}, Case{1e20f, "100000000000000000000", "100000000000000000000.0"},
                 Case{1e-7f, "0.0000001", "0.0000001"}, Case{0.0f, "0", "0.0"}, Case{-0.0f, "-0", "-0.0"},
                 Case{16777216.0f, "16777216", "16777216.0"}, Case{36.176468f, "36.176468", "36.176468"}}) {
    EXPECT_EQ(shortest_decimal(c.v), c.plain);
    EXPECT_EQ(shortest_decimal_point(c.v), c.point);
  }
  EXPECT_EQ(shortest_decimal(0.1), "0.1");
  // The argument's type sets the digits: the float sum needs only "0.3" to read back, the double
  // sum needs seventeen digits.
  EXPECT_EQ(shortest_decimal(0.1f + 0.2f), "0.3");
  EXPECT_EQ(shortest_decimal(0.1 + 0.2), "0.30000000000000004");
  EXPECT_EQ(shortest_decimal(std::numeric_limits<float>::infinity()), "inf");
  EXPECT_EQ(shortest_decimal(-std::numeric_limits<double>::infinity()), "-inf");
  EXPECT_EQ(shortest_decimal(std::numeric_limits<float>::quiet_NaN()), "NaN");
}

}  // namespace
}  // namespace kelvane
