#pragma once
// What the window's frame reads of the desktop before the world's step: the pointer over the tank,
// the window's chrome, and the panel's inputs built from them and the settings as they stand.

#include <cstdint>
#include <optional>

#include "menu/menu_state.h"
#include "scene/scene_pointer.h"
#include "scene/scene_window.h"
#include "school/vec2.h"
#include "settings/settings.h"
#include "window/desktop.h"
#include "window/input_state.h"
#include "window/overlay_modes.h"

namespace kelvane {

// The frame's pointer from a desktop sample: inside when within the inner area in points and, unless
// clicks pass through (where the system reports the desktop under it), over no other window. A
// sample that could not be read keeps both fields as they were.
void read_pointer(PointerState& pointer, const std::optional<PointerSample>& sample, float width, float height,
                  ThroughState through);

// What the window tells the panel each frame: the tank's size, the chrome, the corner, the
// pass-through value (the state, or on when it is off and the setting asks for it), the hotkeys and
// the lock-in length, and whether the pointer is over the window.
WindowPanelView window_panel_view(const Settings& settings, const WindowChrome& chrome, ThroughState through,
                                  const PointerState& pointer, float width, float height);

// The scene's pointer in the window: the desktop's, moved once a frame.
class DesktopPointer final : public ScenePointer {
 public:
  std::optional<Vec2> at;  // none while the pointer is off the tank
  void step_slice(World& world, double slice) override;
  std::optional<Vec2> shown(float, float) const override { return at; }
  // The player's pointer hovers the panel every frame: glows, the quick fan, rest-to-press.
  bool dwells() const override { return true; }
};

}  // namespace kelvane
