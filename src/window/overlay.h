#pragma once
// The App's overlay: where the window opens, the see-through, above and click-through switches in
// force, the fullscreen watch's override and the glass look a re-made window takes again.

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

}  // namespace kelvane
