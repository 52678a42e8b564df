/*
 * Changes the overlay's fields together with the desktop calls that belong to them, so the
 * recorded state and the window stay in step.
 */
#include "window/overlay.h"

#include <utility>

#include "base/program_line.h"

namespace kelvane {

void open_overlay(Overlay& overlay, const Placement& placement, bool see_through, bool above) {
  overlay.placement = placement;
  overlay.see_through = see_through;
  overlay.above = above;
}

void tell_no_compositor(Overlay& overlay, bool window_see_through) {
  // The exchange stands last so that the flag is set only when the line is really written.
  if (overlay.see_through && !window_see_through && !std::exchange(overlay.told_no_compositor, true))
    write_program_line("no compositor is running, so the see-through tank shows its water");
}

bool take_back_keys(Overlay& overlay, Desktop& desktop, const Hotkey& keys, HotkeyFlags& flags) {
  const bool registered = desktop.register_back_keys(keys, flags);
  overlay.through_state = registered ? ThroughState::On : ThroughState::NoHotkey;
  return registered;
}

void stop_hotkey_thread(Overlay& overlay, Desktop& desktop) {
  // NoHotkey also returns here and stays NoHotkey, since no keys are registered to let go.
  if (overlay.through_state != ThroughState::On) return;
  desktop.unregister_back_keys();
  overlay.through_state = ThroughState::Off;
}

void carry_click_through(Overlay& overlay, Desktop& desktop, bool applied) {
  overlay.click_through_applied = applied;
  desktop.set_overlay_style(overlay.above, applied);
}

void keep_above_of(Overlay& overlay, Desktop& desktop, const ForegroundWindow& front) {
  // The front window is stored whatever its kind, so a fullscreen program that gives way to
  // another window and then returns is answered again.
  if (overlay.above && front.kind == 1 && overlay.last_foreground != front) desktop.keep_above();
  overlay.last_foreground = front;
}

}  // namespace kelvane
