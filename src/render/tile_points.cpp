#include "render/tile_points.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>
#include <cstddef>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include "base/steady_math.h"
#include "species/body_measures.h"
#include "species/chain.h"
#include "species/solid_body.h"

namespace kelvane {
namespace {

// The shader's constants, as its text has them.
constexpr float miss = -1e9f;
constexpr float ripple_k = 0.37f;
constexpr float shades = 14.0f;
constexpr float fill_edge = 1.5f;
constexpr int art_side = 48;  // art pixels a layer's side
constexpr int art_up = static_cast<int>(texels_per_pixel);
constexpr std::uint32_t side_texels = body_rows;
constexpr int panel = 48;  // a long body's second layer starts at this column
constexpr float front_pieces = 4.0f;
constexpr float decal_depth = 1.0f;

struct Stretch {
  float lo;
  float hi;
  bool empty() const { return lo > hi; }
};

struct Hit {
  float depth = miss;
  std::uint8_t role = role_clear;
  float row = 0.0f;
};

float least(float a, float b) { return b < a ? b : a; }

// The float next below a finite x, without the library call: a depth is never infinite or NaN.
float just_below(float x) {
  if (x == 0.0f) return -std::numeric_limits<float>::denorm_min();
  const auto bits = std::bit_cast<std::uint32_t>(x);
  return std::bit_cast<float>(x > 0.0f ? bits - 1u : bits + 1u);
}
float most(float a, float b) { return a < b ? b : a; }

float thick_of(std::uint32_t g) {
  if (g <= thick_fine_last) return static_cast<float>(g) / 32.0f;
  return fine_thickness_max + static_cast<float>(g - thick_fine_last) * thick_coarse_step;
}

bool is_fin(std::uint32_t g) { return g == fin_byte || g >= paired_byte; }

// `inv` is 1 / dw, worked out once a slab (a product by it stands in for the shader's quotient).
[[gnu::always_inline]] inline Stretch across(float w, float dw, float inv, float t, Stretch range) {
  if (std::fabs(dw) > 1e-4f) {
    const float a = (-t - w) * inv;
    const float b = (t - w) * inv;
    return {most(range.lo, least(a, b)), least(range.hi, most(a, b))};
  }
  if (std::fabs(w) > t) return {1.0f, 0.0f};
  return range;
}

// One slab of a fish, turned once for every point its quad covers.
struct Slab {
  const ArtColumn* columns = nullptr;  // this slab's layer's
  const std::uint8_t* fins = nullptr;   // and which of its columns have fins (see TileArt)
  const std::uint16_t* texels = nullptr;
  int i = 0;  // art column
  int layer = 0;
  int start = 0;
  float p[3]{};
  float ex[3]{}, ey[3]{}, ew[3]{};
  float d[3]{};
  float inv[3]{};         // 1 / d, each
  float half_length = 0;  // half the slab's length along the ray
  float tmax = 0.0f;
  float pieces = 0.0f;
  float inv_pieces = 0.0f;

  // The values the march uses for every point, once the axes and the thickest are set.
  void turned() {
    d[0] = ex[2], d[1] = ey[2], d[2] = ew[2];
    for (int c = 0; c < 3; ++c) inv[c] = 1.0f / d[c];
    half_length = 0.5f / std::fabs(d[0]);
    inv_pieces = 1.0f / pieces;
  }
  Vec4f ripple{};

  struct Texel {
    std::uint32_t role;
    std::uint32_t g;
  };
  // `y` is not below 0, so the conversion's truncation is its floor (and a NaN converts as its floor
  // would): the library's floor costs a march step a score of instructions.
  Texel texel(int column, float y) const {
    const ArtColumn& c = columns[column];
    const std::uint32_t row = static_cast<std::uint32_t>(static_cast<int>(y * float(art_up))) - c.first;
    if (row >= c.count) return {role_clear, 0};
    const std::uint32_t word = texels[c.at + row];
    return {word & 255u, word >> 8};
  }

  // Only a hit nearer than `beat` (the point's nearest so far) counts: a stretch that ends no nearer
  // cannot give one.
  Hit test(float qx, float qy, float beat) const {
    const float v[3] = {qx - p[0], qy - p[1], -p[2]};
    const float o[3] = {ex[0] * v[0] + ex[1] * v[1] + ex[2] * v[2], ey[0] * v[0] + ey[1] * v[1] + ey[2] * v[2],
                        ew[0] * v[0] + ew[1] * v[1] + ew[2] * v[2]};
    Stretch stretch;
    if (std::fabs(d[0]) > 1e-4f) {
      const float mid = -o[0] * inv[0];
      stretch = {mid - half_length, mid + half_length};
    } else {
      if (std::fabs(o[0]) > 0.5f) return {};
      stretch = {-1e9f, 1e9f};
    }
    const Stretch wide = across(o[2], d[2], inv[2], tmax, stretch);
    if (wide.empty() || wide.hi <= beat) return {};
    float len = (wide.hi - wide.lo) * inv_pieces;
    int count = static_cast<int>(pieces);
    if (len > 1e5f) {
      count = 1;
      len = wide.hi - wide.lo;
    }
    constexpr float half_side = float(art_side) / 2.0f;
    // Every piece is marched: working out which of a few pieces can hit costs more here than
    // marching them (the shader bounds them, where every lane waits for the longest march).
    for (int j = 0; j < count; ++j) {
      const float zhi = wide.hi - float(j) * len;
      // A hit in this piece or a later one lies no nearer than zhi.
      if (zhi <= beat) break;
      const float zlo = zhi - len;
      const float z = (zlo + zhi) / 2.0f;
      const float y = o[1] + z * d[1] + half_side;
      if (y < 0.0f || y >= float(art_side)) continue;
      const float u = std::clamp(0.5f + o[0] + z * d[0], 0.0f, 0.999f);
      // Not below 0 (i is never left of start, u is held to 0 and more): truncation is the floor.
      const int column = static_cast<int>((float(i - start) + u) * float(art_up));
      Texel t = texel(column, y);
      if (t.role == role_clear) continue;
      const float f = float(i) + u;
      if (ripple[1] > 0.0f && is_fin(t.g) && f > ripple[2] && f < ripple[3]) {
        // Fins fold toward the middle line by a wave running tailward.
        const float s = 1.0f - ripple[1] * (0.5f + 0.5f * steady_sin(ripple[0] + ripple_k * f));
        const float folded = half_side + (y - half_side) / s;
        if (!(folded >= 0.0f && folded < float(art_side))) continue;
        t = texel(column, folded);
        if (t.role == role_clear || !is_fin(t.g)) continue;
      }
      const Stretch range{zlo, zhi};
      Stretch surface;
      if (t.g >= paired_byte) {
        const float off = float(t.g - paired_byte) / 32.0f;
        const Stretch one = across(o[2] - off, d[2], inv[2], fin_half_thickness, range);
        const Stretch two = across(o[2] + off, d[2], inv[2], fin_half_thickness, range);
        surface = (one.empty() || (!two.empty() && two.hi > one.hi)) ? two : one;
      } else {
        surface = across(o[2], d[2], inv[2], thick_of(t.g), range);
      }
      if (surface.empty()) continue;
      return {least(surface.hi, 1e8f), static_cast<std::uint8_t>(t.role), y};
    }
    return {};
  }
};

// The whole x from the fish's middle whose point centres on a row lie inside a slab's quad: inside
// is |(P - m) . a| <= a . a for both half sides a, so on a row each bounds x to a stretch that moves
// along the row linearly from row to row, or (a half side square to the rows) bounds the rows.
struct Span {
  int lo;
  int hi;
};
struct QuadRows {
  double mx = 0.0, my = 0.0;
  double reach_y = std::numeric_limits<double>::infinity();  // rows farther from the middle miss
  // A half side square to the rows bounds no x: it stays a flat side of infinite half width, which
  // leaves a row's stretch as it was, so every row takes both sides with no branch.
  double slope[2]{}, half[2]{std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity()};

