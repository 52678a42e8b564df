/*
 * Draws the rounded card behind a species picture and works out the height of a row of such
 * pictures. draw_tile_frame turns a look into a SpeciesTile and hands it to draw_species_tile,
 * which pushes its shapes into the canvas frame one after another. A selected tile takes its size
 * from tile_spring, which depends on the time alone, so no animation state is kept here between
 * frames.
 */
#include "menu/cards/species_tile.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "render/panel_sheet.h"
#include "render/species_pictures.h"
#include "theme/palette.h"

namespace kelvane {

namespace {

// 'a' in the sparkle colour, 'b' in the strong text colour.
constexpr std::array<std::string_view, 7> sparkle_mask{"...a...", "...a...", "..aba..", "aabbbaa",
                                                       "..aba..", "...a...", "...a..."};

void draw_sparkle(Canvas& canvas, float left, float top, float cell) {
  const Vec4f a = role_colour(canvas, theme_role::bright_accent, 0.45f);
  const Vec4f b = role_colour(canvas, theme_role::ink, 0.7f);
  for (std::size_t r = 0; r < sparkle_mask.size(); ++r) {
    for (std::size_t c = 0; c < sparkle_mask[r].size(); ++c) {
      const char ch = sparkle_mask[r][c];
      if (ch == '.') continue;
      const PanelRect square{left + static_cast<float>(c) * cell, top + static_cast<float>(r) * cell, cell, cell};
      push_plain(canvas.frame, cmd::GlassRect{square, ch == 'a' ? a : b, {}, 0.0f, 0.0f});
    }
  }
}

PanelRect about_centre(const PanelRect& r, float w, float h) {
  return {r.x + (r.w - w) / 2.0f, r.y + (r.h - h) / 2.0f, w, h};
}

}  // namespace

// Both motions are damped oscillations in closed form. With no animation, at 0.9 s or later, or
// for a NaN time, the result is the settled spring 1 and squash 0; the test is written as !(t <
// limit) so that NaN ends up there too.
TileSpring tile_spring(bool animating, float seconds) {
  const float t = std::max(seconds, 0.0f);
  if (!animating || !(t < tile_settle_seconds)) return {};
  const float q = std::exp(-8.625f * t);
  // Fades out what is left of the motion from 0.72 s to 0.9 s, so that the card does not jump when
  // the settled values take over. At t = 0.81 both o and f are 0.5.
  const float o = std::clamp((t - 0.72f) / 0.18f, 0.0f, 1.0f);
  const float f = 1.0f - (3.0f - 2.0f * o) * o * o;
  // The sine factor is the decay rate over the frequency, 8.625 / 7.606535, which lets the motion
  // start with no speed; p is built the same way. Changing one of the three numbers means changing
  // another.
  const float s = 1.0f - f * q * (std::cos(7.606535f * t) + 1.1338935f * std::sin(7.606535f * t));
  const float p = 1.0f - std::exp(-6.325f * t) * (std::cos(9.604394f * t) + 0.65855277f * std::sin(9.604394f * t));
  return {s, -0.24f * p * (1.0f - p) * f};
}

PanelRect draw_species_tile(Canvas& canvas, const SpeciesTile& tile) {
  const PanelRect& r = tile.rect;
  const Vec4f rarity = role_colour(canvas, tier_roles.at(std::min<std::size_t>(tile.rarity, tier_roles.size() - 1)));
  PanelRect card = r;
  if (tile.state != TileState::Selected) {
    push_plain(canvas.frame, cmd::GlassRect{{r.x - 4.0f, r.y - 4.0f, r.w + 8.0f, r.h + 8.0f}, {},
                                            role_colour(canvas, theme_role::ink, 0.015f), 1.0f, (r.w + 8.0f) / 2.0f});
    const float wash = tile.state == TileState::Faint ? 0.1f : tile.in ? 0.05f : 0.015f;
    push_plain(canvas.frame, cmd::Control{tile.glass, r, r.w / 2.0f, role_colour(canvas, theme_role::ink, wash), {}, 1.0f});
    const bool strong = tile.state == TileState::Faint || tile.in;
    push_plain(canvas.frame, cmd::GlassRect{r, {}, strong ? rarity : role_colour(canvas, theme_role::muted, 0.4f),
                                            strong ? 1.5f : 1.0f, r.w / 2.0f});
  } else {
    const TileSpring spring = tile_spring(tile.animating, tile.seconds);
    // The spring overshoots 1 by about 0.03 on its way. The growth is capped at 4 units, while the
    // joined glass below uses the uncapped value.
    const float m = std::min(spring.spring, 1.0f);
    const float w0 = r.w + 4.0f * m, h0 = r.h + 4.0f * m;
    const float k = spring.squash;
    // Negative squash makes the card narrower and taller, positive squash wider and lower. tanh
    // keeps each change within 10 units: w0 = 100 with k = -0.06 loses 10 * tanh(0.6), about 5.4.
    card = about_centre(r, w0 + 10.0f * std::tanh(k * w0 / 10.0f), h0 - 10.0f * std::tanh(k * h0 / 10.0f));

    if (tile.join) {
      const PanelRect& j = *tile.join;
      cmd::Card joined;
      joined.form = 3;
      joined.values = {24.0f, 72.0f * (0.3f + 0.7f * spring.spring), j.x, j.y, j.w, j.h};
      joined.rect = card;
      joined.radius = card.w / 2.0f;
      joined.fill = role_colour(canvas, theme_role::accent, 0.09f);
      joined.shade = role_colour(canvas, theme_role::ink, 0.6f);
      joined.rim = 0.6f;
      push_plain(canvas.frame, joined);
    }

    const Vec4f fill = tile.in ? role_colour(canvas, theme_role::accent, 0.12f) : role_colour(canvas, theme_role::ink, 0.015f);
    push_plain(canvas.frame, cmd::GlassRect{card, fill, {}, 0.0f, card.w / 2.0f});
    const PanelRect inset{card.x + 6.0f, card.y + 6.0f, card.w - 12.0f, card.h - 12.0f};
    push_plain(canvas.frame, cmd::GlassRect{inset, {}, role_colour(canvas, theme_role::accent, 0.55f), 1.0f, inset.w / 2.0f});
  }
  if (tile.is_new && tile.in && tile.state != TileState::Faint) {
    draw_sparkle(canvas, std::round(card.x + 0.72f * card.w), std::round(card.y + 0.06f * card.w), 2.0f);
    draw_sparkle(canvas, std::round(card.x + 0.08f * card.w), std::round(card.y + 0.7f * card.w), 1.0f);
  }
  return card;
}

PanelRect draw_tile_frame(Canvas& canvas, const PanelRect& rect, std::uint8_t rarity, TileFrameLook look,
                          const Vec4f& colour, float seconds) {
  // The values follow the field order of SpeciesTile. The tile counts as swimming, which the New
  // look needs to get its sparkles.
  SpeciesTile tile{rect, rarity, TileState::Plain, std::nullopt, true, false, colour, false, 0.0f};
  if (look == TileFrameLook::Masked) tile.state = TileState::Faint;
  if (look == TileFrameLook::New) {
    tile.state = TileState::Selected;
    tile.is_new = true;
    tile.animating = seconds < tile_settle_seconds;
    tile.seconds = seconds;
  }
  return draw_species_tile(canvas, tile);
}

// An empty list gives the least height, 80 + 96 = 176. A tallest picture of 50 gives 94, rounded
// up to the next multiple of 4, so 96 + 96 = 192.
float species_strip_height(std::span<const std::uint64_t> species) {
  float tallest = 0.0f;
  for (const std::uint64_t s : species) {
    const float h = 2.0f * picture_frame(static_cast<std::size_t>(s)).height;
    if (!std::isnan(h)) tallest = std::max(tallest, h);
  }
  return std::max(80.0f, 4.0f * std::ceil((tallest + 16.0f + 28.0f) / 4.0f)) + 96.0f;
}

}  // namespace kelvane
