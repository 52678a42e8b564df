/*
 * Works out a darting visitor's heading and share of full speed from the time into the dart alone,
 * keeping no state between calls; most patterns first turn time into `u`, the share of the
 * pattern's length gone by.
 */
#include "catch/swim_path.h"

#include <cmath>
#include <numbers>

#include "base/numeric.h"

namespace kelvane {

namespace {

constexpr float pi = std::numbers::pi_v<float>;

bool even_quarter(float u) { return rem_euclid(std::floor(4.0f * u), 2.0f) == 0.0f; }

}  // namespace

// The remainder lies in [0, 2 pi), so subtracting it from pi keeps +pi and leaves out -pi: 1.5 pi
// becomes -0.5 pi, and -pi becomes pi.
float wrap_angle(float angle) { return pi - rem_euclid(pi - angle, 2.0f * pi); }

float swim_ease(float z) { return smoothstep(0.0f, 1.0f, z); }

std::optional<SwimPath> visitor_swim_path(DartPattern pattern, float t, float heading, float dive, float side) {
  // Written as negated comparisons so that a NaN time also gives nothing.
  if (!(t >= 0.0f) || !(t < pattern_length(pattern))) return std::nullopt;
  switch (pattern) {
    case DartPattern::Dart: return SwimPath{heading, 1.0f - swim_ease(t / 0.8f)};
    case DartPattern::Double: {
      const float u = t / 1.2f;
      // Two bursts in one dart: speed falls from 1 to 0.3 by u 0.45, the heading swings 1.9
      // radians to `side`, speed climbs back to 1 by 0.55, then fades to 0 from 0.65 on.
      if (u < 0.45f) return SwimPath{heading, 0.3f + 0.7f * (1.0f - swim_ease((u - 0.25f) / 0.2f))};
      const float turned = heading + 1.9f * side;
      if (u < 0.55f) return SwimPath{turned, 1.0f - 0.7f * (1.0f - swim_ease((u - 0.45f) / 0.1f))};
      return SwimPath{turned, 1.0f - swim_ease((u - 0.65f) / 0.35f)};
    }
    case DartPattern::Zigzag: {
      const float u = t / 0.9f;
      return SwimPath{even_quarter(u) ? heading + 1.1f * side : heading - 1.1f * side, 1.0f - swim_ease(u)};
    }
    case DartPattern::Dive: {
      const float u = t / 0.85f;
      // The dive heading holds until u 0.35, then turns the shorter way round to level, reached at
      // u 0.85. Level is 0 or pi, whichever side `heading` leans to.
      const float g = clamp_num(2.0f * (u - 0.35f), 0.0f, 1.0f);
      const float level = std::cos(heading) >= 0.0f ? 0.0f : pi;
      return SwimPath{dive + g * wrap_angle(level - dive), 1.0f - swim_ease(u)};
    }
    case DartPattern::Glide: {
      if (t < 0.2f) return SwimPath{heading, 1.0f};
      const float rest = (1.0f - t) / 0.8f;
      return SwimPath{heading, rest * rest * rest};
    }
    case DartPattern::Reverse: return SwimPath{heading, 1.0f - swim_ease(t / 0.9f)};
    case DartPattern::Tailflip: {
      SwimPath path{-0.6f, 1.0f};
      if (t >= 0.18f) {
        const float w = clamp_num((t - 0.18f) / 0.42f, 0.0f, 1.0f);
        const float left = (1.0f - w) * (1.0f - w);
        path = {w - 0.6f * left, left};
      }
      const float c = std::cos(heading);
      // The flip is worked out for one side and mirrored for the other. When `heading` is nearly
      // vertical, its cosine within 0.25 of zero, `side` decides.
      if (!(c > 0.25f || (c >= -0.25f && side > 0.0f))) path.heading = pi - path.heading;
      return path;
    }
  }
  return std::nullopt;
}

}  // namespace kelvane