  explicit QuadRows(const SlabQuad& q) : mx(q.middle[0]), my(q.middle[1]) {
    int sides = 0;
    for (const Vec2f& a : {q.along, q.across}) {
      const double ax = a[0], ay = a[1], r = ax * ax + ay * ay;
      if (std::fabs(ax) < 1e-9) {
        reach_y = std::min(reach_y, std::fabs(ay) > 1e-12 ? r / std::fabs(ay) : -1.0);
        continue;
      }
      slope[sides] = -ay / ax;
      half[sides++] = std::fabs(r / ax);
    }
  }

  // Row centre `cy` in atlas texels; point x's centre lies at tile_x + x + 0.5.
  Span at(double cy, double tile_x) const {
    const double dy = cy - my;
    if (!(std::fabs(dy) <= reach_y)) return {1, 0};
    double lo = -std::numeric_limits<double>::infinity(), hi = std::numeric_limits<double>::infinity();
    for (int i = 0; i < 2; ++i) {
      const double x = mx + slope[i] * dy;
      lo = std::max(lo, x - half[i]);
      hi = std::min(hi, x + half[i]);
    }
    if (!(lo <= hi)) return {1, 0};
    // Ceiling and floor by truncation, held well inside an int first.
    const double first = std::clamp(lo - tile_x - 0.5, -1e9, 1e9), last = std::clamp(hi - tile_x - 0.5, -1e9, 1e9);
    int from = static_cast<int>(first), to = static_cast<int>(last);
    from += double(from) < first ? 1 : 0;
    to -= double(to) > last ? 1 : 0;
    return {from, to};
  }
};

// A slab's points, row by row, and what the march found: `won` lists the points whose hit beats
// their nearest so far (`beat`, set by the march), and depth, row and role are set at those. The
// arrays have room for every point of a fish's body and a whole eight past them, so the last eight
// may be read whole (lanes past `count` are left out).
struct Points {
  std::vector<float> qx, qy, beat;
  std::vector<std::uint32_t> at;
  std::vector<float> depth, row;
  std::vector<std::uint32_t> role;
  std::vector<std::uint32_t> won;
  std::size_t count = 0;
  std::size_t wins = 0;
  // The eight-lane march's own: the points that can hit, packed together, and what it worked out
  // for them.
  std::vector<float> o0, o1, o2, hi, len, beats, whole;
  std::vector<std::uint32_t> which;

