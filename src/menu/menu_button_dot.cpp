/*
 * Decides whether the menu button carries a dot and in which colour, then draws it over the
 * button's rectangle. The drawing asks for the role first and pushes nothing without one, so the
 * two cannot disagree on when the dot shows.
 */
#include "menu/menu_button_dot.h"

#include <algorithm>

#include "menu/visitor_cues.h"
#include "ui/panel_sheet.h"
#include "theme/palette.h"

namespace kelvane {

std::optional<std::uint8_t> menu_button_dot_role(const World& world, const MenuState& menu, const PanelInputs& in) {
  if (!in.cues) return std::nullopt;
  const VisitorCueState& cues = *in.cues;
  // Tested before the visitors, so the catch wins when both cues apply; each also needs its own
  // bit in the ideas mask.
  if (menu.new_catch_cue && (cues.ideas & cog_dot_idea)) return theme_role::legendary;
  const bool present = std::ranges::any_of(cues.tracked, [&](const TrackedVisitor& t) {
    // A tracked key may have no fish in the world, or one already on its way out; neither counts
    // as present.
    const Fish* fish = find_fish(world, t.key);
    return fish && !fish->leaving;
  });
  if (present && (cues.ideas & corner_pip_idea)) return theme_role::accent;
  return std::nullopt;
}

void draw_menu_button_dot(Canvas& canvas, const World& world, const MenuState& menu, const PanelInputs& in) {
  const std::optional<std::uint8_t> role = menu_button_dot_role(world, menu, in);
  if (!role) return;
  const PanelRect button = menu_button_rect(in);
  const float x = button.x + 38.0f;
  const float y = button.y + 2.0f;
  const GlassTint tint = glass_tint(canvas.look);
  // The 8-point dot sits centred on this 16-point plate, which starts 4 points further out on each
  // side.
  push_plain(canvas.frame, cmd::GlassRect{{x - 4.0f, y - 4.0f, 16.0f, 16.0f}, tint.fill, tint.rim, 1.0f, 8.0f});
  push_plain(canvas.frame, cmd::GlassRect{{x, y, 8.0f, 8.0f}, role_colour(canvas, *role), {}, 0.0f, 2.0f});
  push_plain(canvas.frame, cmd::GlassRect{{x + 2.0f, y + 2.0f, 2.0f, 2.0f}, {1.0f, 1.0f, 1.0f, 0.7f}, {}, 0.0f, 0.0f});
}

}  // namespace kelvane
