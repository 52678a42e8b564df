/*
 * Measures and draws the panel's small text pieces: count badges, tags, tier bars, cards, wrapped
 * paragraphs and the countdown. The width functions are also used by the drawing ones, so a layout
 * made with them matches what is drawn. Pieces are appended in painting order, the glass first and
 * its text over it.
 */
#include "ui/panel_text.h"

#include <cmath>

#include <fmt/format.h>

#include "base/numeric.h"
#include "render/panel_colour.h"
#include "ui/panel_sheet.h"
#include "text/text_layout.h"

namespace kelvane {

// Zero takes no room, matching draw_count_badge, which draws nothing for it. The minimum equals
// the badge's height of 22, so a short number sits in a circle.
float badge_width(const Canvas& canvas, std::uint64_t count) {
  if (count == 0) return 0.0f;
  return max_num(trimmed_width(canvas, fmt::format("{}", count)) + 14.0f, 22.0f);
}

void draw_count_badge(Canvas& canvas, float left, float top, std::uint64_t count) {
  if (count == 0) return;
  const float w = badge_width(canvas, count);
  push_draw(canvas.frame, cmd::GlassRect{{left, top, w, 22.0f}, word_colour(canvas, palette_word::pane_tint),
                                         role_colour(canvas, theme_role::accent), 1.0f, 11.0f});
  std::string text = fmt::format("{}", count);
  const float at = std::round(left + (w - trimmed_width(canvas, text)) / 2.0f);
  push_text(canvas, std::move(text), at, std::round(top - 1.0f), role_colour(canvas, theme_role::ink));
}

float tag_width(const Canvas& canvas, std::string_view text) {
  return std::round(trimmed_width(canvas, text) + 24.0f);
}

// Only the rim takes `alpha`: below 1 it is the role's colour at that alpha, otherwise the plain
// glass rim. The text keeps its full role colour. The width is returned so that the caller can
// place what follows.
float draw_tag(Canvas& canvas, float left, float top, std::string_view text, std::uint8_t role, float alpha) {
  const float w = tag_width(canvas, text);
  const Vec4f rim = alpha >= 1.0f ? word_colour(canvas, palette_word::glass_rim) : role_colour(canvas, role, alpha);
  push_draw(canvas.frame, cmd::GlassRect{{left, top, w, 32.0f}, word_colour(canvas, palette_word::pane_tint), rim, 1.0f, 16.0f});
  push_text(canvas, std::string(text), left + 12.0f, std::round(top + 4.0f), role_colour(canvas, role));
  return w;
}

void draw_tier_bar(Canvas& canvas, const PanelRect& row, float left, float right, std::string_view title,
                   std::uint8_t role, std::uint8_t index, std::string_view count) {
  const float line = text_line(row);
  std::string shown = fit_text(canvas.fonts, canvas.look, title, LABEL, right - left);
  // Measured on the fitted title, and before the string is moved away below.
  const float pill_left = left + trimmed_width(canvas, shown, LABEL) + 12.0f;
  push_text(canvas, std::move(shown), left, line, role_colour(canvas, role, 1.0f, index), LABEL);
  const PanelRect pill{pill_left, row.y + (row.h - 32.0f) / 2.0f, round_up4(trimmed_width(canvas, count) + 24.0f), 32.0f};
  // The title has priority: when the pill would pass `right`, the count is left out. From left 0
  // to right 200, a title of 120 puts a 56 wide pill at 132 to 188, which fits; a title of 150
  // would end it at 218.
  if (pill.x + pill.w > right) return;
  const GlassTint tint = glass_tint(canvas.look);
  push_draw(canvas.frame, cmd::GlassRect{pill, tint.fill, tint.rim, 1.0f, 16.0f});
  push_text(canvas, std::string(count), pill.x + pill.w - 12.0f - trimmed_width(canvas, count), line,
            role_colour(canvas, theme_role::ink));
}

void push_card(std::vector<DrawCommand>& draw, const LookState& look, const PanelRect& rect, float radius,
               const std::optional<CardShape>& shape, float scale, float strength, float fade) {
  cmd::Card card;
  if (shape) {
    card.form = shape->form;
    card.values = shape->values;
    // The one length of each form that grows with the card: the size of a lens or a tail, the
    // neck of a stem, the corner softness toward a band.
    constexpr std::array<std::size_t, 4> scaled_value{1, 0, 0, 1};
    // The check on the form keeps the table index in range; values of other forms are copied
    // unscaled.
    if (shape->form >= 0 && shape->form < 4) card.values[scaled_value[static_cast<std::size_t>(shape->form)]] *= scale;
  }
  card.rect = rect;
  card.radius = radius;
  const Vec4f glass = panel_colour(palette_rgba(palette_for(look.light), palette_word::glass_tint));
  // `strength` weakens the fill alone, while `fade` takes the whole card out: 0.8 and 0.5 give a
  // fill alpha of 0.4, a shade of 0.225 and a rim of 0.3.
  card.fill = {glass[0], glass[1], glass[2], strength * fade};
  // Cards take the Depth shade in both looks.
  const Vec4f shade = panel_colour(palette_rgba(depth_palette(), palette_word::card_shade));
  card.shade = {shade[0], shade[1], shade[2], 0.45f * fade};
  card.rim = 0.6f * fade;
  draw.push_back(card);
}

// Gives one entry per paragraph, in order, with its flags. The lines are wrapped 40 narrower than
// `width`.
std::vector<WrappedParagraph> wrap_paragraphs(const Canvas& canvas, std::span<const BubbleParagraph> paragraphs, float width) {
  std::vector<WrappedParagraph> out;
  out.reserve(paragraphs.size());
  for (const BubbleParagraph& p : paragraphs) {
    out.push_back({wrap_text(canvas.fonts, canvas.look, p.text, BODY, width - 40.0f, no_line_limit), p.flags});
  }
  return out;
}

Countdown format_countdown(std::uint64_t elapsed_ms, std::uint64_t count, bool running) {
  Countdown out{fmt::format("{}", count), "paused"};
  if (!running) return out;
  // The subtraction is unsigned, so it is guarded against wrapping round once the minute is over.
  const std::uint64_t left = elapsed_ms >= 60000 ? 0 : 60000 - elapsed_ms;
  // A fresh period reads one whole minute; from then on the seconds left, rounded up.
  out.time = left > 59000 ? "1:00" : fmt::format("0:{:02}", (left + 999) / 1000);
  return out;
}

}  // namespace kelvane
