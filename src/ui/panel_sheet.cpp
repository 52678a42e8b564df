#include "ui/panel_sheet.h"

#include <algorithm>
#include <cmath>

#include "base/numeric.h"
#include "render/panel_colour.h"

namespace kelvane {

namespace {

constexpr float sheet_radius = 32.0f;

}  // namespace

GlassTint glass_tint(const LookState& look) {
  const ThemePalette& palette = palette_for(look.light);
  const Vec4f fill = panel_colour(palette_rgba(palette, palette_word::glass_tint));
  const Vec4f rim = panel_colour(palette_rgba(palette, palette_word::glass_rim));
  if (!look.light) return {fill, rim};
  // The fill times its alpha runs from 0.76 of near-white over black to 0.1 over white.
  float b = clamp_num(backdrop_brightness(look), 0.0f, 1.0f);
  float m = std::max(0.76f - 0.78f * std::pow(b, 0.45454544f), 0.1f) / fill[3];
  return {{fill[0] * m, fill[1] * m, fill[2] * m, fill[3]}, rim};
}

void push_draw(PanelFrame& frame, DrawCommand command) {
  if (const auto* glass = std::get_if<cmd::GlassRect>(&command)) frame.glass_rects.push_back(glass->rect);
  frame.draw.push_back(std::move(command));
}

void push_sheet(PanelFrame& frame, const PanelRect& rect, const LookState& look, const UiAction& glass) {
  frame.sheets.push_back(rect);
  GlassTint tint = glass_tint(look);
  Vec4f highlight = panel_colour(palette_rgba(palette_for(look.light), palette_word::sheet_highlight));
  // Straight into the draw list: a sheet's own glass is not one of the glass rectangles.
  frame.draw.push_back(cmd::Sheet{rect, sheet_radius});
  frame.draw.push_back(cmd::GlassRect{rect, tint.fill, tint.rim, 1.0f, sheet_radius});
  frame.draw.push_back(cmd::GlassRect{{rect.x + 32.0f, rect.y + 1.0f, rect.w - 64.0f, 1.0f}, highlight, {}, 0.0f, 0.0f});
  frame.hits.push_back({rect, glass});
}

}  // namespace kelvane