  std::size_t size() const { return count; }
  void room(std::size_t points) {
    const std::size_t n = (points + 15) / 8 * 8;
    if (n <= qx.size()) return;
    for (auto* v : {&qx, &qy, &beat, &depth, &row, &o0, &o1, &o2, &hi, &len, &beats, &whole}) v->resize(n);
    for (auto* v : {&at, &role, &won, &which}) v->resize(n);
  }
  // `n` points of a row from x0 on, `step` apart, at `row_y`; the point at x is `row_at + x` in the tile.
  void add_row(int x0, int n, int step, float row_y, float per_point, std::uint32_t row_at) {
#if defined(__SSE2__)
    // Four at a time, the last four past the row's end overwritten by the next row's: a row's
    // length is a coin toss, and a branch a point on it is costly.
    const __m128i lane = _mm_setr_epi32(0, step, 2 * step, 3 * step);
    for (int done = 0; done < n; done += 4) {
      const __m128i x = _mm_add_epi32(_mm_set1_epi32(x0 + done * step), lane);
      _mm_storeu_ps(qx.data() + count + done,
                    _mm_mul_ps(_mm_add_ps(_mm_cvtepi32_ps(x), _mm_set1_ps(0.5f)), _mm_set1_ps(per_point)));
      _mm_storeu_ps(qy.data() + count + done, _mm_set1_ps(row_y));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(at.data() + count + done),
                       _mm_add_epi32(x, _mm_set1_epi32(static_cast<int>(row_at))));
    }
    count += static_cast<std::size_t>(n);
#else
    for (int x = x0; n > 0; --n, x += step) {
      qx[count] = (float(x) + 0.5f) * per_point;
      qy[count] = row_y;
      at[count] = row_at + static_cast<std::uint32_t>(x);
      ++count;
    }
#endif
  }
};

// The nearest hit so far of each point of a fish's tile, and which slab of the chain made it.
struct Nearest {
  const float* depth;
  const std::uint16_t* winner;  // with one more past the last, for a four-byte gather
  std::uint32_t k;              // the slab marched now
};

void march_one_by_one(const Slab& slab, const Nearest& nearest, Points& points) {
  for (std::size_t n = 0; n < points.size(); ++n) {
    const std::uint32_t at = points.at[n];
    // An earlier slab in the chain takes a tie.
    const bool earlier = nearest.k < nearest.winner[at];
    points.beat[n] = earlier ? just_below(nearest.depth[at]) : nearest.depth[at];
    const Hit hit = slab.test(points.qx[n], points.qy[n], points.beat[n]);
    points.depth[n] = hit.depth;
    points.role[n] = hit.role;
    points.row[n] = hit.row;
    if (hit.role != role_clear && hit.depth > points.beat[n]) points.won[points.wins++] = static_cast<std::uint32_t>(n);
  }
}

#if defined(__x86_64__)
// Eight points of a slab marched at once, in AVX2's lanes: Slab::test for each lane, every float
// operation the same one in the same order (no fused multiply-adds: the target leaves FMA out and
// the build turns contraction off), so the hits are the same to the bit. A lane stops at its hit or
// when the rest of its ray can no longer beat its point's nearest; the eight go on while any lane
// does. A leg here is one of the stretches Slab::test splits a ray into. The texel reads are gathers
// (a gather waits long here, so no read waits on another leg's), and the fins' ripple takes the
// steady sine in lanes too.
namespace eight {

using F = __m256;
using I = __m256i;
#define KELVANE_LANES [[gnu::target("avx2"), gnu::always_inline]] inline

KELVANE_LANES F all(float v) { return _mm256_set1_ps(v); }
KELVANE_LANES I all(int v) { return _mm256_set1_epi32(v); }
KELVANE_LANES F lt(F a, F b) { return _mm256_cmp_ps(a, b, _CMP_LT_OQ); }
KELVANE_LANES F le(F a, F b) { return _mm256_cmp_ps(a, b, _CMP_LE_OQ); }
KELVANE_LANES F gt(F a, F b) { return _mm256_cmp_ps(a, b, _CMP_GT_OQ); }
KELVANE_LANES F ge(F a, F b) { return _mm256_cmp_ps(a, b, _CMP_GE_OQ); }
KELVANE_LANES F both(F a, F b) { return _mm256_and_ps(a, b); }
KELVANE_LANES F but_not(F a, F b) { return _mm256_andnot_ps(b, a); }  // a and not b
KELVANE_LANES F either(F a, F b) { return _mm256_or_ps(a, b); }
KELVANE_LANES F mask(I m) { return _mm256_castsi256_ps(m); }
KELVANE_LANES I bits(F m) { return _mm256_castps_si256(m); }
KELVANE_LANES int any(F m) { return _mm256_movemask_ps(m); }
KELVANE_LANES F pick(F m, F a, F b) { return _mm256_blendv_ps(b, a, m); }  // a where m holds
KELVANE_LANES I pick(F m, I a, I b) { return _mm256_blendv_epi8(b, a, bits(m)); }
KELVANE_LANES F negated(F a) { return _mm256_xor_ps(a, all(-0.0f)); }
KELVANE_LANES F magnitude(F a) { return _mm256_andnot_ps(all(-0.0f), a); }
// As least and most: minps and maxps give their second operand unless the first is beyond it.
KELVANE_LANES F least(F a, F b) { return _mm256_min_ps(b, a); }
KELVANE_LANES F most(F a, F b) { return _mm256_max_ps(b, a); }
KELVANE_LANES F eq(I a, int b) { return mask(_mm256_cmpeq_epi32(a, all(b))); }
KELVANE_LANES F above(I a, int b) { return mask(_mm256_cmpgt_epi32(a, all(b))); }

using D = __m256d;
KELVANE_LANES D all(double v) { return _mm256_set1_pd(v); }
KELVANE_LANES D copysign(D a, D b) {
  return _mm256_or_pd(_mm256_andnot_pd(all(-0.0), a), _mm256_and_pd(all(-0.0), b));
}

// c + z * rest: one step of a kernel's nesting.
KELVANE_LANES D term(D z, double c, D rest) { return _mm256_add_pd(all(c), _mm256_mul_pd(z, rest)); }

// steady_sin of four finite floats, not zero and within its widest reduction, in doubles: its
// reduction, kernels and pick, operation for operation.
KELVANE_LANES __m128 sine(D x) {
  using namespace steady_detail;
  const D t = _mm256_mul_pd(x, all(two_over_pi));
  const D k = copysign(_mm256_sub_pd(_mm256_add_pd(t, all(0x1.8p52)), all(0x1.8p52)), t);
  const I quadrant = _mm256_cvtepi32_epi64(_mm256_cvttpd_epi32(k));
  const D r = _mm256_sub_pd(_mm256_sub_pd(x, _mm256_mul_pd(k, all(half_pi_hi))), _mm256_mul_pd(k, all(half_pi_lo)));
  const D z = _mm256_mul_pd(r, r);
  const D sin_r = _mm256_add_pd(
      r, _mm256_mul_pd(_mm256_mul_pd(r, z),
                       term(z, -1.0 / 6.0, term(z, 1.0 / 120.0, term(z, -1.0 / 5040.0, all(1.0 / 362880.0))))));
  const D cos_r = term(
      z, 1.0,
      term(z, -0.5, term(z, 1.0 / 24.0, term(z, -1.0 / 720.0, term(z, 1.0 / 40320.0, all(-1.0 / 3628800.0))))));
  const I one = _mm256_set1_epi64x(1);
  const D odd = _mm256_castsi256_pd(_mm256_cmpeq_epi64(_mm256_and_si256(quadrant, one), one));
  const D lower = _mm256_castsi256_pd(_mm256_slli_epi64(_mm256_and_si256(quadrant, _mm256_set1_epi64x(2)), 62));
  return _mm256_cvtpd_ps(_mm256_xor_pd(_mm256_blendv_pd(sin_r, cos_r, odd), lower));
}

// steady_sin of eight floats: a lane at zero or past the reduction's reach takes the function itself.
KELVANE_LANES F sine(F x) {
  const F wave = _mm256_set_m128(sine(_mm256_cvtps_pd(_mm256_extractf128_ps(x, 1))),
                                 sine(_mm256_cvtps_pd(_mm256_castps256_ps128(x))));
  const int odd = any(either(_mm256_cmp_ps(x, all(0.0f), _CMP_EQ_OQ),
                             _mm256_cmp_ps(magnitude(x), all(float(steady_detail::widest_reduced)), _CMP_NLE_UQ)));
  if (odd == 0) [[likely]]
    return wave;
  alignas(32) float xs[8], ws[8];
  _mm256_store_ps(xs, x);
  _mm256_store_ps(ws, wave);
  for (int b = 0; b < 8; ++b)
    if ((odd >> b & 1) != 0) ws[b] = steady_sin(xs[b]);
  return _mm256_load_ps(ws);
}

// For each mask of eight lanes, the numbers of its lanes that are set, in order, three bits each.
constexpr std::array<std::uint32_t, 256> packed_lanes = [] {
  std::array<std::uint32_t, 256> packed{};
  for (unsigned m = 0; m < 256; ++m) {
    unsigned at = 0;
    for (unsigned b = 0; b < 8; ++b)
      if ((m >> b & 1u) != 0) packed[m] |= b << (3 * at++);
  }
  return packed;
}();

// The lanes `to` names, stored from `at` on.
KELVANE_LANES void packed(float* at, F x, I to) { _mm256_storeu_ps(at, _mm256_permutevar8x32_ps(x, to)); }

struct Stretch8 {
  F lo, hi;
};
KELVANE_LANES F empty(const Stretch8& s) { return gt(s.lo, s.hi); }

// `across` for eight w and t; `tilted` is |dw| > 1e-4, the same for the whole slab.
KELVANE_LANES Stretch8 across(bool tilted, F w, F inv, F t, const Stretch8& range) {
  if (tilted) {
    const F a = _mm256_mul_ps(_mm256_sub_ps(negated(t), w), inv);
    const F b = _mm256_mul_ps(_mm256_sub_ps(t, w), inv);
    return {most(range.lo, least(a, b)), least(range.hi, most(a, b))};
  }
  const F out = gt(magnitude(w), t);
  return {pick(out, all(1.0f), range.lo), pick(out, all(0.0f), range.hi)};
}

// e . v, its three products added left to right.
KELVANE_LANES F dot(const float* e, F v0, F v1, F v2) {
  return _mm256_add_ps(_mm256_add_ps(_mm256_mul_ps(all(e[0]), v0), _mm256_mul_ps(all(e[1]), v1)),
                       _mm256_mul_ps(all(e[2]), v2));
}

KELVANE_LANES F fin(I g) { return either(eq(g, fin_byte), above(g, paired_byte - 1)); }

// The texel words (role and thickness byte) at height y of the columns read into at and first_count,
// in the lanes of `in`; a clear word elsewhere and past the column's rows.
KELVANE_LANES I texel(const Slab& s, F in, I at, I first_count, F y) {
  const I row = _mm256_sub_epi32(_mm256_cvttps_epi32(_mm256_mul_ps(y, all(float(art_up)))),
                                 _mm256_and_si256(first_count, all(0xffff)));
  // The row as unsigned below the count: a count is below 2^16, so it is 0 or more and below it.
  const F inside = both(in, both(above(row, -1), mask(_mm256_cmpgt_epi32(_mm256_srli_epi32(first_count, 16), row))));
  const I word = _mm256_mask_i32gather_epi32(all(int(role_clear)), reinterpret_cast<const int*>(s.texels),
                                             _mm256_add_epi32(at, row), bits(inside), 2);
  return _mm256_and_si256(word, all(0xffff));
}

// What every leg of a slab's eight lanes reads.
struct Ray8 {
  const Slab* s;
  bool tilted_w, rippling, paired;
  int base;
  I at_of, first_count_of;
  F o0, o1, o2, u_from, hi, len, beat;
  I count;
};

// A leg of every lane read as far as its texel: where it lies, and the texel word there.
struct Look8 {
  F open;  // lanes whose leg can still beat their point (none after a leg that cannot can)
  F zlo, zhi, y, u;
  I at, first_count, word;
  F solid;
};

struct Leg8 {
  F hit;  // lanes whose leg hits, and can beat their point
  F depth, row;
  I role;
};

// Leg j of every lane as far as Slab::test's texel read. No read waits on another leg's.
KELVANE_LANES Look8 look(const Ray8& r, int j) {
  constexpr float half_side = float(art_side) / 2.0f;
  const Slab& s = *r.s;
  Look8 l;
  l.zhi = _mm256_sub_ps(r.hi, _mm256_mul_ps(all(float(j)), r.len));
  l.open = but_not(mask(_mm256_cmpgt_epi32(r.count, all(j))), le(l.zhi, r.beat));
  l.zlo = _mm256_sub_ps(l.zhi, r.len);
  const F z = _mm256_mul_ps(_mm256_add_ps(l.zlo, l.zhi), all(0.5f));
  l.y = _mm256_add_ps(_mm256_add_ps(r.o1, _mm256_mul_ps(z, all(s.d[1]))), all(half_side));
  // A NaN y reads nothing here, where Slab::test reads past the column's rows: clear either way.
  const F within = both(ge(l.y, all(0.0f)), lt(l.y, all(float(art_side))));
  // std::clamp's own picks, for the same bits at a zero's sign.
  const F u = _mm256_add_ps(r.u_from, _mm256_mul_ps(z, all(s.d[0])));
  l.u = pick(lt(u, all(0.0f)), all(0.0f), pick(lt(all(0.999f), u), all(0.999f), u));
  // The slab's own eight texel columns; only a NaN could fall outside them, and reads none.
  const I column = _mm256_sub_epi32(
      _mm256_cvttps_epi32(_mm256_mul_ps(_mm256_add_ps(all(float(s.i - s.start)), l.u), all(float(art_up)))),
      all(r.base));
  // The reads wait on no lane's earlier legs, only on where the lanes are.
  const F in = both(within, mask(_mm256_cmpeq_epi32(_mm256_and_si256(column, all(~7)), all(0))));
  l.at = _mm256_permutevar8x32_epi32(r.at_of, column);
  l.first_count = _mm256_permutevar8x32_epi32(r.first_count_of, column);
  l.word = texel(s, in, l.at, l.first_count, l.y);
  l.solid = but_not(l.open, mask(_mm256_cmpeq_epi32(_mm256_and_si256(l.word, all(255)), all(int(role_clear)))));
  return l;
}

// The rest of the leg's turn of Slab::test's loop: the fins' ripple, then the surface.
KELVANE_LANES Leg8 leg(const Ray8& r, Look8 l) {
  constexpr float half_side = float(art_side) / 2.0f;
  const Slab& s = *r.s;
  if (r.rippling) {
    const F f = _mm256_add_ps(all(float(s.i)), l.u);
    const F along = both(gt(f, all(s.ripple[2])), lt(f, all(s.ripple[3])));
    const F rip = both(both(l.solid, fin(_mm256_srli_epi32(l.word, 8))), along);
    if (any(rip)) {
      const F wave = sine(_mm256_add_ps(all(s.ripple[0]), _mm256_mul_ps(all(ripple_k), f)));
      const F swing = _mm256_add_ps(all(0.5f), _mm256_mul_ps(all(0.5f), wave));
      const F fold = _mm256_sub_ps(all(1.0f), _mm256_mul_ps(all(s.ripple[1]), swing));
      const F folded = _mm256_add_ps(all(half_side), _mm256_div_ps(_mm256_sub_ps(l.y, all(half_side)), fold));
      const F fold_in = both(rip, both(ge(folded, all(0.0f)), lt(folded, all(float(art_side)))));
      const I refold = texel(s, fold_in, l.at, l.first_count, folded);
      const F kept = but_not(both(fold_in, fin(_mm256_srli_epi32(refold, 8))),
                             mask(_mm256_cmpeq_epi32(_mm256_and_si256(refold, all(255)), all(int(role_clear)))));
      l.solid = either(but_not(l.solid, rip), kept);
      l.word = pick(rip, refold, l.word);
    }
  }
  const I g = _mm256_srli_epi32(l.word, 8);
  const Stretch8 range{l.zlo, l.zhi};
  const F inv_w = all(s.inv[2]);
  const F fine = mask(_mm256_cmpgt_epi32(all(int(thick_fine_last) + 1), g));
  const F thick = pick(fine, _mm256_mul_ps(_mm256_cvtepi32_ps(g), all(1.0f / 32.0f)),
                       _mm256_add_ps(all(fine_thickness_max),
                                     _mm256_mul_ps(_mm256_cvtepi32_ps(_mm256_sub_epi32(g, all(int(thick_fine_last)))),
                                                   all(thick_coarse_step))));
  Stretch8 surface = across(r.tilted_w, r.o2, inv_w, thick, range);
  // Paired fins are few, and in few of a body's columns.
  const F paired = both(l.solid, above(g, paired_byte - 1));
  if (r.paired && any(paired)) {
    const F off = _mm256_mul_ps(_mm256_cvtepi32_ps(_mm256_sub_epi32(g, all(int(paired_byte)))), all(1.0f / 32.0f));
    const Stretch8 one = across(r.tilted_w, _mm256_sub_ps(r.o2, off), inv_w, all(fin_half_thickness), range);
    const Stretch8 two = across(r.tilted_w, _mm256_add_ps(r.o2, off), inv_w, all(fin_half_thickness), range);
    const F take_two = either(empty(one), but_not(gt(two.hi, one.hi), empty(two)));
    surface = {pick(paired, pick(take_two, two.lo, one.lo), surface.lo),
               pick(paired, pick(take_two, two.hi, one.hi), surface.hi)};
  }
  return {but_not(l.solid, empty(surface)), least(surface.hi, all(1e8f)), l.y, _mm256_and_si256(l.word, all(255))};
}

[[gnu::target("avx2")]] void march(const Slab& s, const Nearest& nearest, Points& points) {
  static_assert(sizeof(ArtColumn) == 8 && offsetof(ArtColumn, first) == 4 && offsetof(ArtColumn, count) == 6);
  const bool tilted_x = std::fabs(s.d[0]) > 1e-4f;
  const int legs = static_cast<int>(s.pieces);
  const int most_legs = std::max(legs, 1);
  Ray8 r;
  r.s = &s;
  r.tilted_w = std::fabs(s.d[2]) > 1e-4f;
  // A slab whose eight texel columns have no fin (most of a body) never folds one, nor one with
  // no paired fin meets one.
  std::uint8_t fins = 0;
  for (int c = 0; c < art_up; ++c) fins |= s.fins[(s.i - s.start) * art_up + c];
  r.rippling = s.ripple[1] > 0.0f && (fins & fin_texels) != 0;
  r.paired = (fins & paired_texels) != 0;
  // A leg's column is one of the eight of the slab's art column: read once, they are picked
  // by a permute rather than gathered.
  r.base = (s.i - s.start) * art_up;
  alignas(32) int ats[8], first_counts[8];
  for (int c = 0; c < 8; ++c) {
    const ArtColumn& column = s.columns[r.base + c];
    ats[c] = static_cast<int>(column.at);
    first_counts[c] = column.first | column.count << 16;
  }
  r.at_of = _mm256_load_si256(reinterpret_cast<const __m256i*>(ats));
  r.first_count_of = _mm256_load_si256(reinterpret_cast<const __m256i*>(first_counts));
  const I lane = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
  // First the points that can hit at all (about three in five), packed together, so that the
  // march's eights are full.
  std::size_t live_count = 0;
  for (std::size_t n = 0; n < points.size(); n += 8) {
    F live = mask(_mm256_cmpgt_epi32(all(static_cast<int>(points.size() - n)), lane));
    // The point's nearest so far, or the float just below it when this slab comes earlier in the
    // chain than the one that made it (just_below, lane by lane).
    // Lanes past the last point hold another slab's or fish's places: they read nothing.
    const I at = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(points.at.data() + n));
    const F depth = _mm256_mask_i32gather_ps(all(miss), nearest.depth, at, live, 4);
    const I winner = _mm256_and_si256(
        _mm256_mask_i32gather_epi32(all(0), reinterpret_cast<const int*>(nearest.winner), at, bits(live), 2),
        all(0xffff));
    const F earlier = above(winner, static_cast<int>(nearest.k));
    const I moved = _mm256_add_epi32(bits(depth), pick(gt(depth, all(0.0f)), all(-1), all(1)));
    const F below = pick(_mm256_cmp_ps(depth, all(0.0f), _CMP_EQ_OQ), all(-std::numeric_limits<float>::denorm_min()),
                         mask(moved));
    const F beat = pick(earlier, below, depth);
    const F v0 = _mm256_sub_ps(_mm256_loadu_ps(points.qx.data() + n), all(s.p[0]));
    const F v1 = _mm256_sub_ps(_mm256_loadu_ps(points.qy.data() + n), all(s.p[1]));
    const F v2 = all(-s.p[2]);
    const F o0 = dot(s.ex, v0, v1, v2), o1 = dot(s.ey, v0, v1, v2), o2 = dot(s.ew, v0, v1, v2);
    Stretch8 stretch;
    if (tilted_x) {
      const F mid = _mm256_mul_ps(negated(o0), all(s.inv[0]));
      stretch = {_mm256_sub_ps(mid, all(s.half_length)), _mm256_add_ps(mid, all(s.half_length))};
    } else {
      live = but_not(live, gt(magnitude(o0), all(0.5f)));
      stretch = {all(-1e9f), all(1e9f)};
    }
    const Stretch8 wide = across(r.tilted_w, o2, all(s.inv[2]), all(s.tmax), stretch);
    live = but_not(live, either(empty(wide), le(wide.hi, beat)));
    const int lives = any(live);
    if (lives == 0) continue;
    const F spread = _mm256_sub_ps(wide.hi, wide.lo);
    const F len = _mm256_mul_ps(spread, all(s.inv_pieces));
    const F whole = gt(len, all(1e5f));
    // The live lanes' numbers, three bits each, moved to the front.
    const I to = _mm256_and_si256(
        _mm256_srlv_epi32(all(static_cast<int>(packed_lanes[lives])), _mm256_mullo_epi32(lane, all(3))), all(7));
    packed(points.o0.data() + live_count, o0, to);
    packed(points.o1.data() + live_count, o1, to);
    packed(points.o2.data() + live_count, o2, to);
    packed(points.hi.data() + live_count, wide.hi, to);
    packed(points.len.data() + live_count, pick(whole, spread, len), to);
    packed(points.beats.data() + live_count, beat, to);
    packed(points.whole.data() + live_count, whole, to);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(points.which.data() + live_count),
                        _mm256_permutevar8x32_epi32(_mm256_add_epi32(lane, all(static_cast<int>(n))), to));
    live_count += static_cast<std::size_t>(__builtin_popcount(static_cast<unsigned>(lives)));
  }
  for (std::size_t n = 0; n < live_count; n += 8) {
    const F live = mask(_mm256_cmpgt_epi32(all(static_cast<int>(live_count - n)), lane));
    r.o0 = _mm256_loadu_ps(points.o0.data() + n);
    r.o1 = _mm256_loadu_ps(points.o1.data() + n);
    r.o2 = _mm256_loadu_ps(points.o2.data() + n);
    r.hi = _mm256_loadu_ps(points.hi.data() + n);
    r.len = _mm256_loadu_ps(points.len.data() + n);
    r.beat = _mm256_loadu_ps(points.beats.data() + n);
    r.count = pick(_mm256_loadu_ps(points.whole.data() + n), all(1), all(legs));
    r.u_from = _mm256_add_ps(all(0.5f), r.o0);
    F hit_depth = all(miss), hit_row = all(0.0f);
    I hit_role = all(int(role_clear));
    // Four legs a turn (a body's rays are split in fours), all read before any is looked at, so
    // that no read waits on another; the first hit wins. A leg that cannot beat its point leaves
    // none after it that can.
    F active = live, hits = _mm256_setzero_ps();
    for (int j = 0; j < most_legs; j += 4) {
      const Look8 looks[4] = {look(r, j), look(r, j + 1), look(r, j + 2), look(r, j + 3)};
      for (const Look8& l : looks) {
        const Leg8 p = leg(r, l);
        const F hit = both(active, p.hit);
        hit_depth = pick(hit, p.depth, hit_depth);
        hit_row = pick(hit, p.row, hit_row);
        hit_role = pick(hit, p.role, hit_role);
        hits = either(hits, hit);
        active = but_not(active, hit);
      }
      if (!any(both(active, looks[3].open))) break;
    }
    int wins = any(both(hits, gt(hit_depth, r.beat)));
    if (wins == 0) continue;
    alignas(32) float depths[8], rows[8];
    alignas(32) std::uint32_t roles[8];
    _mm256_store_ps(depths, hit_depth);
    _mm256_store_ps(rows, hit_row);
    _mm256_store_si256(reinterpret_cast<__m256i*>(roles), hit_role);
    for (; wins != 0; wins &= wins - 1) {
      const int b = std::countr_zero(static_cast<unsigned>(wins));
      const std::uint32_t at = points.which[n + std::size_t(b)];
      points.depth[at] = depths[b];
      points.row[at] = rows[b];
      points.role[at] = roles[b];
      points.won[points.wins++] = at;
    }
  }
}

