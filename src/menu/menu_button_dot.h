#pragma once
// A small dot on the menu button when something in the tank wants a look: warm after a catch
// ("cog dot"), the accent while a tracked visitor swims ("corner pip"). Drawn with the menu button,
// so not where the open panel hides the button (the dot would sit on a corner button's disc or on
// the panel); registers no hit region.

#include <optional>

#include "ui/canvas.h"
#include "menu/menu_state.h"
#include "school/world.h"

namespace kelvane {

inline constexpr std::uint32_t corner_pip_idea = 1u << 14;
inline constexpr std::uint32_t cog_dot_idea = 1u << 23;

// The dot's colour role (warm or accent), or none.
std::optional<std::uint8_t> menu_button_dot_role(const World& world, const MenuState& menu, const PanelInputs& in);

void draw_menu_button_dot(Canvas& canvas, const World& world, const MenuState& menu, const PanelInputs& in);

}  // namespace kelvane
