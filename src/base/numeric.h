#pragma once
// Numeric helpers with the exact semantics the simulation relies on. Never use a raw cast from
// float to integer: NaN and out-of-range values must saturate.

#include <algorithm>
#include <bit>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <span>
#include <type_traits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace kelvane {

// Saturating float-to-integer conversion toward zero; NaN gives 0.
template <std::integral I, std::floating_point F>
constexpr I saturate_cast(F value) {
  if (std::isnan(value)) return 0;
  if (value <= static_cast<F>(std::numeric_limits<I>::min())) return std::numeric_limits<I>::min();
  // The max of wide integer types is not representable; compare against 2^bits as a float.
  constexpr F limit = static_cast<F>(std::numeric_limits<I>::max()) ;
  if (value >= limit) return std::numeric_limits<I>::max();
  return static_cast<I>(value);
}

#if defined(__x86_64__) && defined(__GLIBC__)
namespace numeric_detail {
// The processor's min and max: a when a < b (a > b), else b, with no branch on which is smaller,
// a coin toss in the step's loops. Written as the instructions themselves: the compiler may
// otherwise test and branch, or move the numbers through integer registers to clear the lanes
// unused here.
template <class F>
F ordered_min(F a, F b) {
  if constexpr (sizeof(F) == 4) {
    asm("minss %1, %0" : "+x"(a) : "x"(b));
  } else {
    asm("minsd %1, %0" : "+x"(a) : "x"(b));
  }
  return a;
}
template <class F>
F ordered_max(F a, F b) {
  if constexpr (sizeof(F) == 4) {
    asm("maxss %1, %0" : "+x"(a) : "x"(b));
  } else {
    asm("maxsd %1, %0" : "+x"(a) : "x"(b));
  }
  return a;
}
}  // namespace numeric_detail
#endif

namespace numeric_detail {
template <class F>
inline constexpr bool has_ordered = std::is_same_v<F, float> || std::is_same_v<F, double>;
}  // namespace numeric_detail

// min/max that ignore a NaN argument (a NaN only comes out when both are NaN). On x86-64 glibc
// an ordered pair takes the processor's min or max, which gives what the library's fmin and fmax
// give bit for bit (equal numbers, +0 and -0 too, give the second argument); only an unordered
// pair, never met in the step and tested once when a bound is a constant, goes to the library.
template <std::floating_point F>
constexpr F min_num(F a, F b) {
#if defined(__x86_64__) && defined(__GLIBC__)
  if constexpr (numeric_detail::has_ordered<F>) {
    if consteval {
      if (a < b) return a;
      if (b <= a) return b;
    } else {
      if (!std::isunordered(a, b)) [[likely]] return numeric_detail::ordered_min(a, b);
    }
  }
#endif
  return std::fmin(a, b);
}
template <std::floating_point F>
constexpr F max_num(F a, F b) {
#if defined(__x86_64__) && defined(__GLIBC__)
  if constexpr (numeric_detail::has_ordered<F>) {
    if consteval {
      if (a > b) return a;
      if (b >= a) return b;
    } else {
      if (!std::isunordered(a, b)) [[likely]] return numeric_detail::ordered_max(a, b);
    }
  }
#endif
  return std::fmax(a, b);
}

// clamp with NaN-ignoring bounds: clamp(NaN, lo, hi) gives lo.
template <std::floating_point F>
constexpr F clamp_num(F v, F lo, F hi) {
#if defined(__x86_64__) && defined(__GLIBC__)
  if constexpr (numeric_detail::has_ordered<F>) {
    if !consteval {
      // With no NaN among the three neither step can meet one: one test instead of two.
      if (!std::isnan(v) && !std::isnan(lo) && !std::isnan(hi)) [[likely]]
        return numeric_detail::ordered_min(numeric_detail::ordered_max(v, lo), hi);
    }
  }
#endif
  return min_num(max_num(v, lo), hi);
}

// a where `take` holds, else b, picked by a mask rather than a branch: for a choice that is a
// coin toss from one fish to the next, where a guessed branch that is wrong costs more than
// working out both sides.
template <std::floating_point F>
F choose(bool take, F a, F b) {
  using Bits = std::conditional_t<sizeof(F) == 4, std::uint32_t, std::uint64_t>;
  static_assert(sizeof(F) == sizeof(Bits));
  const Bits mask = Bits{0} - static_cast<Bits>(take);
  return std::bit_cast<F>(static_cast<Bits>((std::bit_cast<Bits>(a) & mask) | (std::bit_cast<Bits>(b) & ~mask)));
}

#if defined(__SSE2__)
namespace numeric_detail {
inline __m128 lanes(float v) { return _mm_set1_ps(v); }
inline __m128d lanes(double v) { return _mm_set1_pd(v); }
inline float first(__m128 v) { return _mm_cvtss_f32(v); }
inline double first(__m128d v) { return _mm_cvtsd_f64(v); }
inline __m128 blend(__m128 mask, __m128 a, __m128 b) { return _mm_or_ps(_mm_and_ps(mask, a), _mm_andnot_ps(mask, b)); }
inline __m128d blend(__m128d mask, __m128d a, __m128d b) {
  return _mm_or_pd(_mm_and_pd(mask, a), _mm_andnot_pd(mask, b));
}
}  // namespace numeric_detail
#endif

