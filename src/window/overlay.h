#pragma once
// The App's overlay: where the window opens, the see-through, above and click-through switches in
// force, the fullscreen watch's override and the glass look a re-made window takes again. Its
// fields change here and in the overlay's modes (window/overlay_modes.h) alone.

#include <cstdint>

#include "window/desktop.h"
#include "window/desktop_watch.h"
#include "window/placement.h"

namespace kelvane {

// Click-through: off, on (the back keys registered), or asked for while the back keys could not be
// registered, which counts as off.
enum class ThroughState : std::uint8_t { Off, On, NoHotkey };

struct Overlay {
  Placement placement;
  bool see_through = false;
  bool above = false;
  ThroughState through_state = ThroughState::Off;
  bool click_through_applied = false;
  FullscreenOverride fullscreen_override = FullscreenOverride::None;
  ForegroundWindow last_foreground;  // what the last watch saw in front
  bool told_no_compositor = false;
  std::uint32_t glass_look = 0;  // for the glass made again with a re-made window
};

// The overlay as the window first opens: where it goes, and the see-through and above switches.
void open_overlay(Overlay& overlay, const Placement& placement, bool see_through, bool above);

// A see-through window the desktop could not make see-through: said once a run.
void tell_no_compositor(Overlay& overlay, bool window_see_through);

// The back keys registered for click-through: on, or refused when another program holds them (the
// clicks then stay on the window). Whether they registered.
bool take_back_keys(Overlay& overlay, Desktop& desktop, const Hotkey& keys, HotkeyFlags& flags);

// Unregisters the back keys when registered.
void stop_hotkey_thread(Overlay& overlay, Desktop& desktop);

// The window carries click-through or not, its style set to match.
void carry_click_through(Overlay& overlay, Desktop& desktop, bool applied);

// A fullscreen program that comes to the front is answered once (the window kept above it); another
// one is answered again.
void keep_above_of(Overlay& overlay, Desktop& desktop, const ForegroundWindow& front);

}  // namespace kelvane
