#pragma once
// The menu's per-step work in a scene: the edge scroll and the page's scroll, and the panel's fish
// and labels after each frame.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "menu/edge_scroll.h"
#include "render/frame_lists.h"
#include "school/world.h"

namespace kelvane {

struct SceneMenu;

// Once a step: the edge scroll with the pointer over the tank, then the page's offset eases.
void step_scene_scroll(SceneMenu& scene, std::optional<PanelPoint> pointer, const std::optional<Reach>& reach,
                       float dt);

// The panel's fish for the frame's overlay, the new-fish highlight singled out and the tile fill rising.
// `owned` is the school's owned species.
std::vector<OverlaySprite> scene_panel_fish(const SceneMenu& scene, std::span<const std::uint64_t> owned,
                                           const PanelFrame& frame, double time, float dpr);

}  // namespace kelvane