// QuadRows::at for `rows` rows `step` apart from row `first` (in atlas rows), four at a time in
// doubles: the same operations, each a lane's.
KELVANE_LANES D pick(D m, D a, D b) { return _mm256_blendv_pd(b, a, m); }  // a where m holds
// std::clamp(v, -1e9, 1e9), its own picks.
KELVANE_LANES D clamped(D v) {
  const D held = pick(_mm256_cmp_pd(all(1e9), v, _CMP_LT_OQ), all(1e9), v);
  return pick(_mm256_cmp_pd(v, all(-1e9), _CMP_LT_OQ), all(-1e9), held);
}

[[gnu::target("avx2")]] void spans(const QuadRows& q, int first, int step, int rows, double tile_x, int* from,
                                   int* to) {
  for (int n = 0; n < rows; n += 4) {
    const __m128i row = _mm_add_epi32(_mm_set1_epi32(first + n * step), _mm_setr_epi32(0, step, 2 * step, 3 * step));
    const D dy = _mm256_sub_pd(_mm256_add_pd(_mm256_cvtepi32_pd(row), all(0.5)), all(q.my));
    D ok = _mm256_cmp_pd(_mm256_andnot_pd(all(-0.0), dy), all(q.reach_y), _CMP_LE_OQ);
    D lo = all(-std::numeric_limits<double>::infinity()), hi = all(std::numeric_limits<double>::infinity());
    for (int i = 0; i < 2; ++i) {
      const D x = _mm256_add_pd(all(q.mx), _mm256_mul_pd(all(q.slope[i]), dy));
      // std::max and std::min: maxpd and minpd keep their second operand unless the first is beyond it.
      lo = _mm256_max_pd(_mm256_sub_pd(x, all(q.half[i])), lo);
      hi = _mm256_min_pd(_mm256_add_pd(x, all(q.half[i])), hi);
    }
    ok = _mm256_and_pd(ok, _mm256_cmp_pd(lo, hi, _CMP_LE_OQ));
    const D low = clamped(_mm256_sub_pd(_mm256_sub_pd(lo, all(tile_x)), all(0.5)));
    const D high = clamped(_mm256_sub_pd(_mm256_sub_pd(hi, all(tile_x)), all(0.5)));
    // Ceiling and floor by truncation, as whole doubles, then to ints.
    const D cut_low = _mm256_cvtepi32_pd(_mm256_cvttpd_epi32(low));
    const D cut_high = _mm256_cvtepi32_pd(_mm256_cvttpd_epi32(high));
    const D ceiling = _mm256_add_pd(cut_low, _mm256_and_pd(_mm256_cmp_pd(cut_low, low, _CMP_LT_OQ), all(1.0)));
    const D floor = _mm256_sub_pd(cut_high, _mm256_and_pd(_mm256_cmp_pd(cut_high, high, _CMP_GT_OQ), all(1.0)));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(from + n), _mm256_cvttpd_epi32(pick(ok, ceiling, all(1.0))));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to + n), _mm256_cvttpd_epi32(pick(ok, floor, all(0.0))));
  }
}

