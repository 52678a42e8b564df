#pragma once
// The pointer and the keys on the panel: resting on a control until it presses itself, clicking,
// and the keyboard focus (Tab, Shift+Tab, Enter). Each turns into a press through `press_action`.
// The pointer also keeps what the panel draws of it: the hovered control and its glow, the
// smoothed pointer, the quick fan's timer and how far a rest has come.

#include <optional>
#include <span>

#include "menu/command.h"
#include "menu/menu_state.h"
#include "ui/panel_frame.h"
#include "school/world.h"
#include "menu/panel_action.h"

namespace kelvane {

// Once a frame with the pointer (none: off the window) and the frame's hit regions, laid out from
// `in`; gives the command of a rest that pressed this frame.
MaybeCommand step_panel_pointer(MenuState& menu, std::optional<PanelPoint> pointer, std::span<const HitRegion> hits,
                                float dt, const World& world, const PanelInputs& in);

// A button press at the point. A click on a control a rest pressed less than a second ago is
// swallowed; a click on no control is a click on the tank.
MaybeCommand click_at(MenuState& menu, PanelPoint point, std::span<const HitRegion> hits, const World& world,
                      const PanelInputs& in);

// Whether a click on the control is swallowed: a rest pressed it less than a second ago.
bool swallows_click(const MenuState& menu, ControlId clicked);

// Tab (forward) and Shift+Tab over the focusable regions in their order, wrapping. With no focus
// yet, the first stop is the first (Shift+Tab: the last) focusable region of `panel`, the open
// panel's own regions, when it holds one.
void move_focus(MenuState& menu, std::span<const HitRegion> hits, bool backward, DrawRange panel = {});

// Enter on the focus: its region is pressed at its centre. A confirmation it arms stays until
// answered, with the focus on "no".
MaybeCommand activate_focus(MenuState& menu, std::span<const HitRegion> hits, const World& world,
                            const PanelInputs& in);

// After each frame is built: a focus whose control is gone moves to the other arrow of its
// stepper when that one is drawn.
void keep_focus(MenuState& menu, std::span<const HitRegion> hits);

// The same stepper's other arrow; none for an action that is no stepper arrow.
std::optional<PanelAction> other_arrow(const PanelAction& action);

// While a confirmation card is up only its "yes" and "no" take the focus; otherwise every region
// but the cog's zones, help markers, the card's area, the panel's glass, glances and the catch
// bubble.
bool is_focusable(const HitRegion& region, bool card_up);

// The press flare of the action, on its region under the pointer (else its last region).
void flash_press(MenuState& menu, const std::optional<PanelAction>& action, std::span<const HitRegion> hits,
                 PanelPoint pointer);

}  // namespace kelvane