namespace numeric_detail {
// The two comparisons, each on numbers and, with SSE2, on lanes.
struct Less {
  template <std::floating_point F> bool operator()(F x, F y) const { return x < y; }
#if defined(__SSE2__)
  __m128 operator()(__m128 x, __m128 y) const { return _mm_cmplt_ps(x, y); }
  __m128d operator()(__m128d x, __m128d y) const { return _mm_cmplt_pd(x, y); }
#endif
};
struct LessEqual {
  template <std::floating_point F> bool operator()(F x, F y) const { return x <= y; }
#if defined(__SSE2__)
  __m128 operator()(__m128 x, __m128 y) const { return _mm_cmple_ps(x, y); }
  __m128d operator()(__m128d x, __m128d y) const { return _mm_cmple_pd(x, y); }
#endif
};
// a where compare(x, y) holds, else b. The comparison's mask stays in the registers the numbers
// are in, so the pick adds little to a chain of sums that waits on it.
template <class Compare, std::floating_point F>
F choose_by(Compare compare, F x, F y, F a, F b) {
#if defined(__SSE2__)
  if constexpr (has_ordered<F>) return first(blend(compare(lanes(x), lanes(y)), lanes(a), lanes(b)));
#endif
  return choose(compare(x, y), a, b);
}
}  // namespace numeric_detail

// a where x < y (x <= y) holds, else b, with no branch.
template <std::floating_point F>
F choose_less(F x, F y, F a, F b) { return numeric_detail::choose_by(numeric_detail::Less{}, x, y, a, b); }
template <std::floating_point F>
F choose_less_equal(F x, F y, F a, F b) { return numeric_detail::choose_by(numeric_detail::LessEqual{}, x, y, a, b); }

// v with its sign turned over when `flip` holds: what a negation gives, bit for bit.
template <std::floating_point F>
F negate_if(bool flip, F v) {
  using Bits = std::conditional_t<sizeof(F) == 4, std::uint32_t, std::uint64_t>;
  static_assert(sizeof(F) == sizeof(Bits));
  return std::bit_cast<F>(static_cast<Bits>(std::bit_cast<Bits>(v) ^ (static_cast<Bits>(flip) << (8 * sizeof(F) - 1))));
}

// sign with sign(+0) = sign(-0) = +1; NaN gives NaN.
template <std::floating_point F>
constexpr F sign(F v) {
  if (std::isnan(v)) return v;
  return v < 0 ? F(-1) : F(1);
}

// Euclidean remainder: in [0, |m|). A modulus of 0 has no such range; it gives 0, so a wrap by a
// size that came out empty lands on the start instead of trapping (integers) or spreading a NaN.
template <std::floating_point F>
constexpr F rem_euclid(F a, F m) {
  if (m == 0) return F(0);
  F r = std::fmod(a, m);
  return r < 0 ? r + std::fabs(m) : r;
}
template <std::integral I>
constexpr I rem_euclid(I a, I m) {
  // Every number is a multiple of -1; asking the hardware traps on the lowest value.
  if (m == 0 || (std::is_signed_v<I> && m == I(-1))) return 0;
  I r = a % m;
  // r - m rather than r + |m|: |m| of the lowest value does not fit.
  if (r < 0) r = m < 0 ? r - m : r + m;
  return r;
}

// Rounding: half away from zero (std::round) and half to even.
template <std::floating_point F>
constexpr F round_half_away(F v) { return std::round(v); }
template <std::floating_point F>
F round_half_even(F v) { return std::nearbyint(v); }  // default rounding mode is to-nearest-even

// smoothstep with edges e0 < e1: 0 below, 1 above, 3t^2 - 2t^3 between.
template <std::floating_point F>
constexpr F smoothstep(F e0, F e1, F x) {
  F t = clamp_num((x - e0) / (e1 - e0), F(0), F(1));
  return t * t * (F(3) - F(2) * t);
}

// The bit pattern as a signed key whose integer order is the IEEE total order.
inline std::int32_t total_key(float v) {
  const auto bits = std::bit_cast<std::int32_t>(v);
  return bits ^ static_cast<std::int32_t>(static_cast<std::uint32_t>(bits >> 31) >> 1);
}
inline std::int64_t total_key(double v) {
  const auto bits = std::bit_cast<std::int64_t>(v);
  return bits ^ static_cast<std::int64_t>(static_cast<std::uint64_t>(bits >> 63) >> 1);
}

// IEEE 754 total order: -NaN < -inf < ... < -0 < +0 < ... < +inf < +NaN.
inline bool total_less(float a, float b) { return total_key(a) < total_key(b); }
inline bool total_less(double a, double b) { return total_key(a) < total_key(b); }

// Stable sort of floats (or of records by a float key) under the total order.
void total_order_sort(std::span<float> values);
void total_order_sort(std::span<double> values);
template <class T, class Key>
void stable_sort_by_total(std::span<T> items, Key key) {
  std::stable_sort(items.begin(), items.end(),
                   [&](const T& a, const T& b) { return total_less(key(a), key(b)); });
}

}  // namespace kelvane