#undef KELVANE_LANES
}  // namespace eight
#endif

std::atomic<bool> lanes_allowed{true};

// The same hits from the one march or the other.
#if defined(__x86_64__)
// Asked once, on the first march (the processor's features are read then, not while statics start).
bool lanes_able() {
  static const bool able = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") != 0;
  }();
  return able;
}
#endif

// The spans of a quad's rows (see QuadRows::at), row `first` on, `step` apart, into from and to.
void spans(const QuadRows& q, int first, int step, int rows, double tile_x, int* from, int* to) {
#if defined(__x86_64__)
  if (lanes_able() && lanes_allowed.load(std::memory_order_relaxed)) {
    eight::spans(q, first, step, rows, tile_x, from, to);
    return;
  }
#endif
  for (int n = 0; n < rows; ++n) {
    const Span span = q.at(double(first + n * step) + 0.5, tile_x);
    from[n] = span.lo;
    to[n] = span.hi;
  }
}

void march(const Slab& slab, const Nearest& nearest, Points& points) {
#if defined(__x86_64__)
  if (lanes_able() && lanes_allowed.load(std::memory_order_relaxed)) {
    eight::march(slab, nearest, points);
    return;
  }
#endif
  march_one_by_one(slab, nearest, points);
}

}  // namespace

