/*
 * Draws the landing of a catch from the menu's card: a ring of bubbles timed by the card's age,
 * then the card itself. It uses a canvas whose light flag follows the aquarium, and the palette
 * and card both take their look from it.
 */
#include "menu/cards/landing_show.h"

#include <cmath>
#include <numbers>

#include "base/numeric.h"
#include "menu/cards/catch_card.h"
#include "render/panel_colour.h"
#include "theme/palette.h"

namespace kelvane {

MaskPalette landing_palette(const LookState& look) {
  // The same choice as in bubble_palette, written out again, so a change to the rule belongs in
  // both.
  const bool clear = look.ring_style == RingStyle::Clear ||
                     (look.ring_style == RingStyle::Auto && look.aquarium_look == Look::Light);
  if (clear) return {0x1C3550u, 0.55f, 0xFFFFFFu, 0.9f, 0.12f, 0xFFFFFFu, 0};
  const std::uint32_t ink = theme_colour(palette_for(look.light), theme_role::ink);
  return {0x06141Bu, 1.0f, ink, 1.0f, 0.18f, ink, 0};
}

void draw_pop_bubble(Canvas& canvas, float x, float y, float t, const MaskPalette& palette) {
  // Written as a negation so that a NaN progress also draws nothing.
  if (!(t >= 0.0f && t < 1.0f)) return;
  if (t < 0.4f) {
    draw_pixel_mask(canvas, x, y, large_bubble(), palette, 1.0f);
    return;
  }
  const float s = (t - 0.4f) / 0.6f;
  // At t 0.7, s is 0.5: the droplets sit 7 points out on each axis at half alpha.
  const float e = 4.0f * s + 5.0f;
  const Vec4f colour = panel_colour(palette.highlight, 1.0f - s);
  for (const auto& [sx, sy] : {std::pair{-1.0f, -1.0f}, {1.0f, -1.0f}, {-1.0f, 1.0f}, {1.0f, 1.0f}}) {
    const PanelRect square{round_half_away(x + sx * e - 1.0f), round_half_away(y + sy * e - 1.0f), 2.0f, 2.0f};
    push_plain(canvas.frame, cmd::GlassRect{square, colour, {}, 0.0f, 0.0f});
  }
}

void draw_landing(Canvas& canvas, const World& world, const MenuState& menu, const PanelInputs& geometry) {
  if (!menu.catch_card) return;
  Canvas aquarium{canvas.frame, canvas.fonts, canvas.look, canvas.glass_look};
  aquarium.look.light = canvas.look.aquarium_look == Look::Light;
  const SizeLabel& card = *menu.catch_card;
  const Tune& tune = panel_tune(geometry);
  // Guards the division below; the card is drawn either way.
  if (tune.landing.form_for > 0.0f) {
    const MaskPalette palette = landing_palette(aquarium.look);
    const float t = card.age / tune.landing.form_for;
    const std::uint64_t n = tune.effects.bubbles;
    for (std::uint64_t i = 0; i < n; ++i) {
      // The quarter turn back puts the first bubble straight above the catch point.
      const float theta = 2.0f * std::numbers::pi_v<float> * float(i) / float(n) - std::numbers::pi_v<float> / 2.0f;
      draw_pop_bubble(aquarium, card.x + std::cos(theta) * tune.ring_size, card.y + std::sin(theta) * tune.ring_size,
                      t, palette);
    }
  }
  draw_menu_catch_card(aquarium, world, menu, geometry);
}

}  // namespace kelvane
