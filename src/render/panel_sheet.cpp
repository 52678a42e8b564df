#include "render/panel_sheet.h"

#include <algorithm>
#include <cmath>

#include "base/numeric.h"

namespace kelvane {

namespace {

constexpr float sheet_radius = 32.0f;

Vec4f rgb255(float r, float g, float b, float a) { return {r / 255.0f, g / 255.0f, b / 255.0f, a}; }

}  // namespace

GlassTint glass_tint(const LookState& look) {
  if (!look.light) return {rgb255(8, 30, 40, 0.7f), rgb255(216, 243, 240, 0.14f)};
  // The fill times its alpha runs from 0.76 of near-white over black to 0.1 over white.
  float b = clamp_num(backdrop_brightness(look), 0.0f, 1.0f);
  float m = std::max(0.76f - 0.78f * std::pow(b, 0.45454544f), 0.1f) / 0.22f;
  return {{0.9647059f * m, 0.9843137f * m, m, 0.22f}, {1.0f, 1.0f, 1.0f, 0.85f}};
}

void push_draw(PanelFrame& frame, DrawCommand command) {
  if (const auto* glass = std::get_if<cmd::GlassRect>(&command)) frame.glass_rects.push_back(glass->rect);
  frame.draw.push_back(std::move(command));
}

void push_sheet(PanelFrame& frame, const PanelRect& rect, const LookState& look) {
  frame.sheets.push_back(rect);
  GlassTint tint = glass_tint(look);
  Vec4f highlight = look.light ? Vec4f{1.0f, 1.0f, 1.0f, 0.95f} : rgb255(216, 243, 240, 0.16f);
  // Straight into the draw list: a sheet's own glass is not one of the glass rectangles.
  frame.draw.push_back(cmd::Sheet{rect, sheet_radius});
  frame.draw.push_back(cmd::GlassRect{rect, tint.fill, tint.rim, 1.0f, sheet_radius});
  frame.draw.push_back(cmd::GlassRect{{rect.x + 32.0f, rect.y + 1.0f, rect.w - 64.0f, 1.0f}, highlight, {}, 0.0f, 0.0f});
  frame.hits.push_back({rect, act::Panel{}});
}

void push_sheet(PanelFrame& frame, const PanelRect& rect) { push_sheet(frame, rect, look_state()); }

}  // namespace kelvane
