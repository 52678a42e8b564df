#pragma once
// The panel frame: everything the interface draws over the tank and answers to, built from
// nothing once a frame by the window's frame driver and by the recording, from the world, the
// menu state and the window's inputs. Drawing order is hit-region order: later regions win.

#include <cstdint>

#include "menu/menu_state.h"
#include "ui/caption_bar.h"
#include "ui/panel_frame.h"
#include "school/world.h"
#include "text/fonts.h"
#include "text/look_state.h"

namespace kelvane {

// Builds the frame, its texts measured with `fonts`. The look is the caller's: the menu state's
// render hint is published into it for the renderer. `glass_look` is the run's glass look (KELVANE_GLASS3D, read once by the caller).
PanelFrame build_menu_panel(const World& world, const MenuState& menu, const PanelInputs& in, UiFonts& fonts,
                            LookState& look, std::uint32_t glass_look);

// What the caption bar's strip and buttons press: the panel's glass, then the three buttons.
CaptionActions caption_bar_actions();

}  // namespace kelvane