void tile_march_in_lanes(bool allowed) { lanes_allowed.store(allowed, std::memory_order_relaxed); }

std::size_t art_layers() {
  std::size_t long_bodies = 0;
  for (std::size_t s = 0; s < species_count; ++s) long_bodies += species_is_long(s) ? 1 : 0;
  return species_count + long_bodies;
}

void each_art_layer(const std::function<void(std::span<const std::uint8_t>, std::uint32_t, std::uint32_t)>& put) {
  const std::vector<FishShape>& shapes = fish_shapes();
  for (std::size_t s = 0; s < species_count; ++s) {
    const GpuBody& gpu_body = species_body_for_gpu(s);
    const std::uint32_t row_bytes = gpu_body.body.columns * 2;
    const std::vector<std::uint8_t> texels = full_texels(gpu_body.body);
    put(texels, row_bytes, static_cast<std::uint32_t>(s));
    // The second panel of a long body is the same rows from texel 384 on.
    if (gpu_body.long_body) put(std::span(texels).subspan(std::size_t{side_texels} * 2), row_bytes, shapes[s].layout.second);
  }
}

// The pieces of a ray that lie past a column's rows or its thickest surface cannot hit, so the
// march leaves them out.
std::vector<Vec4f> column_reaches() {
  const SlabExtent empty;
  std::vector<Vec4f> reaches(art_layers() * art_side, Vec4f{empty.top, empty.bottom, empty.thickest, 0.0f});
  const std::vector<FishShape>& shapes = fish_shapes();
  for (std::size_t s = 0; s < species_count; ++s) {
    const FishLayout& layout = shapes[s].layout;
    for (std::uint32_t k = 0; k < layout.slabs; ++k) {
      const std::uint32_t column = chain::column(k, layout.long_body);
      const bool second = column >= std::uint32_t{art_side};
      const std::size_t at = std::size_t{second ? layout.second : std::uint32_t(s)} * art_side + column % art_side;
      const SlabExtent& e = layout.extents[k];
      reaches[at] = {e.top, e.bottom, e.thickest, 0.0f};
    }
  }
  return reaches;
}

