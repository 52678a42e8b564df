/*
 * Builds the small glass labels by pushing glass, then text, into the canvas's frame. The tooltip
 * only works out a place and hands it to the pill with no action, so it gets neither glow nor hit
 * region. The chip pushes its own glass and highlight and leaves `glass_rects` alone.
 */
#include "ui/pills.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <fmt/format.h>

#include "base/numeric.h"
#include "ui/panel_sheet.h"

namespace kelvane {

void draw_pill(Canvas& canvas, const PanelRect& rect, std::string_view text, const std::optional<UiAction>& action,
               bool accent) {
  PanelFrame& frame = canvas.frame;
  const GlassTint tint = glass_tint(canvas.look);
  const float radius = rect.h / 2.0f;
  frame.glass_rects.push_back(rect);
  push_plain(frame, 
      cmd::GlassRect{rect, tint.fill, accent ? role_colour(canvas, theme_role::accent) : tint.rim, 1.0f, radius});
  if (action) hover_glow(canvas, *action, rect, radius);
  // Text is centred on its trimmed width and a 24-point line, then rounded to whole points; in a
  // 32-point pill it starts 4 below the top.
  const float left = std::round(rect.x + (rect.w - trimmed_width(canvas, text)) / 2.0f);
  push_text(canvas, std::string(text), left, std::round(rect.y + (rect.h - 24.0f) / 2.0f),
            role_colour(canvas, accent ? theme_role::accent : theme_role::ink));
  if (action) frame.hits.push_back({rect, *action});
}

void draw_tooltip(Canvas& canvas, const PanelRect& button, std::string_view text, float window_width) {
  const float w = trimmed_width(canvas, text) + 32.0f;
  // A 100-wide tooltip under a 24-wide button at 260 in a 300-wide window would centre at 222, but
  // the right limit 300 - 16 - 100 holds it at 184. In a 100-wide window that limit is negative
  // and becomes 16.
  const float left =
      std::round(min_num(max_num(window_width - 16.0f - w, 16.0f), max_num(button.x + (button.w - w) / 2.0f, 16.0f)));
  draw_pill(canvas, {left, button.y + button.h + 8.0f, w, 32.0f}, text, std::nullopt, false);
}

void draw_chip(Canvas& canvas, float left, float top, std::string_view text) {
  const float w = round_up4(trimmed_width(canvas, text) + 20.0f);
  const GlassTint tint = glass_tint(canvas.look);
  // Straight into the draw list: chips stack over the tank and are no control's own glass.
  push_plain(canvas.frame, cmd::GlassRect{{left, top, w, 24.0f}, tint.fill, tint.rim, 1.0f, 16.0f});
  // A chip narrower than its rounded ends has no room for the highlight: it shrinks to nothing
  // rather than run backwards.
  push_plain(canvas.frame, cmd::GlassRect{{left + 16.0f, top + 1.0f, max_num(w - 32.0f, 0.0f), 1.0f},
                                             word_colour(canvas, palette_word::sheet_highlight), {}, 0.0f, 0.0f});
  push_text(canvas, std::string(text), std::round(left + 10.0f), std::round(top), role_colour(canvas, theme_role::ink));
}

}  // namespace kelvane
