/*
 * Turns elapsed seconds into scales, offsets and rectangles for the panel's motion. Each function
 * depends on its arguments alone, so callers may sample in any order. Most curves are joined from
 * pieces, or multiplied by a closing ramp, so that they reach their resting value without a jump;
 * the constants on both sides of a join belong together.
 */
#include "ui/panel_curves.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "base/numeric.h"

namespace kelvane {

namespace {

// The spring both the bounce and the drop share: e^(−6.325 u) (cos ω u + k sin ω u).
float spring(float u, float sine) {
  return std::exp(-6.325f * u) * (std::cos(9.604394f * u) + sine * std::sin(9.604394f * u));
}

// The drop's stretch before it settles, as the wave's step 3 has it.
float soft(float o, float e) {
  // `rest` is the first term's value at o = 0, so soft(0, e) returns e and the stretch, divided by
  // the radius, starts at 1.
  float rest = (std::sqrt(e * e + e * e / 4.0f) + e) / 2.0f;
  return (std::sqrt((o - e) * (o - e) + e * e / 4.0f) + e + o) / 2.0f - rest + e;
}

float wave_lift(float q, float rise, float lead) {
  float s = clamp_num(q / 0.75f, 0.0f, 1.0f);
  float c = 0.75f * lead;
  // The lift starts with speed `lead` and ends at b. For rise 10 and lead 40, c is 30 and b is 15,
  // so a fast start settles higher than `rise`.
  float b = std::max(rise, c / 2.0f);
  return c * s * (1.0f - s) * (1.0f - s) + b * s * s * (3.0f - 2.0f * s);
}

float early_stretch(float q, float rise, float lead, float floor, float radius) {
  float a = clamp_num(q / 0.465f, 0.0f, 1.0f);
  return soft((3.0f - a) * std::max(wave_lift(q, rise, lead) - floor, 0.0f), radius);
}

}  // namespace

float smooth01(float x) { return x * x * (3.0f - 2.0f * x); }

// `length` must not be 0, as it divides.
float ramp(float x, float start, float length) { return smooth01(clamp_num((x - start) / length, 0.0f, 1.0f)); }

float press_bounce(float t) {
  if (!(t >= 0.0f && t < 0.98f)) return 0.0f;
  if (t < 0.08f) {
    // Ease-out cubic: t = 0.04 gives 0.06 × (1 − 0.125) = 0.0525. It ends at 0.06, where the
    // spring begins.
    float p = 1.0f - t / 0.08f;
    return 0.06f * (1.0f - p * p * p);
  }
  float u = t - 0.08f;
  return 0.06f * spring(u, 0.65855277f) * (1.0f - ramp(u, 0.72f, 0.18f));
}

float opening_scale(float t) {
  if (t >= 0.9f) return 1.0f;
  if (t <= 0.0f) return 0.0f;
  float z = 1.0f - ramp(t, 0.72f, 0.18f);
  float e = std::exp(-8.625f * t) * (std::cos(7.606535f * t) + 1.1338935f * std::sin(7.606535f * t));
  // z scales the distance from 1, so the curve lands on 1 at 0.9 s whatever the spring still
  // holds.
  return z * (1.0f - e - 1.0f) + 1.0f;
}

float closing_scale(float q) {
  if (q >= 0.42f) return 0.0f;
  float u = clamp_num(q / 0.42f, 0.0f, 1.0f);
  return 1.0f - u * u * u;
}

float opening_time_for(float c) {
  // Scans upward because the curve overshoots and can pass one value several times; the first
  // crossing is wanted. A c of 0 or less returns 0.
  for (int i = 0; i < 900; ++i) {
    float t = static_cast<float>(i) * 0.001f;
    if (opening_scale(t) >= c) return t;
  }
  return -1.0f;
}

Wave ui_wave(float q, float rise, float lead, float floor, float radius, bool reduced_motion) {
  if (reduced_motion) return {};
  Wave wave;
  wave.lift = wave_lift(q, rise, lead);
  if (q < 0.465f) {
    float a = clamp_num(q / 0.465f, 0.0f, 1.0f);
    wave.stretch = early_stretch(q, rise, lead, floor, radius) / radius;
    wave.wobble = -0.1f * smooth01(a);
    return wave;
  }
  float v = early_stretch(0.465f, rise, lead, floor, radius);
  // Measures the slope over the last millisecond before the join, so the settling part below
  // starts with the same speed. It ends at `radius`, a stretch of 1, after another 0.22 s.
  float speed = (v - early_stretch(0.464f, rise, lead, floor, radius)) / 0.001f;
  float t = q - 0.465f;
  float w = std::min(t / 0.22f, 1.0f);
  wave.stretch = (v + (radius - v) * smooth01(w) + speed * 0.22f * w * (1.0f - w) * (1.0f - w)) / radius;
  // Starts at −0.1, where the first phase left the wobble.
  wave.wobble = (1.0f - ramp(t, 0.6f, 0.15f)) * std::exp(-9.0f * t) *
                (-0.1f * std::cos(17.86057f * t) - 0.05046792f * std::sin(17.86057f * t));
  return wave;
}

float hover_flash(float a, bool reduced_motion) {
  if (reduced_motion || !(a >= 0.0f && a < 0.6f)) return 0.0f;
  return 0.6f * std::exp(-a / 0.22f) * (1.0f - ramp(a, 0.48f, 0.12f));
}

float slide_fast(float t) {
  float p = 1.0f - std::min(t / 0.11f, 1.0f);
  return 1.0f - p * p * p;
}

float slide_slow(float t) {
  float q = std::min(t / 0.22f, 1.0f);
  // The sine bump is 0 at q = 0.55 and at q = 1, so it adds overshoot without moving the end: q =
  // 0.85 gives about 1.04.
  return q * q * (3.0f - 2.0f * q) +
         0.12f * std::sin(std::numbers::pi_v<float> * clamp_num((q - 0.55f) / 0.45f, 0.0f, 1.0f));
}

PanelRect slide_between(const PanelRect& from, const PanelRect& to, float t) {
  if (t >= 0.22f) return to;
  float fast = slide_fast(t);
  float slow = slide_slow(t);
  // One axis: the edge that leads the move takes the fast progress, the trailing one the slow.
  auto axis = [&](float start, float start_size, float end, float end_size, float& near, float& size) {
    // Direction is judged by the centres. Moving a 40 wide box from 0 to 100, t = 0.055 gives fast
    // 0.875 and slow 0.156: the edges stand at about 15.6 and 127.5, so the box is 112 wide.
    bool backward = end + end_size / 2.0f < start + start_size / 2.0f;
    float near_k = backward ? fast : slow;
    float far_k = backward ? slow : fast;
    near = start + near_k * (end - start);
    float far = start + start_size + far_k * (end + end_size - start - start_size);
    size = far - near;
  };
  PanelRect r;
  axis(from.x, from.w, to.x, to.w, r.x, r.w);
  axis(from.y, from.h, to.y, to.h, r.y, r.h);
  auto stretch = [](float size, float a, float b) {
    float big = std::max(a, b);
    return std::max(size - big, 0.0f) / std::max(big, 1.0f);
  };
  float stretch_x = stretch(r.w, from.w, to.w);
  float stretch_y = stretch(r.h, from.h, to.h);
  // Stretching one axis thins the other by at most a tenth, half from each side to keep the
  // centre: a full stretch in x turns a height of 40 into 36.
  float shrink_x = 0.1f * r.w * std::min(stretch_y, 1.0f);
  float shrink_y = 0.1f * r.h * std::min(stretch_x, 1.0f);
  return {r.x + shrink_x / 2.0f, r.y + shrink_y / 2.0f, r.w - shrink_x, r.h - shrink_y};
}

}  // namespace kelvane
