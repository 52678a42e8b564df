/*
 * Tests the project's own trigonometric functions and exponential in three ways: against the long
 * double library within an error bound, at exact values and edges, and bit for bit through a hash
 * of many results. The first two say the results are right; the hash says they are the same on
 * each build. A more accurate kernel can therefore pass the bounds and still fail the hash tests.
 */
#include "base/steady_math.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <numbers>

#include "base/hash.h"

namespace kelvane {
namespace {

constexpr double pi = std::numbers::pi;

// Each function against the long double library over the range the game uses it on, in steps
// fine enough to meet every reduction's branch many times over.
struct ErrorCase {
  // Printed on failure, but also compared with "wrap" in the loop below, so renaming that case
  // would turn off its folding at the ends.
  const char* name;
  double from, to;
  double most;  // largest difference from the true value allowed
  // Both functions get the same double and must round it to float alike, or the rounding of the
  // argument would count as an error of the function.
  std::function<long double(double)> ours;
  std::function<long double(double)> truth;
};

TEST(SteadyMath, StaysWithinItsErrorBound) {
  const auto as_float = [](double v) { return static_cast<float>(v); };
  // The lambdas keep a reference to as_float, so it must outlive this table. The bounds follow the
  // type: about 1e-7 or less for most float cases, 3e-9 for double arguments, and a looser 1e-6
  // for sines near a million radians.
  const ErrorCase cases[] = {
      {"sin", -50.0, 50.0, 4e-8, [&](double x) { return steady_sin(as_float(x)); },
       [&](double x) { return std::sin(static_cast<long double>(as_float(x))); }},
      {"cos", -50.0, 50.0, 4e-8, [&](double x) { return steady_cos(as_float(x)); },
       [&](double x) { return std::cos(static_cast<long double>(as_float(x))); }},
      {"sincos.sin", -10.0, 10.0, 4e-8, [&](double x) { return steady_sincos(as_float(x)).sin; },
       [&](double x) { return std::sin(static_cast<long double>(as_float(x))); }},
      {"sincos.cos", -10.0, 10.0, 4e-8, [&](double x) { return steady_sincos(as_float(x)).cos; },
       [&](double x) { return std::cos(static_cast<long double>(as_float(x))); }},
      {"sin of a far angle", 9.0e5, 1.1e6, 1e-6, [&](double x) { return steady_sin(as_float(x)); },
       [&](double x) { return std::sin(static_cast<long double>(as_float(x))); }},
      {"sin double", -50.0, 50.0, 3e-9, [](double x) { return steady_sin(x); },
       [](double x) { return std::sin(static_cast<long double>(x)); }},
      {"sin of turns", -3.0, 3.0, 3e-9, [](double t) { return steady_sin_turns(t); },
       [](double t) { return std::sin(2.0L * std::numbers::pi_v<long double> * t); }},
      {"atan", -1.5706, 1.5706, 7e-8, [&](double a) { return steady_atan(as_float(std::tan(a))); },
       [&](double a) { return std::atan(static_cast<long double>(as_float(std::tan(a)))); }},
      {"atan2 round a circle", -pi, pi, 1.3e-7,
       [&](double a) { return steady_atan2(as_float(3.0 * std::sin(a)), as_float(3.0 * std::cos(a))); },
       [&](double a) {
         // The radius of 3 cancels out of the angle but keeps the arguments from being a
         // ready-made sine and cosine.
         return std::atan2(static_cast<long double>(as_float(3.0 * std::sin(a))),
                           static_cast<long double>(as_float(3.0 * std::cos(a))));
       }},
      {"asin", -1.0, 1.0, 7e-8, [&](double v) { return steady_asin(as_float(v)); },
       [&](double v) { return std::asin(static_cast<long double>(as_float(v))); }},
      {"acos", -1.0, 1.0, 1.3e-7, [&](double v) { return steady_acos(as_float(v)); },
       [&](double v) { return std::acos(static_cast<long double>(as_float(v))); }},
      {"wrap", -40.0, 40.0, 4e-7, [&](double a) { return steady_wrap(as_float(a)); },
       [&](double a) {
         // Going through sine and cosine brings any angle back into -pi to pi without a reduction
         // that could share a mistake with steady_wrap.
         const long double x = as_float(a);
         return std::atan2(std::sin(x), std::cos(x));
       }},
  };
  // Over -50 to 50 this is a step of 0.00025.
  constexpr int steps = 400000;
  for (const ErrorCase& c : cases) {
    double worst = 0.0, at = c.from;
    for (int i = 0; i <= steps; ++i) {
      // Worked out from the index each time, as adding up a step would gather rounding errors over
      // 400000 rounds.
      const double x = c.from + (c.to - c.from) * i / steps;
      const double error = static_cast<double>(std::fabs(c.ours(x) - c.truth(x)));
      // Near +-pi the wrap may land on either end; both name the same angle.
      const double folded = std::string_view(c.name) == "wrap" ? std::fmin(error, std::fabs(error - 2.0 * pi)) : error;
      if (!(folded <= worst)) worst = folded, at = x;
    }
    EXPECT_LE(worst, c.most) << c.name << " at " << at;
  }
}

TEST(SteadyMath, ExactValuesAndEdges) {
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  const float pi_f = std::numbers::pi_v<float>;
  // Needed for the zeros, where == would accept the wrong sign.
  const auto bits = [](float v) { return std::bit_cast<std::uint32_t>(v); };
  EXPECT_EQ(bits(steady_sin(0.0f)), bits(0.0f));
  EXPECT_EQ(bits(steady_sin(-0.0f)), bits(-0.0f));
  EXPECT_EQ(steady_cos(0.0f), 1.0f);
  EXPECT_EQ(steady_cos(-0.0f), 1.0f);
  EXPECT_EQ(steady_cos(pi_f), -1.0f);
  EXPECT_EQ(steady_atan2(0.0f, 0.0f), 0.0f);
  // The signs of the zeros choose the side: +0 over -0 is pi, while -0 over a negative number is
  // -pi.
  EXPECT_EQ(steady_atan2(0.0f, -0.0f), pi_f);
  EXPECT_EQ(steady_atan2(-0.0f, -1.0f), -pi_f);
  EXPECT_EQ(steady_atan2(1.0f, 0.0f), pi_f / 2.0f);
  EXPECT_EQ(steady_atan2(-2.0f, 0.0f), -pi_f / 2.0f);
  EXPECT_EQ(steady_atan(inf), pi_f / 2.0f);
  // The quotient, about 3e-77, is below the smallest float, so zero is expected; divided the other
  // way round it would be infinite.
  EXPECT_EQ(steady_atan2(1e-38f, 3e38f), 0.0f + 1e-38f / 3e38f);  // no overflow in the ratio
  EXPECT_EQ(steady_asin(1.0f), pi_f / 2.0f);
  EXPECT_EQ(steady_acos(1.0f), 0.0f);
  EXPECT_EQ(steady_acos(-1.0f), pi_f);
  // An infinite angle has no direction, so these give NaN as the library does, rather than some
  // number in range.
  for (float v : {nan, inf, -inf}) {
    EXPECT_TRUE(std::isnan(steady_sin(v))) << v;
    EXPECT_TRUE(std::isnan(steady_cos(v))) << v;
    EXPECT_TRUE(std::isnan(steady_sincos(v).sin)) << v;
    EXPECT_TRUE(std::isnan(steady_wrap(v))) << v;
  }
  EXPECT_TRUE(std::isnan(steady_sin_turns(std::numeric_limits<double>::infinity())));
  EXPECT_TRUE(std::isnan(steady_atan(nan)));
  EXPECT_TRUE(std::isnan(steady_atan2(nan, 1.0f)));
  // No angle has a sine of 1.5, and the argument is not clamped to 1.
  EXPECT_TRUE(std::isnan(steady_asin(1.5f)));
  EXPECT_TRUE(std::isnan(steady_acos(-1.5f)));
}

// The exponential is judged in float ulps, as its values span the whole float range: against the
// long double library, every result within a hair over half an ulp, and nearly all of them the
// correctly rounded float.
TEST(SteadyMath, ExpWithinHalfAnUlp) {
  constexpr int steps = 500000;
  // The low end reaches results near the smallest float above zero; the high end stays just under
  // the overflow at about 88.72, so the next float up is still finite.
  constexpr double from = -103.5, to = 88.7;
  double worst = 0.0, at = 0.0;
  int off = 0;
  for (int i = 0; i <= steps; ++i) {
    const float x = static_cast<float>(from + (to - from) * i / steps);
    const float ours = steady_exp(x);
    const long double truth = std::exp(static_cast<long double>(x));
    // The best answer a float can give; it serves both to size an ulp and to count the misses.
    const float rounded = static_cast<float>(truth);
    const float up = std::nextafter(rounded, std::numeric_limits<float>::infinity());
    // The gap to the next float above. It shrinks with the value until results become subnormal,
    // where it stays at about 1.4e-45.
    const double ulp = static_cast<double>(up) - rounded;
    const double error = static_cast<double>(std::fabs(static_cast<long double>(ours) - truth)) / ulp;
    if (!(error <= worst)) worst = error, at = x;
    off += ours != rounded;
  }
  // Rounding to the nearest float can itself be off by half an ulp, so the bound leaves only
  // 0.0001 ulp for the function.
  EXPECT_LE(worst, 0.5001) << "at " << at;
  // 500000 / 100000 allows 5 misses among the 500001 results.
  EXPECT_LE(off, steps / 100000) << "results not the correctly rounded float";
}

TEST(SteadyMath, ExpEdges) {
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  const float largest = std::numeric_limits<float>::max(), tiniest = std::numeric_limits<float>::denorm_min();
  struct Case {
    float x, expected;
  };
  // The rows sit on both sides of the limits: 88.73 overflows, while 88.72, checked below, is
  // still finite; -103.2 gives the smallest float above zero, and -104 falls under half of it and
  // rounds to 0.
  const Case cases[] = {
      {0.0f, 1.0f},           {-0.0f, 1.0f},          {1.0f, 2.71828183f},     {-1e-30f, 1.0f},
      {1e-30f, 1.0f},         {inf, inf},             {-inf, 0.0f},            {88.73f, inf},
      {3e38f, inf},           {-3e38f, 0.0f},         {-103.2f, 1.4e-45f},     {-104.0f, 0.0f},
  };
  for (const Case& c : cases) EXPECT_EQ(steady_exp(c.x), c.expected) << c.x;
  EXPECT_TRUE(std::isnan(steady_exp(nan)));
  EXPECT_LT(steady_exp(88.72f), inf);
  EXPECT_GT(steady_exp(88.72f), 0.99f * largest);
  EXPECT_EQ(steady_exp(-103.2f), tiniest);
  // The step's smoothing fractions, 1 - e^(-dt / tau), stay inside [0, 1) for every frame time.
  for (float dt : {0.0f, 1e-7f, 1.0f / 60.0f, 0.1f}) {
    // With dt = 1/60 the power is about -0.417 and k about 0.34. A result even one ulp above 1 for
    // a tiny negative power would make k negative.
    const float k = 1.0f - steady_exp(-dt / 0.04f);
    EXPECT_GE(k, 0.0f) << dt;
    EXPECT_LT(k, 1.0f) << dt;
  }
}

// The bits over a spread of arguments, folded into one hash: a build that fuses multiply-adds or
// keeps extra precision, or a change to a kernel, moves it, and with it every seeded school.
TEST(SteadyMath, SameBitsOnEveryMachine) {
  // Uses the FNV-1a start value and prime, but folds in a whole result at a time rather than
  // single bytes.
  std::uint64_t h = 0xCBF29CE484222325ull;
  // Each step depends on all before it, so the order of the mix calls is part of the expected
  // hash.
  const auto mix = [&h](std::uint64_t v) { h = (h ^ v) * 0x100000001B3ull; };
  for (int i = -20000; i <= 20000; ++i) {
    const float x = static_cast<float>(i) * 0.00137f;
    const SinCos sc = steady_sincos(x);
    mix(std::bit_cast<std::uint32_t>(sc.sin));
    mix(std::bit_cast<std::uint32_t>(sc.cos));
    mix(std::bit_cast<std::uint32_t>(steady_atan(x)));
    // As x goes from -27.4 to 27.4, the pair passes through three of the four quadrants.
    mix(std::bit_cast<std::uint32_t>(steady_atan2(x, 0.7f - x)));
    // The factor 37 takes the angle to about 1014 either way, many turns away from zero.
    mix(std::bit_cast<std::uint32_t>(steady_wrap(x * 37.0f)));
    mix(std::bit_cast<std::uint64_t>(steady_sin_turns(static_cast<double>(i) * 0.000731)));
  }
  // A change to the range, the step or the calls above also changes this value. The hash is
  // printed in hex on failure.
  EXPECT_EQ(h, 0x9b8687bd41483d74ull) << std::hex << h;
}

TEST(SteadyMath, ExpSameBitsOnEveryMachine) {
  std::uint64_t h = 0xCBF29CE484222325ull;
  // Powers run from -102.6 to 102.6, so the hash also covers subnormal results and, above about
  // 88.7, infinity.
  for (int i = -200000; i <= 200000; ++i) {
    h = (h ^ std::bit_cast<std::uint32_t>(steady_exp(static_cast<float>(i) * 0.000513f))) * 0x100000001B3ull;
  }
  EXPECT_EQ(h, 0x753d77362edde4d9ull) << std::hex << h;
}

}  // namespace
}  // namespace kelvane