TileArt tile_art() {
  TileArt art;
  art.columns.assign(art_layers() * side_texels, ArtColumn{});
  art.fins.assign(art.columns.size(), 0);
  each_art_layer([&](std::span<const std::uint8_t> texels, std::uint32_t row_bytes, std::uint32_t layer) {
    for (std::uint32_t x = 0; x < side_texels; ++x) {
      const auto texel = [&](std::uint32_t y) {
        const std::size_t at = std::size_t{y} * row_bytes + std::size_t{x} * 2;
        return static_cast<std::uint16_t>(texels[at] | texels[at + 1] << 8);
      };
      std::uint32_t first = 0, last = side_texels;
      while (first < side_texels && (texel(first) & 255u) == role_clear) ++first;
      while (last > first && (texel(last - 1) & 255u) == role_clear) --last;
      ArtColumn& column = art.columns[std::size_t{layer} * side_texels + x];
      column = {static_cast<std::uint32_t>(art.texels.size()), static_cast<std::uint16_t>(first),
                static_cast<std::uint16_t>(last - first)};
      std::uint8_t& fins = art.fins[std::size_t{layer} * side_texels + x];
      for (std::uint32_t y = first; y < last; ++y) {
        const std::uint16_t word = texel(y);
        art.texels.push_back(word);
        if ((word & 255u) == role_clear) continue;
        fins |= is_fin(word >> 8u) ? fin_texels : 0;
        fins |= (word >> 8u) >= paired_byte ? paired_texels : 0;
      }
    }
  });
  // One texel past the last, so that a four-byte gather of the last texel stays inside.
  art.texels.push_back(0);
  art.texels.shrink_to_fit();
  art.kinds = species_art_for_gpu();
  return art;
}

void draw_tile_points(const FrameLists& lists, const TileArt& art, AtlasSize size, std::vector<std::uint8_t>& atlas,
                      std::span<const std::uint8_t> wanted) {
  atlas.assign(std::size_t{size.width} * size.height, role_clear);
  // Each call sets what it reads of these first; kept from call to call, a frame of one fish (the
  // first run's Zazirav) does not allocate and zero them again sixty times a second.
  thread_local std::vector<float> depth;
  thread_local std::vector<std::uint16_t> winner;  // the chain index of each point's nearest hit so far
  thread_local std::vector<std::uint32_t> order;
  thread_local std::vector<float> rows;
  thread_local std::vector<std::uint8_t> roles;
  thread_local Points points;
  thread_local std::vector<int> span_from, span_to;
  std::size_t quad_at = 0;
  const std::span<const SlabQuad> quads = lists.slab_quads;
  for (std::uint32_t i = 0; i < lists.count; ++i) {
    const std::size_t own_first = quad_at;
    while (quad_at < quads.size() && quads[quad_at].instance == i) ++quad_at;
    if (own_first == quad_at || (i < wanted.size() && wanted[i] == tile_none)) continue;
    // A coarse tile marches every other point of every other row, each standing for its 2 by 2.
    const int step = i < wanted.size() && wanted[i] == tile_coarse ? 2 : 1;
    const Instance& fish = lists.instances[i];
    const Laid& l = lists.laid[i];
    const int left = static_cast<int>(fish.body[0]), top = static_cast<int>(fish.body[1]);
    const int right = static_cast<int>(fish.body[2]), bottom = static_cast<int>(fish.body[3]);
    const int width = right - left, height = bottom - top;
    const auto tile_x = static_cast<int>(fish.tile[0]), tile_y = static_cast<int>(fish.tile[1]);
    depth.assign(std::size_t(width) * height, miss);
    rows.assign(depth.size(), 0.0f);
    roles.assign(depth.size(), role_clear);
    winner.assign(depth.size() + 1, 0xffff);
    // A slab's quad lies within the body's rows and columns: its points are some of the body's.
    points.room(depth.size());
    const Kind& kind = art.kinds[std::min<std::size_t>(fish.species, species_count - 1)];
    const std::uint32_t after = l.base + l.slabs + (l.slabs + 1) / 2;
    const Posed& wave = lists.posed[after + decal_slots];
    const float size_points = fish.size;
    const float per_point = 1.0f / size_points;  // art pixels a point
    // Nearest slabs first, so a farther one's rays mostly stop at once; a tie still goes to the
    // earlier in the chain, as the shader's chain order gives it.
    order.clear();
    for (std::size_t n = own_first; n < quad_at; ++n) order.push_back(static_cast<std::uint32_t>(n));
    std::sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
      const float za = lists.posed[l.base + (quads[a].slab & ~slab_decals)][2];
      const float zb = lists.posed[l.base + (quads[b].slab & ~slab_decals)][2];
      return za > zb || (za == zb && a < b);
    });
    for (const std::uint32_t n : order) {
      const SlabQuad& quad = quads[n];
      const std::uint32_t k = quad.slab & ~slab_decals;
      const Posed& e = lists.posed[l.base + k];
      const Posed& turn = lists.posed[l.base + l.slabs + k / 2];
      const float cp = (k & 1u) == 0 ? turn[0] : turn[2], sp = (k & 1u) == 0 ? turn[1] : turn[3];
      Slab slab;
      slab.i = k < l.nose ? static_cast<int>(l.middle + k) : static_cast<int>(l.middle) - 1 - static_cast<int>(k - l.nose);
      const bool second = slab.i >= panel;
      slab.layer = second ? static_cast<int>(l.second) : static_cast<int>(fish.species);
      slab.start = second ? panel : 0;
      slab.columns = art.columns.data() + std::size_t(slab.layer) * side_texels;
      slab.fins = art.fins.data() + std::size_t(slab.layer) * side_texels;
      slab.texels = art.texels.data();
      slab.p[0] = e[0];
      slab.p[1] = e[1];
      slab.p[2] = e[2];
      const SinCos turn_yaw = steady_sincos(e[3]);
      const float cy = turn_yaw.cos, sy = turn_yaw.sin;
      slab.ex[0] = cp * cy, slab.ex[1] = -sp, slab.ex[2] = cp * sy;
      slab.ey[0] = sp * cy, slab.ey[1] = cp, slab.ey[2] = sp * sy;
      slab.ew[0] = -sy, slab.ew[1] = 0.0f, slab.ew[2] = cy;
      slab.tmax = kind.thick;
      slab.pieces = front_pieces * std::ceil(kind.thick / fine_thickness_max - 0.001f);
      slab.ripple = {wave[0], wave[1], kind.body[0], kind.body[1]};
      slab.turned();
      // The slab reads its art column's texel columns alone, which lie one after another: asked for
      // all at once, their lines come together rather than one miss after another down the march.
      {
        const ArtColumn* first = slab.columns + (slab.i - slab.start) * art_up;
        const ArtColumn& last = first[art_up - 1];
        const std::uint16_t* from = slab.texels + first->at;
        const std::uint16_t* to = slab.texels + last.at + last.count;
        for (const std::uint16_t* t = from; t < to; t += 32) __builtin_prefetch(t);
      }
      // The quad's rows, held to the body's.
      const float reach_y = std::fabs(quad.along[1]) + std::fabs(quad.across[1]);
      const int y0 = std::max(top, static_cast<int>(std::ceil(quad.middle[1] - reach_y - float(tile_y) - 0.5f)));
      const int y1 = std::min(bottom - 1, static_cast<int>(std::floor(quad.middle[1] + reach_y - float(tile_y) - 0.5f)));
      const QuadRows quad_rows(quad);
      points.count = 0;
      points.wins = 0;
      // step is 1 or 2 and the offsets from the body's corner are not negative: the mask is the
      // remainder and the shift the quotient.
      const int first_row = y0 + ((y0 - top) & (step - 1));
      const int row_count = first_row <= y1 ? ((y1 - first_row) >> (step - 1)) + 1 : 0;
      span_from.resize(std::size_t(height) + 4);
      span_to.resize(std::size_t(height) + 4);
      spans(quad_rows, tile_y + first_row, step, row_count, double(tile_x), span_from.data(), span_to.data());
      for (int n = 0; n < row_count; ++n) {
        const int y = first_row + n * step;
        const Span span{span_from[std::size_t(n)], span_to[std::size_t(n)]};
        int x0 = std::max(left, span.lo);
        x0 += (x0 - left) & (step - 1);
        const int x1 = std::min(right - 1, span.hi);
        if (x1 < x0) continue;
        points.add_row(x0, ((x1 - x0) >> (step - 1)) + 1, step, (float(y) + 0.5f) * per_point, per_point,
                       static_cast<std::uint32_t>(std::size_t(y - top) * width) - static_cast<std::uint32_t>(left));
      }
      march(slab, {depth.data(), winner.data(), k}, points);
      for (std::size_t won = 0; won < points.wins; ++won) {
       {
        const std::uint32_t w = points.won[won];
        const std::uint32_t at = points.at[w];
        depth[at] = points.depth[w];
        winner[at] = static_cast<std::uint16_t>(k);
        rows[at] = points.row[w];
        roles[at] = static_cast<std::uint8_t>(points.role[w]);
       }
      }
    }
    if (step == 2) {
      // Each marched point fills the three others of its block.
      for (int y = 0; y < height; y += 2) {
        for (int x = 0; x < width; x += 2) {
          const std::size_t at = std::size_t(y) * width + x;
          const auto fill = [&](int dx, int dy) {
            if (x + dx >= width || y + dy >= height) return;
            const std::size_t to = std::size_t(y + dy) * width + std::size_t(x + dx);
            depth[to] = depth[at];
            rows[to] = rows[at];
            roles[to] = roles[at];
          };
          fill(1, 0);
          fill(0, 1);
          fill(1, 1);
        }
      }
    }
    // The decals: a later slot that matches overrides an earlier one.
    for (std::uint32_t j = 0; j < decal_slots; ++j) {
      const Posed& decal = lists.posed[after + j];
      if (decal[3] < 0.0f) break;
      const float px = std::floor(decal[0] * size_points), py = std::floor(decal[1] * size_points);
      if (!(px >= float(left) && px < float(right) && py >= float(top) && py < float(bottom))) continue;
      const std::size_t at = std::size_t(int(py) - top) * width + std::size_t(int(px) - left);
      if (roles[at] == role_clear || !(std::fabs(decal[2] - depth[at]) <= decal_depth)) continue;
      roles[at] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(decal[3] + 0.5f));
    }
    for (int y = 0; y < height; ++y) {
      // Tiles packed past the atlas's last row are not written.
      if (tile_y + top + y < 0 || tile_y + top + y >= static_cast<int>(size.height)) continue;
      std::uint8_t* out = atlas.data() + std::size_t(tile_y + top + y) * size.width + std::size_t(tile_x + left);
      const std::uint8_t* drawn = roles.data() + std::size_t(y) * width;
      if (fish.tint != tint_fill) {
        // No branch a point: whether one is drawn is a coin toss along a row.
        int x = 0;
#if defined(__SSE2__)
        for (; x + 16 <= width; x += 16) {
          const __m128i role = _mm_loadu_si128(reinterpret_cast<const __m128i*>(drawn + x));
          const __m128i was = _mm_loadu_si128(reinterpret_cast<const __m128i*>(out + x));
          const __m128i clear = _mm_cmpeq_epi8(role, _mm_set1_epi8(static_cast<char>(role_clear)));
          _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x),
                           _mm_or_si128(_mm_and_si128(clear, was), _mm_andnot_si128(clear, role)));
        }
