/*
 * Draws the marks of a running catch over the tank, reading the catch record and the world without
 * changing them. Shards and the legend's burst come first and use places stored in the record, so
 * they still play when the fish is no longer found. The pip ring, crosshair and arrowhead need the
 * fish itself, looked up by its key. The frost level lights the pips one after another and also
 * drives their colours and the crosshair's strength.
 */
#include "menu/cards/catch_overlay.h"

#include <cmath>
#include <numbers>

#include "base/numeric.h"
#include "catch/catch_motion.h"
#include "menu/cards/landing_show.h"
#include "render/panel_colour.h"
#include "school/pick.h"
#include "school/world.h"
#include "theme/palette.h"

namespace kelvane {

namespace {

constexpr float pi = std::numbers::pi_v<float>;

void square_at(Canvas& canvas, float left, float top, Vec4f colour) {
  push_plain(canvas.frame, cmd::GlassRect{{left, top, 2.0f, 2.0f}, colour, {}, 0.0f, 0.0f});
}

// Pip 0 stands at the top and the rest follow clockwise: of 4 pips, number 1 is on the right. `n`
// must not be 0, which holds inside the loops over the pips.
float pip_angle(std::uint64_t i, std::uint64_t n) { return 2.0f * pi * float(i) / float(n) - pi / 2.0f; }

// Thresholds spread from 0 to 0.75, so 4 pips light at 0, 0.25, 0.5 and 0.75. A single pip takes
// the other branch, where n − 1 would divide by 0.
float pip_step(std::uint64_t n) { return n > 1 ? 0.75f / float(n - 1) : 0.75f; }

// The rise of a pip still settling: it comes up from 10 points below its place.
float pip_rise(float w) {
  // The rise slows as it settles: 10 points at w = 0, 2.5 at 0.35 and none from 0.7 on.
  const float k = 1.0f - min_num(w / 0.7f, 1.0f);
  return k * k * 10.0f;
}

bool ring_broken(const Catch& record) {
  return record.phase.code == PhaseCode::Dart || record.phase.code == PhaseCode::FinalRun;
}

void draw_shards(Canvas& canvas, const Catch& record, const Tune& tune) {
  const std::uint64_t n = tune.effects.shards;
  if (!ring_broken(record) || n == 0 || !(tune.effects.shards_for > 0.0f)) return;
  const float s = record.dart_time / tune.effects.shards_for;
  if (!(s < 1.0f)) return;
  const float k = 1.0f - s;
  // Fast at first, then slowing: halfway through, the shards have covered 0.875 of their flight.
  const float fly = (1.0f - k * k * k) * tune.effects.shard_fly;
  // Even-numbered darts turn the pattern by half a step, so two bursts in a row do not throw
  // shards along the same lines.
  const float h = record.darts_made % 2 == 1 ? 0.0f : 0.5f;
  const float bx = record.dart_aim.position[0];
  const float by = record.dart_aim.position[1];
  for (std::uint64_t i = 0; i < n; ++i) {
    const float theta = 2.0f * pi * (float(i) + h) / float(n);
    const bool even = i % 2 == 0;
    // Even shards fly farther than odd ones, which gives two staggered rings.
    const float length = even ? fly + 6.0f : 0.7f * fly + 4.0f;
    square_at(canvas, round_half_away(bx + std::cos(theta) * length), round_half_away(by + std::sin(theta) * length),
              role_colour(canvas, even ? theme_role::ink : theme_role::bright_accent, 0.9f * k));
  }
}

void draw_pip_ring(Canvas& canvas, const Catch& record, const Tune& tune, Vec2 centre, const MaskPalette& palette) {
  const std::uint64_t n = tune.effects.bubbles;
  const float step = pip_step(n);
  const float level = record.frost;
  const float at_break = record.frost_at_dart;
  // The highest pip lit when the ring broke.
  std::uint64_t last_lit = 0;
  // With a step of 0.25 and 0.6 at the break, pips 0 to 2 were lit and this gives 2. It also stays
  // 0 when none was lit, so the loop below tests the threshold again.
  for (std::uint64_t b = 0; b < n; ++b)
    if (float(b) * step < at_break) last_lit = b;
  for (std::uint64_t i = 0; i < n; ++i) {
    const float theta = pip_angle(i, n);
    const float w = pip_appearance(level, i, n);
    if (w > 0.0f) {
      // The bubble overshoots as it grows: small below 0.7, large up to 0.85, then medium at rest.
      const PixelMask mask = w < 0.7f ? small_bubble() : w < 0.85f ? large_bubble() : medium_bubble();
      draw_pixel_mask(canvas, centre.x + std::cos(theta) * tune.ring_size,
                      centre.y + std::sin(theta) * tune.ring_size + pip_rise(w), mask, palette,
                      min_num(2.0f * w / 0.7f, 1.0f));
    } else if (ring_broken(record) && i <= last_lit && float(i) * step < at_break) {
      // Lost pips pop where the ring broke, not round the fish, and at the height they had then.
      // The last lit goes first and each lower one 0.03 seconds later: with 5 as the last, pip 3
      // waits 0.06.
      const float rise = pip_rise(pip_appearance(at_break, i, n));
      draw_pop_bubble(canvas, record.dart_aim.position[0] + std::cos(theta) * tune.ring_size,
                      record.dart_aim.position[1] + std::sin(theta) * tune.ring_size + rise,
                      4.0f * (record.dart_time - 0.03f * float(last_lit - i)), palette);
    }
  }
}

void draw_crosshair(Canvas& canvas, float cx, float cy, float frost) {
  const float x = round_half_away(cx);
  const float y = round_half_away(cy);
  const float c = 0.65f + 0.35f * clamp_num(frost, 0.0f, 1.0f);
  square_at(canvas, x - 1.0f, y - 1.0f, role_colour(canvas, theme_role::legendary, c));
  for (const auto& [dx, dy] : {std::pair{1.0f, 0.0f}, {-1.0f, 0.0f}, {0.0f, 1.0f}, {0.0f, -1.0f}}) {
    for (const float out : {4.0f, 6.0f})
      square_at(canvas, x + dx * out - 1.0f, y + dy * out - 1.0f, role_colour(canvas, theme_role::legendary, 0.6f * c));
    // The squares at 2 close the gap between the centre dot and the arms, so a nearly full frost
    // shows a solid cross.
    if (frost > 0.85f)
      square_at(canvas, x + dx * 2.0f - 1.0f, y + dy * 2.0f - 1.0f, role_colour(canvas, theme_role::legendary, 1.0f));
  }
}

void draw_arrowhead(Canvas& canvas, Vec2 fish, Vec2 pointer, const Tune& tune) {
  const float dx = pointer.x - fish.x;
  const float dy = pointer.y - fish.y;
  const float d = std::sqrt(dx * dx + dy * dy);
  // Below 1 point the direction is meaningless and dividing by `d` would blow up.
  if (d < 1.0f || d > tune.ring_size || !(tune.zone > 0.0f)) return;
  // The arrowhead fades in between 40% and 80% of the zone: with a zone of 50 it starts at 20
  // points, and at 30 it has half of its 0.45 strength.
  const float t = clamp_num((d / tune.zone - 0.4f) / 0.4f, 0.0f, 1.0f);
  if (t == 0.0f) return;
  const Vec4f colour = role_colour(canvas, theme_role::legendary, 0.45f * t * t * (3.0f - 2.0f * t));
  const float ux = dx / d;
  const float uy = dy / d;
  const float px = -uy;
  const float py = ux;
  const auto at = [&](float along, float side) {
    square_at(canvas, fish.x + ux * along + px * side - 1.0f, fish.y + uy * along + py * side - 1.0f, colour);
  };
  at(12.0f, 0.0f);
  at(14.0f, 3.0f);
  at(14.0f, -3.0f);
}

}  // namespace

float pip_appearance(float level, std::uint64_t i, std::uint64_t n) {
  // Each pip takes 0.25 of frost to appear in full. Of 4 pips, number 2 starts at 0.5 and is at
  // 0.4 when the level is 0.6; the last is complete exactly at 1.
  return clamp_num((level - float(i) * pip_step(n)) * 4.0f, 0.0f, 1.0f);
}

MaskPalette pip_palette(const LookState& look, float frost, bool flashing) {
  MaskPalette palette = bubble_palette(look);
  // The power holds the change back at first: a frost of 0.5 gives about 0.38.
  const float e = std::pow(clamp_num(frost, 0.0f, 1.0f), 1.4f);
  if (look.fish_outline == FishOutline::Natural) {
    if (flashing) {
      palette.rim = palette.highlight;
      return palette;
    }
    // Blends one 8-bit channel of the rim towards the palette's fourth colour and puts it back in
    // its place: 100 towards 200 at e = 0.5 gives 150.
    const auto channel = [&](int shift) {
      const float base = float((palette.rim >> shift) & 0xFF);
      const float green = float((palette.fourth >> shift) & 0xFF);
      return std::uint32_t(clamp_num(round_half_away(base + (green - base) * e), 0.0f, 255.0f)) << shift;
    };
    // All three channels are read from the old rim before the new one is stored.
    palette.rim = channel(16) | channel(8) | channel(0);
    return palette;
  }
  palette.rim = look.fish_outline == FishOutline::Dark ? 0x06141Bu : 0xF4FBFAu;
  // Moves the body towards opaque: 0.6 at e = 0.5 becomes 0.8, and a flash makes it fully opaque.
  palette.body_alpha += (1.0f - palette.body_alpha) * (flashing ? 1.0f : e);
  return palette;
}

void draw_catch_overlay(Canvas& canvas, const World& world, const Catch& record, const Tune& tune) {
  draw_shards(canvas, record, tune);
  // A legend's second phase opens with its bubble explosion where it bolted.
  if (record.fight.phases_on && record.burst_on && record.fight.burst_for > 0.0f)
    draw_sparkle_ring(canvas, record.burst_at[0], record.burst_at[1], record.burst_time / record.fight.burst_for,
                      record.fight.burst);
  const Fish* fish = nullptr;
  for (const Fish& f : world.fish)
    if (f.key == record.key) {
      fish = &f;
      break;
    }
  if (!fish) return;
  const Vec2 centre = fish_pick_offsets(world, *fish, 0.0f, 0.0f);
  const bool tell = record.phase.code == PhaseCode::Flash;
  // The sine is positive strictly between the start and end of the flash time, so the flash is off
  // at 0 and again once the timer has run out.
  const bool flashing =
      tell && tune.effects.flash_for > 0.0f &&
      std::sin(min_num(record.phase.flash_timer / tune.effects.flash_for, 1.0f) * pi) > 0.0f;
  const MaskPalette palette = pip_palette(canvas.look, record.frost, flashing);
  Vec2 ring_centre = centre;
  if (const std::optional<float> r = rattle_offset(record, tune)) {
    // The swing goes across the fish's heading and moves the pip ring alone; crosshair and
    // arrowhead keep to the fish's true centre.
    ring_centre.x -= std::sin(fish->heading) * *r * tune.effects.rattle_swing;
    ring_centre.y += std::cos(fish->heading) * *r * tune.effects.rattle_swing;
  }
  draw_pip_ring(canvas, record, tune, ring_centre, palette);
  if (record.frost > 0.0f && static_cast<std::uint32_t>(record.phase.code) < 5)
    draw_crosshair(canvas, centre.x, centre.y, record.frost);
  if (world.pointer) draw_arrowhead(canvas, centre, *world.pointer, tune);
}

}  // namespace kelvane
