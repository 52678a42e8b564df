/*
 * Advances a group's on-off mood and computes where fish sit on a tilted, drifting ring. The mood
 * keeps its state in the caller's record and random stream, while the orbit functions are pure:
 * the same show and tank give the same place. orbit_frame does the trigonometry that depends on
 * the show alone, and orbit_place applies it to one fish's slot and share.
 */
#include "school/group_mood.h"

#include <cmath>
#include <numbers>

#include "base/hash.h"
#include "base/numeric.h"
#include "base/steady_math.h"

namespace kelvane {

void step_group_mood(GroupMood& mood, double time, float dt, std::uint64_t& rng) {
  // At most one switch happens per call, and the next one is timed from now, so a long pause does
  // not cause a burst of switches.
  if (time >= mood.next) {
    mood.on = !mood.on;
    if (mood.on) {
      const float u = splitmix_draw(rng);
      // One draw gives both kind and parameter: u = 0.9 gives 2.7, so kind 2 with param 2.7. Kind
      // 1 takes a further draw for its side.
      mood.kind = std::min(saturate_cast<std::uint32_t>(3.0f * u), std::uint32_t{2});
      if (mood.kind == 1) {
        mood.param = splitmix_draw(rng) < 0.5f ? -1.0f : 1.0f;
      } else {
        mood.param = 3.0f * u;
      }
    }
    const double u = splitmix_draw(rng);
    // An on spell lasts 10 to 18 seconds, an off spell 15 to 40.
    mood.next = mood.on ? time + 10.0 + 8.0 * u : time + 15.0 + 25.0 * u;
  }
  const float target = mood.on ? 1.0f : 0.0f;
  // The exponential makes the approach independent of step length: 1.25 seconds cover about 63% of
  // the remaining gap, in one step or many.
  mood.level += (1.0f - steady_exp(-dt / 1.25f)) * (target - mood.level);
}

OrbitFrame orbit_frame(const OrbitShow& show, float width, float height) {
  const float t = show.age, k = show.turn, phi = show.phase;
  const float n = static_cast<float>(show.members);
  OrbitFrame f;
  // In a 1000 x 800 tank 25 fish get min(200, 208, 90) = 90; the floor of 70 also keeps the radius
  // above zero for the division in orbit_place.
  f.radius = max_num(min_num(min_num(0.2f * width, 0.26f * height), 18.0f * std::sqrt(n)), 70.0f);
  f.share_radius = 0.45f * f.radius;
  f.wave_radius = 0.4f * f.radius;
  f.wave_time = 1.7f * t;
  f.phase = phi;
  // The ring is tilted twice, then turned about the view axis.
  const float alpha = 1.2f * steady_sin(0.45f * t + phi);
  f.alpha = {steady_cos(alpha), steady_sin(alpha)};
  const float beta = 1.1f * steady_sin(0.31f * t + 1.0f + phi);
  f.beta = {steady_cos(beta), steady_sin(beta)};
  const float psi = 0.6f * k * steady_sin(0.23f * t) + 0.15f * k * t;
  f.psi = {steady_cos(psi), steady_sin(psi)};

  const float centre_x = 0.5f * width + 0.24f * width * steady_sin(phi + 0.37f * t);
  const float centre_y = 0.5f * height + 0.12f * height * steady_sin(2.0f * phi + 0.53f * t);
  // Over the first four seconds the fish glide from where the show began onto the ring.
  const float glide = smoothstep(0.0f, 1.0f, t / 4.0f);
  // At age 2 the glide is 0.5, halfway between the start and the moving centre.
  f.centre = {show.start[0] + glide * (centre_x - show.start[0]), show.start[1] + glide * (centre_y - show.start[1])};
  return f;
}

OrbitPlace orbit_place(const OrbitFrame& f, float slot, float share) {
  // A ring point, tilted twice, then turned about the view axis.
  const float x0 = f.share_radius * share;
  const float y0 = f.wave_radius * steady_sin(f.wave_time + 1.2f * std::numbers::pi_v<float> * slot + f.phase);
  const float z0 = slot * f.radius;
  const float x1 = x0 * f.alpha[0] - y0 * f.alpha[1];
  const float y1 = x0 * f.alpha[1] + y0 * f.alpha[0];
  const float z2 = y1 * f.beta[1] + z0 * f.beta[0];
  const float y2 = y1 * f.beta[0] - z0 * f.beta[1];
  const float off_x = z2 * f.psi[0] - x1 * f.psi[1];
  const float off_y = x1 * f.psi[0] + z2 * f.psi[1];

  OrbitPlace place;
  place.pos = {f.centre[0] + off_x, f.centre[1] + off_y};
  // With slot and share at their limits a point can lie about 1.17 radii from the centre, hence
  // the clamp.
  place.depth = clamp_num(y2 / f.radius, -1.0f, 1.0f);
  return place;
}

OrbitPlace orbit_position(const OrbitShow& show, float slot, float share, float width, float height) {
  return orbit_place(orbit_frame(show, width, height), slot, share);
}

}  // namespace kelvane
