#pragma once
// The menu's timed and per-step work in a recorded scene: the typed search of the first frame, the
// openings that --later holds back and puts back, the edge scroll and the page's scroll, and the
// panel's fish and labels after each frame.

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "menu/edge_scroll.h"
#include "scene/held_back.h"
#include "render/frame_lists.h"
#include "school/world.h"

namespace kelvane {

struct SceneMenu;

// Takes the openings out of the live menu: the panel closed, no card, no selection, the quick
// buttons in. None without --later.
std::optional<HeldBack> hold_back_later(SceneMenu& scene, std::optional<double> later, double warmup);

// Puts them back in one go; a panel opening grows out of the menu button, as a press of it does.
void put_back_later(SceneMenu& scene, HeldBack held);

// --search: typed one character at a time while a text box has the keys; a show a character asks
// for starts beside the panel. When no box took the text (the menu closed, or only the passcode box
// took it), the settings search gets what it keeps of the whole text.
void type_scene_search(SceneMenu& scene, World& world, std::string_view text, double clock);

// Once a step: the edge scroll with the pointer over the tank, then the page's offset eases.
void step_scene_scroll(SceneMenu& scene, std::optional<PanelPoint> pointer, const std::optional<Reach>& reach,
                       float dt);

// The panel's fish for the frame's overlay, the new-fish highlight singled out and the tile fill rising.
// `owned` is the school's owned species.
std::vector<OverlaySprite> scene_panel_fish(const SceneMenu& scene, std::span<const std::uint64_t> owned,
                                           const PanelFrame& frame, double time, float dpr);

}  // namespace kelvane
