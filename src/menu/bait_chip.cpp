/*
 * Words the bait countdown chip and places it beside its button. bait_chip_text decides whether
 * there is anything to show; draw_bait_chip measures those words, moves the chip clear of the
 * focus timer or an open fan, and pushes the glass and then the two pieces of text.
 */
#include "menu/bait_chip.h"

#include <array>
#include <cmath>

#include "ui/panel_text.h"
#include "ui/panel_sheet.h"
#include "text/text_layout.h"
#include "visitors/focus_clock.h"

namespace kelvane {

std::optional<BaitChipText> bait_chip_text(const PanelInputs& in) {
  const BaitView& bait = shown_bait(in);
  if (!items_offered(in) || !bait.session_kind) return std::nullopt;
  static constexpr std::array<std::string_view, 7> kinds{"", "Reef", "River", "Coast", "Ocean", "Glow", "Golden"};
  const auto kind = static_cast<std::size_t>(*bait.session_kind);
  const Countdown countdown = format_countdown(bait.session_clock, bait.visits_left, bait.can_come);
  std::string second = "LEFT · ";
  // Kind 0 and a kind past the table leave the name out, so the countdown follows "LEFT" directly.
  if (kind > 0 && kind < kinds.size()) {
    second += kinds[kind];
    second += " · ";
  }
  second += countdown.time;
  return BaitChipText{countdown.count + " ", std::move(second)};
}

void draw_bait_chip(Canvas& canvas, const PanelRect& button, const PanelInputs& in, std::optional<PanelRect> fan) {
  const std::optional<BaitChipText> text = bait_chip_text(in);
  if (!text) return;
  // The 12 is a margin of 6 at each side. The width is needed first, because in a right-hand
  // corner the chip ends 6 short of the button.
  const float u = trimmed_width(canvas, text->first + text->second) + 12.0f;
  float left = left_corner(in.corner) ? button.x + button.w + 6.0f : button.x - 6.0f - u;
  // Centres the 24-high chip on the button: y = 100 and h = 40 give 108.
  float top = button.y + (button.h - 24.0f) / 2.0f;
  // Room for the focus timer pill: further into the window.
  if (focus_phase(in) != FocusPhase::Idle) top += top_corner(in.corner) ? 30.0f : -30.0f;
  // Replaces both coordinates, the shift for the focus timer included.
  if (fan) {
    // The fan opens beside the button, where the chip stands: the chip goes past its far side,
    // lined up with the button's outer edge.
    left = left_corner(in.corner) ? button.x : button.x + button.w - u;
    top = top_corner(in.corner) ? fan->y + fan->h + 6.0f : fan->y - 6.0f - 24.0f;
  }
  const GlassTint tint = glass_tint(canvas.look);
  canvas.frame.glass_rects.push_back({left, top, u, 24.0f});
  push_plain(canvas.frame, cmd::GlassRect{{left, top, u, 24.0f}, tint.fill, tint.rim, 1.0f, 12.0f});
  const float x = std::round(left + 6.0f);
  push_text(canvas, text->first, x, std::round(top), role_colour(canvas, theme_role::ink));
  push_text(canvas, text->second, x + text_width(canvas.fonts, canvas.look, text->first, BODY), std::round(top),
            role_colour(canvas, theme_role::accent));
}

}  // namespace kelvane