#endif
        for (; x < width; ++x) out[x] = drawn[x] == role_clear ? out[x] : drawn[x];
        continue;
      }
      for (int x = 0; x < width; ++x) {
        const std::size_t at = std::size_t(y) * width + x;
        std::uint32_t role = roles[at];
        if (role == role_clear) continue;
        const float shade = std::clamp((fish.mark - rows[at]) / fill_edge + 0.5f, 0.0f, 1.0f);
        role |= static_cast<std::uint32_t>(std::nearbyint(shade * shades)) << 4;
        out[x] = static_cast<std::uint8_t>(role);
      }
    }
  }
}

void keep_tile_points(const FrameLists& lists, AtlasSize size, std::span<const std::uint8_t> atlas,
                      std::vector<std::uint8_t>& kept, std::span<const std::uint8_t> wanted) {
  kept.resize(std::size_t{size.width} * size.height, role_clear);
  const auto width = static_cast<std::int64_t>(size.width), height = static_cast<std::int64_t>(size.height);
  for (std::uint32_t i = 0; i < lists.count; ++i) {
    if (i < wanted.size() && wanted[i] == tile_none) continue;
    const Instance& fish = lists.instances[i];
    // The reach in atlas texels, held to the atlas.
    const auto tx = static_cast<std::int64_t>(fish.tile[0]), ty = static_cast<std::int64_t>(fish.tile[1]);
    const std::int64_t x0 = std::max<std::int64_t>(tx + std::int64_t(fish.reach[0]), 0);
    const std::int64_t y0 = std::max<std::int64_t>(ty + std::int64_t(fish.reach[1]), 0);
    const std::int64_t x1 = std::min<std::int64_t>(tx + std::int64_t(fish.reach[2]), width);
    const std::int64_t y1 = std::min<std::int64_t>(ty + std::int64_t(fish.reach[3]), height);
    const auto role_at = [&](std::int64_t x, std::int64_t y) -> std::uint32_t {
      if (x < x0 || x >= x1 || y < y0 || y >= y1) return role_clear;
      const std::uint32_t t = atlas[std::size_t(y * width + x)];
      return t == role_clear ? role_clear : (t & 15u);
    };
    // Past the body box the tile is clear: only the body's points can be kept.
    for (std::int64_t y = y0; y < y1; ++y) {
      std::fill(kept.begin() + y * width + x0, kept.begin() + y * width + x1, role_clear);
    }
    const std::int64_t bx0 = std::max(x0, tx + std::int64_t(fish.body[0]));
    const std::int64_t by0 = std::max(y0, ty + std::int64_t(fish.body[1]));
    const std::int64_t bx1 = std::min(x1, tx + std::int64_t(fish.body[2]));
    const std::int64_t by1 = std::min(y1, ty + std::int64_t(fish.body[3]));
    for (std::int64_t y = by0; y < by1; ++y) {
      for (std::int64_t x = bx0; x < bx1; ++x) {
        const std::uint32_t role = role_at(x, y);
        if (role == role_clear) continue;
        const bool speck = role_at(x + 1, y) == role_clear && role_at(x - 1, y) == role_clear &&
                           role_at(x, y + 1) == role_clear && role_at(x, y - 1) == role_clear;
        if (!speck) kept[std::size_t(y * width + x)] = static_cast<std::uint8_t>(role);
      }
    }
  }
}

}  // namespace kelvane
