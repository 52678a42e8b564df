/*
 * Runs a landed catch's card from the forming bubble to the end of its fade. `step_catch_card` is
 * the one function here that changes the card: it advances the clock, copies the bubble's place
 * and size, and switches the state from following (0) to closing (1). The drawing and hit-area
 * functions derive the bubble again from the same world through `landing_bubble`, so they agree
 * with the step on where it is. Pop, fade, ring and burst are all computed from the card's age and
 * its closing time, with no timers of their own.
 */
#include "menu/cards/catch_card.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <span>

#include <fmt/format.h>

#include "base/numeric.h"
#include "menu/cards/glance.h"
#include "menu/cards/glance_card.h"
#include "menu/cards/glance_marks.h"
#include "ui/panel_curves.h"
#include "school/world.h"
#include "text/text_layout.h"
#include "menu/panel_action.h"

namespace kelvane {

namespace {

float smooth(float v) { return smoothstep(0.0f, 1.0f, v); }

// smoothstep of (x − start) / length held to 0 to 1; a length of 0 steps at `start`.
float ease_from(float x, float start, float length) {
  // Written as a negated test so that a NaN length steps too and never reaches the division.
  if (!(length > 0.0f)) return x >= start ? 1.0f : 0.0f;
  return smooth((x - start) / length);
}

float width_of(const Canvas& canvas, std::string_view text, const TextStyle& style) {
  return max_num(text_width(canvas.fonts, canvas.look, text, style), 0.0f);
}

// A rectangle of a pixel mark in grid units. Drawing doubles them, so the large mark's 7 × 7 grid
// covers 14 × 14 points.
struct MarkCell {
  std::uint8_t x, y, w, h;
};
constexpr MarkCell small_mark[] = {{2, 2, 2, 1}, {1, 3, 5, 1}, {2, 4, 2, 1}, {6, 2, 1, 1}, {6, 4, 1, 1}};
constexpr MarkCell large_mark[] = {{0, 0, 7, 1}, {0, 1, 1, 2}, {6, 1, 1, 2}, {2, 1, 3, 2},
                                   {1, 3, 5, 1}, {2, 4, 3, 1}, {3, 5, 1, 1}, {2, 6, 3, 1}};

// Size word 1 has no mark; 2 picks the large one, and other values get the small one.
bool has_mark(const SizeLabel& card) { return card.size_word != 1; }

// Fade of a closing card, Δ seconds after it began to close.
float card_fade(const SizeLabel& card, const Landing& landing, bool animations_off) {
  if (card.state == 0) return 1.0f;
  const float since = card.age - card.closed_at;
  // The card holds at full strength for 0.465 seconds and then fades: with `fade_for` 0.5 it is
  // gone 0.965 seconds after closing. Without animations the fade begins at once.
  return 1.0f - ease_from(since, animations_off ? 0.0f : 0.465f, landing.fade_for);
}

}  // namespace

LandingBubble landing_bubble(const World& world, const Landing& landing) {
  for (const Fish& fish : world.fish) {
    // Fish swimming free are passed over; the first other fish decides the result, even if more
    // are on a release swim.
    if (fish.phase == swimming_free) continue;
    const ReleasePath& path = fish.path;
    const float t = path.leg_clock;
    LandingBubble bubble;
    bubble.phase = fish.phase;
    if (fish.phase == first_leg) {
      // Forming takes at most 0.6 seconds here, however long `form_for` is; a time of 0 gives a
      // finished bubble at once.
      const float form = min_num(landing.form_for, 0.6f);
      const float p = form > 0.0f ? min_num(t / form, 1.0f) : 1.0f;
      bubble.progress = p;
      bubble.centre = path.centre;
      // The radius grows smoothly from outer − circle radius at p = 0 to the full outer radius at
      // p = 1; halfway it is short by half the circle radius.
      bubble.radius = path.outer_radius - path.circle_radius * (1.0f - (3.0f - 2.0f * p) * p * p);
    } else {
      const float length = landing.break_for;
      // Progress stays 0 for the first 60% of the break time and runs to 1 over the rest: with a
      // length of 1 second, t = 0.8 gives 0.5.
      const float p = length > 0.0f ? clamp_num((t - 0.6f * length) / (0.4f * length), 0.0f, 1.0f) : 1.0f;
      const float r = 0.4f * path.outer_radius * p * p;
      bubble.progress = p;
      // Centre and radius both move by r / 2, so the rear edge stays put while the front bulges
      // along the heading. An outer radius of 50 at p = 1 gives r = 20: the rear stays 50 behind
      // the old centre and the front reaches 70.
      bubble.centre = path.centre + Vec2{std::cos(path.end_heading), std::sin(path.end_heading)} * (r / 2.0f);
      bubble.radius = path.outer_radius + r / 2.0f;
    }
    return bubble;
  }
  return {};
}

bool step_catch_card(SizeLabel& card, float dt, const World& world, const Landing& landing) {
  const float before = card.age;
  card.age += dt;
  // A closing card no longer asks the world, so the bubble of another fish cannot pull it back.
  const LandingBubble bubble = card.state == 0 ? landing_bubble(world, landing) : LandingBubble{};
  if (bubble.phase != 2) {
    // Speeds come from the difference to the last frame's place, so they must be taken before it
    // is overwritten. A step of 0 keeps the old speeds and avoids dividing by 0.
    if (dt > 0.0f) {
      card.velocity = {(bubble.centre.x - card.x) / dt, (bubble.centre.y - card.y) / dt};
      card.radius_rate = (bubble.radius - card.ring_size) / dt;
    }
    card.x = bubble.centre.x;
    card.y = bubble.centre.y;
    card.ring_size = bubble.radius;
  } else if (card.state == 0) {
    card.state = 1;
    // The closing time is the age before this step, so this frame's `dt` already counts towards
    // the fade. The last place and speeds stay in the card for the throw.
    card.closed_at = before;
  }
  if (card.state == 0) return true;
  // The card lives until the longer of burst and fade is over: a burst of 0.8 and a fade of 0.4
  // give 0.865 seconds.
  return card.age - card.closed_at < max_num(landing.splash_for, landing.fade_for + 0.465f);
}

// Below a metre the tenths are exact: 453 gives "45.3" cm. From there on they are rounded: 1234
// gives "1.23" m and 1235 gives "1.24" m. The sum is widened to 64 bits so that adding 5 cannot
// wrap.
CatchLengthText catch_length_text(std::uint32_t length_mm) {
  if (length_mm < 1000) return {fmt::format("{}.{}", length_mm / 10, length_mm % 10), "cm"};
  // Hundredths of a metre, half away from zero.
  const std::uint64_t c = (std::uint64_t{length_mm} + 5) / 10;
  return {fmt::format("{}.{:02}", c / 100, c % 100), "m"};
}

std::string catch_weight_text(float grams) {
  // Each limit lies where rounding would spill into another digit, so 9.96 reads "10 g" and not
  // "10.0 g", and 999.6 reads "1.0 kg" and not "1000 g".
  if (grams < 9.95f) return fmt::format("{:.1f} g", grams);
  if (grams < 999.5f) return fmt::format("{:.0f} g", grams);
  if (grams < 99950.0f) return fmt::format("{:.1f} kg", grams / 1000.0f);
  if (grams < 999500.0f) return fmt::format("{:.0f} kg", grams / 1000.0f);
  return fmt::format("{:.1f} t", grams / 1000000.0f);
}

std::string catch_badge(const SizeLabel& card) {
  // A catch that is both new and a record shows just "New fish".
  if (card.new_fish) return "New fish";
  if (card.new_record) return "New record";
  return {};
}

CardPop catch_card_pop(float s, bool animations_off) {
  if (animations_off) return {s < 0.0f ? 0.0f : 1.0f, 1.0f, 0.0f};
  // Before its time the pop has scale 0, which hides a card standing on its own.
  if (s < 0.0f) return {};
  // From 0.9 seconds on the values are exact, so no remainder of the wobble is left in the resting
  // card.
  if (s >= 0.9f) return {1.0f, 1.0f, 0.0f};
  CardPop pop;
  pop.scale = glance_pulled(s);
  pop.squash = glance_wobble(s);
  // A positive squash of 0.1 stretches to 1.3; a negative one leaves the stretch at 1.
  pop.stretch = 1.0f + 3.0f * max_num(pop.squash, 0.0f);
  return pop;
}

float card_baseline(const UiFonts& fonts, float z) {
  const FontFace& face = slot_face(fonts, 5);
  const float u = face.units_per_em();
  const float a = face.ascender();
  const float d = face.descender();
  // Half the space left on the line plus the ascent. With 1000 units per em, ascender 900 and
  // descender −100, size 26 gives 26.4 and size 13 gives 21.2, so the smaller text must start 5.2
  // lower to share the baseline.
  return (32.0f - z * (a - d) / u) / 2.0f + z * a / u;
}

void draw_catch_glance(Canvas& canvas, const SizeLabel& card, const CardMode& mode, const Landing& landing,
                       const PanelInputs& geometry, bool menu_open, bool animations_off) {
  // The pop clock stops at the closing time, so a closing card keeps the scale it had reached. One
  // closed before its pop was due stays hidden.
  const float s = (card.state != 0 ? card.closed_at : card.age) - landing.form_for - landing.pop_delay;
  const CardPop pop = catch_card_pop(s, animations_off);
  const float fade = card_fade(card, landing, animations_off);
  const bool following = mode.kind == CardMode::Kind::Following;
  // The scale may overshoot 1, so it is capped before it serves as visibility.
  const float visibility = following ? mode.visibility : min_num(fade, min_num(pop.scale, 1.0f));
  if (!(visibility > 0.0f)) return;

  const std::string name = fit_text(canvas.fonts, canvas.look, title_case(card.name), glance_title, 280.0f);
  const std::string badge = catch_badge(card);
  const CatchLengthText length = catch_length_text(card.length);
  const std::string weight = catch_weight_text(card.weight);
  const bool tag = card.rarity != no_rarity;
  const float tag_width = tag ? rarity_tag_width(canvas, card.rarity) : 0.0f;
  float top_row_width = tag_width;
  if (!badge.empty()) top_row_width += width_of(canvas, badge, badge_style) + (tag ? 8.0f : 0.0f);
  const float number_w = width_of(canvas, length.number, number_style);
  const float unit_w = width_of(canvas, length.unit, unit_style);
  const float weight_w = width_of(canvas, weight, weight_style);
  // The 22 for the mark is a gap of 8 and its 14 points. These gaps must match the positions used
  // when drawing below, or the row outgrows the card.
  const float length_row = number_w + 3.0f + unit_w + 8.0f + weight_w + (has_mark(card) ? 22.0f : 0.0f);
  const float content = max_num(max_num(length_row, top_row_width), width_of(canvas, name, glance_title));
  const bool top_row = top_row_width > 0.0f;
  // The 36 covers the side margins of 16 and 20, and the width is rounded up to a multiple of 4:
  // content of 181 gives 217 and then 220.
  const float w = 4.0f * std::ceil((content + 36.0f) / 4.0f);
  const float h = top_row ? 112.0f : 88.0f;
  const GlancePlace place = place_glance_card(card.x, card.y, card.ring_size, w, h, geometry);

  // The glass card's lens ring and its (stretch, offset, squash) shape.
  std::optional<LensRing> ring;
  Wave shape;
  if (following) {
    ring = LensRing{{mode.centre.x, mode.centre.y}, mode.radius};
    shape = {pop.stretch, 0.0f, pop.squash};
  } else if (card.state != 0) {
    const float since = card.age - card.closed_at;
    // The speed is turned so that outward is positive on either side. The bubble's growth adds to
    // it, and motion towards the fish is dropped.
    const float vx = place.on_right ? card.velocity[0] : -card.velocity[0];
    shape = ui_wave(since, 40.0f, max_num(vx + card.radius_rate, 0.0f), 4.0f, 20.0f, animations_off);
    // The lens ring holds its size for 0.465 seconds, then shrinks to nothing over 0.264.
    const float k = animations_off ? 0.0f : 1.0f - ease_from(since, 0.465f, 0.264f);
    if (k > 0.0f) ring = LensRing{{card.x, card.y}, card.ring_size * k};
  }
  const float outward = place.on_right ? shape.lift : -shape.lift;
  PanelRect rect = grown_card(place, card.x, card.y, pop.scale, shape.wobble);
  rect.x += outward;
  push_glass_card(canvas, rect, 24.0f, ring, shape.stretch, menu_open ? 0.94f : 0.92f, visibility);

  const float o = min_num(pop.scale, 1.0f);
  // The text appears over the last part of the growth: nothing up to scale 0.6, half at 0.8, full
  // at 1.
  const float a = clamp_num((o - 0.6f) / 0.4f, 0.0f, 1.0f) * fade;
  if (!(a > 0.0f)) return;
  // Text is laid out on the finished card and not the growing one, so it moves with the throw but
  // not with the pop.
  const PanelRect& final_rect = place.rect;
  const float x0 = final_rect.x + outward + (place.on_right ? 16.0f : 20.0f);
  float y = final_rect.y + 12.0f;
  if (top_row) {
    const float shown_tag = tag ? draw_rarity_tag(canvas, x0, y, card.rarity, a) : 0.0f;
    if (!badge.empty()) {
      push_text(canvas, badge, tag ? x0 + shown_tag + 8.0f : x0, y, role_colour(canvas, theme_role::bright_accent, a),
                badge_style);
    }
    // The same 24 by which a card with a top row is taller.
    y += 24.0f;
  }
  push_text(canvas, name, x0, y, role_colour(canvas, theme_role::ink, a), glance_title);
  push_text(canvas, length.number, x0, y + 32.0f, role_colour(canvas, theme_role::ink, a), number_style);
  const float number_base = card_baseline(canvas.fonts, number_style.size);
  const float unit_x = x0 + number_w + 3.0f;
  push_text(canvas, length.unit, unit_x,
            round_half_away(y + 32.0f + number_base - card_baseline(canvas.fonts, unit_style.size)),
            role_colour(canvas, theme_role::ink, a), unit_style);
  const float weight_x = unit_x + unit_w + 8.0f;
  push_text(canvas, weight, weight_x,
            round_half_away(y + 32.0f + number_base - card_baseline(canvas.fonts, weight_style.size)),
            role_colour(canvas, theme_role::muted, a), weight_style);
  if (!has_mark(card)) return;
  const bool large = card.size_word == 2;
  const std::span<const MarkCell> cells = large ? std::span<const MarkCell>(large_mark) : std::span<const MarkCell>(small_mark);
  const Vec4f colour = role_colour(canvas, large ? theme_role::bright_accent : theme_role::muted, a);
  const float mx = round_half_away(weight_x + weight_w + 8.0f);
  const float my = round_half_away(y + 32.0f + 9.0f);
  for (const MarkCell& c : cells) {
    push_plain(canvas.frame, cmd::GlassRect{{mx + 2.0f * c.x, my + 2.0f * c.y, 2.0f * c.w, 2.0f * c.h}, colour, {}, 0.0f, 0.0f});
  }
}

void draw_menu_catch_card(Canvas& canvas, const World& world, const MenuState& menu, const PanelInputs& geometry) {
  if (!menu.catch_card) return;
  const SizeLabel& card = *menu.catch_card;
  const Tune& tune = panel_tune(geometry);
  const Landing& landing = tune.landing;
  const LandingBubble bubble = landing_bubble(world, landing);
  // Both tests are needed: a card already closing stays on its own even while some fish still has
  // a bubble.
  if (bubble.phase != 2 && card.state == 0) {
    CardMode mode;
    mode.kind = CardMode::Kind::Following;
    mode.visibility = landing.form_for > 0.0f ? clamp_num(card.age / landing.form_for, 0.0f, 1.0f) : 1.0f;
    mode.centre = bubble.centre;
    mode.radius = bubble.radius;
    draw_catch_glance(canvas, card, mode, landing, geometry, menu.open, geometry.reduce_motion);
    // The ring wobbles as the bubble breaks.
    const float wave = bubble.phase == 1 ? 1.6f * bubble.progress * std::sin(28.0f * card.age) : 0.0f;
    // The wave swells one of the two radii at a time, and neither falls below the bubble's: +1.2
    // gives r + 1.2 and r, −1.2 gives r and r + 1.2.
    draw_glance_ring(canvas, bubble.centre.x, bubble.centre.y, bubble.radius + max_num(wave, 0.0f),
                     bubble.radius - min_num(wave, 0.0f), mode.visibility);
    return;
  }
  draw_catch_glance(canvas, card, CardMode{}, landing, geometry, menu.open, geometry.reduce_motion);
  // The burst starts with the closing and stays where the bubble last was, while the card is
  // thrown aside.
  if (card.state != 1 || !(landing.splash_for > 0.0f)) return;
  const float t = (card.age - card.closed_at) / landing.splash_for;
  if (t < 1.0f) draw_sparkle_ring(canvas, card.x, card.y, t, tune.ring_size + landing.splash);
}

void register_catch_bubble(Canvas& canvas, const World& world, const MenuState& menu, const PanelInputs& in) {
  // An open menu gets no hit area from the bubble, nor does a card that has begun to close.
  if (!menu.catch_card || menu.catch_card->state != 0 || menu.open) return;
  const LandingBubble bubble = landing_bubble(world, panel_tune(in).landing);
  if (bubble.phase == 2) return;
  const float r = bubble.radius;
  canvas.frame.hits.push_back(
      {{bubble.centre.x - r, bubble.centre.y - r, 2.0f * r, 2.0f * r}, PanelAction{act::CatchBubble{}}});
}

}  // namespace kelvane
