#pragma once
// Sine, cosine, arc tangents and the exponential that give the same bits on every machine. The C library's float
// functions differ between libraries and processors (some fuse multiply-adds), and the school's
// step calls them for every fish every frame, so a seeded school would drift apart from one machine
// to another and pay for a library call each time. These are plain double arithmetic (every
// operation correctly rounded, built with -ffp-contract=off) rounded once to float: within about a
// float ulp of the true value over the ranges the game uses, and cheap enough to inline.

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "base/numeric.h"

namespace kelvane {

namespace steady_detail {

constexpr double half_pi = 1.57079632679489661923;
constexpr double quarter_pi = 0.78539816339744830962;
constexpr double two_over_pi = 0.63661977236758134308;
constexpr double two_pi = 6.28318530717958647693;
// pi/2 split so that k times the first part is exact for every k the reduction meets.
constexpr double half_pi_hi = 1.57079632673412561417e+00;
constexpr double half_pi_lo = 6.07710050650619224932e-11;
// Past this the quotient by pi/2 is too large for the split above; such arguments are first
// brought into one turn exactly (fmod), which only loses what the argument's own rounding lost.
constexpr double widest_reduced = 1.0e6;

// sin and cos on [-pi/4, pi/4], Taylor terms up to x^9 and x^10: under 2e-9 off.
inline double sin_kernel(double x) {
  const double z = x * x;
  return x + x * z * (-1.0 / 6.0 + z * (1.0 / 120.0 + z * (-1.0 / 5040.0 + z * (1.0 / 362880.0))));
}
inline double cos_kernel(double x) {
  const double z = x * x;
  return 1.0 + z * (-0.5 + z * (1.0 / 24.0 + z * (-1.0 / 720.0 + z * (1.0 / 40320.0 + z * (-1.0 / 3628800.0)))));
}

struct Reduced {
  double r = 0.0;         // in [-pi/4, pi/4]
  std::uint32_t quadrant = 0;  // the argument is r + quadrant * pi/2 (mod 2 pi)
};

// The nearest whole number, ties to even, as nearbyint gives it in the default rounding mode but
// without the library call (the processors this is built for have no rounding instruction in
// their base set). Adding and taking away 1.5 * 2^52 leaves no fraction bits; past 2^51 every
// double is whole already. NaN stays NaN.
inline double nearest_whole(double x) {
  constexpr double shift = 0x1.8p52;
  if (!(std::fabs(x) < 0x1p51)) return x;
  // A whole number not zero has the sign of x already; a zero comes out +0 and takes the sign of
  // x, so -0.4 gives -0 as nearbyint does.
  return std::copysign((x + shift) - shift, x);
}

// x is finite.
inline Reduced reduce(double x) {
  if (!(std::fabs(x) <= widest_reduced)) x = std::fmod(x, two_pi);
  const double k = nearest_whole(x * two_over_pi);
  // |k| is below 2^20 here, so the conversion is exact; the wrap keeps the quadrant's two low bits.
  const auto quadrant = static_cast<std::uint32_t>(static_cast<std::int32_t>(k));
  return {(x - k * half_pi_hi) - k * half_pi_lo, quadrant & 3u};
}

// The sine of a reduced angle from both kernels: the kernel its quadrant names, negated in the
// lower half turn.
inline double sin_from(std::uint32_t quadrant, double sin_r, double cos_r) {
#if defined(__SSE2__)
  // The masks made from the quadrant's bits, the kernels' results left where they are.
  const __m128d odd = _mm_castsi128_pd(_mm_set1_epi64x(-static_cast<std::int64_t>(quadrant & 1u)));
  const __m128d lower = _mm_castsi128_pd(_mm_set1_epi64x(static_cast<std::int64_t>(std::uint64_t{quadrant & 2u} << 62)));
  return _mm_cvtsd_f64(_mm_xor_pd(numeric_detail::blend(odd, _mm_set1_pd(cos_r), _mm_set1_pd(sin_r)), lower));
#else
  return negate_if((quadrant & 2u) != 0, choose((quadrant & 1u) != 0, cos_r, sin_r));
#endif
}
inline double sin_reduced(Reduced a) { return sin_from(a.quadrant, sin_kernel(a.r), cos_kernel(a.r)); }
inline double cos_reduced(Reduced a) { return sin_from(a.quadrant + 1u, sin_kernel(a.r), cos_kernel(a.r)); }

// atan on [0, 2 - sqrt 3] (tan 15 degrees), its series to x^15: under 1e-10 off.
inline double atan_kernel(double x) {
  const double z = x * x;
  return x - x * z * (1.0 / 3.0 - z * (1.0 / 5.0 - z * (1.0 / 7.0 - z * (1.0 / 9.0 - z * (1.0 / 11.0 - z * (1.0 / 13.0 - z * (1.0 / 15.0)))))));
}

// atan of a in [0, 1].
inline double atan_unit(double a) {
  constexpr double tan_15 = 0.26794919243112270647;  // 2 - sqrt 3
  constexpr double sqrt_3 = 1.73205080756887729353;
  constexpr double sixth_pi = 0.52359877559829887308;
  // atan a = pi/6 + atan((a sqrt 3 - 1) / (a + sqrt 3)), which lands within tan 15 degrees. Both
  // sides are worked out and one is picked; the kernel, odd, runs once on the one it needs.
  const double t = (a * sqrt_3 - 1.0) / (a + sqrt_3);
  const double k = atan_kernel(choose_less_equal(a, tan_15, a, std::fabs(t)));
  // pi/6 - k is pi/6 + (-k) to the bit, and k is +0 or more: it takes the sign of t, which is no
  // zero, as t lies beyond the reach of the kernel here.
  return choose_less_equal(a, tan_15, k, sixth_pi + std::copysign(k, t));
}

// atan2 in double, for the ratio of the smaller to the larger part (never overflows). Always
// inlined: a call would make its caller set aside every float it holds in a register.
// Which octant the point lies in is a coin toss from fish to fish: every turn is worked out and
// picked, not branched on.
[[gnu::always_inline]] inline double atan2_double(double y, double x) {
  const double ax = std::fabs(x), ay = std::fabs(y);
  const double big = choose_less(ax, ay, ay, ax), small = choose_less(ax, ay, ax, ay);
  // Two zeros make 0 / 0 here, worked out and left unpicked.
  double r = atan_unit(small / big);
  r = choose_less(ax, ay, half_pi - r, r);
  // x = -0 is no left turn here, but with y not 0 that turn is pi/2 either way.
  r = choose_less(x, 0.0, 2.0 * half_pi - r, r);
  // The C library's atan2 of signed zeros; big is 0 or more.
  r = choose_less_equal(big, 0.0, choose(std::signbit(x), 2.0 * half_pi, 0.0), r);
  // r is +0 or more, so taking the sign of y is negating it for a y with its sign bit set.
  return std::copysign(r, y);
}

}  // namespace steady_detail

struct SinCos {
  float sin = 0.0f;
  float cos = 0.0f;
};

inline float steady_sin(float x) {
  using namespace steady_detail;
  if (x == 0.0f) return x;  // keeps the zero's sign
  if (!std::isfinite(x)) return x - x;  // NaN
  return static_cast<float>(sin_reduced(reduce(x)));
}

inline float steady_cos(float x) {
  if (!std::isfinite(x)) return x - x;
  return static_cast<float>(steady_detail::cos_reduced(steady_detail::reduce(x)));
}

// Both from one reduction: what a heading's direction needs.
inline SinCos steady_sincos(float x) {
  using namespace steady_detail;
  if (!std::isfinite(x)) return {x - x, x - x};
  const Reduced a = reduce(x);
  return {x == 0.0f ? x : static_cast<float>(sin_reduced(a)), static_cast<float>(cos_reduced(a))};
}

// The same in double, for phases worked out in double precision (about 2e-9 off).
inline double steady_sin(double x) {
  if (x == 0.0 || !std::isfinite(x)) return x == 0.0 ? x : x - x;
  return steady_detail::sin_reduced(steady_detail::reduce(x));
}
inline double steady_cos(double x) {
  if (!std::isfinite(x)) return x - x;
  return steady_detail::cos_reduced(steady_detail::reduce(x));
}

// An angle brought into [-pi, pi], as atan2(sin a, cos a) does, without the three calls.
inline float steady_wrap(float a) {
  using namespace steady_detail;
  if (!std::isfinite(a)) return a - a;
  const double d = a;
  return static_cast<float>(d - two_pi * nearest_whole(d * (1.0 / two_pi)));
}

// sin(2 pi t) for t in turns; the reduction by whole quarter turns is exact, so t may be any
// double (a phase worked out in double precision).
inline double steady_sin_turns(double t) {
  using namespace steady_detail;
  if (!std::isfinite(t)) return t - t;
  const double k = nearest_whole(4.0 * t);
  const double r = (t - 0.25 * k) * two_pi;
  // A whole number this small converts exactly; its two low bits are the quadrant.
  const double q = std::fabs(k) < 0x1p62 ? 0.0 : std::fmod(k, 4.0);
  const auto quadrant = static_cast<std::uint32_t>(static_cast<std::int64_t>(std::fabs(k) < 0x1p62 ? k : q));
  return sin_reduced({r, quadrant & 3u});
}

// e^x: x = k ln 2 + r with |r| <= ln 2 / 2, e^r by its series to r^11 (under 1e-14 off), scaled by
// 2^k exactly and rounded once to float, so within a hair over half a float ulp everywhere,
// subnormal results included. Past the float range it gives inf or +0, and exp(NaN) is NaN.
inline float steady_exp(float x) {
  using namespace steady_detail;
  if (std::isnan(x)) return x;
  constexpr double log2_e = 1.44269504088896340736;
  // ln 2 split so that k times the first part is exact for every k met here (|k| < 2^10).
  constexpr double ln2_hi = 6.93147180369123816490e-01;
  constexpr double ln2_lo = 1.90821492927058770002e-10;
  // e^x for x beyond these is past the largest float, or below half the smallest one.
  // Held there by picks, not the library's fmin and fmax: x is no NaN here.
  const double wide = x;
  const double d = choose_less(wide, -120.0, -120.0, choose_less(100.0, wide, 100.0, wide));
  const double k = nearest_whole(d * log2_e);
  const double r = (d - k * ln2_hi) - k * ln2_lo;
  const double p =
      1.0 + r * (1.0 + r * (1.0 / 2.0 + r * (1.0 / 6.0 + r * (1.0 / 24.0 + r * (1.0 / 120.0 + r * (1.0 / 720.0 +
      r * (1.0 / 5040.0 + r * (1.0 / 40320.0 + r * (1.0 / 362880.0 + r * (1.0 / 3628800.0 + r * (1.0 / 39916800.0)))))))))));
  // 2^k built from its exponent bits: k lies in -174..145, well inside the double range.
  const auto scale = std::bit_cast<double>(static_cast<std::uint64_t>(static_cast<std::int64_t>(k) + 1023) << 52);
  return static_cast<float>(p * scale);
}

inline float steady_atan(float x) {
  using namespace steady_detail;
  if (std::isnan(x)) return x;
  const double a = std::fabs(static_cast<double>(x));
  const double r = atan_unit(choose_less(1.0, a, 1.0 / a, a));
  // The angle of |x| is +0 or more: it takes the sign of x.
  return static_cast<float>(std::copysign(choose_less(1.0, a, half_pi - r, r), static_cast<double>(x)));
}

// atan2 with the C library's quadrants and signed zeros; NaN when either part is NaN.
inline float steady_atan2(float y, float x) {
  if (std::isnan(x) || std::isnan(y)) return x + y;
  return static_cast<float>(steady_detail::atan2_double(y, x));
}

// asin and acos through atan2 of the two legs; the product (1 - v)(1 + v) keeps the leg accurate
// near +-1. Arguments outside [-1, 1] give NaN.
inline float steady_asin(float v) {
  const double d = v;
  if (!(std::fabs(d) <= 1.0)) return std::numeric_limits<float>::quiet_NaN();
  if (v == 0.0f) return v;
  return static_cast<float>(steady_detail::atan2_double(d, std::sqrt((1.0 - d) * (1.0 + d))));
}
inline float steady_acos(float v) {
  const double d = v;
  if (!(std::fabs(d) <= 1.0)) return std::numeric_limits<float>::quiet_NaN();
  return static_cast<float>(steady_detail::atan2_double(std::sqrt((1.0 - d) * (1.0 + d)), d));
}

}  // namespace kelvane
