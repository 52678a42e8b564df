#pragma once
// The menu a recording walks before its first frame: --scroll, then --steps, each on the panel as
// the state before it lays it out.

#include <optional>
#include <span>

#include "base/error.h"
#include "cli/options.h"
#include "scene/scene_menu.h"

namespace kelvane {

struct Scene;

// --scroll: the open dive or list scrolled to a share of its length. Nothing without a share; a
// page that does not scroll fails "--scroll: the collection's dive or list is not open (--panel
// --tab collection)".
Status scroll_scene_menu(SceneMenu& scene, const World& world, UiFonts& fonts, LookState& look,
                         std::uint32_t glass_look, std::optional<float> share);

// --steps, each on a fresh frame of the state the previous step left: back presses NavBack, a place
// its tab (or its sub-tab), at the centre of the first region that carries it, as a click does;
// scroll:SHARE scrolls the open dive or list, page:N turns to page N. A target not on screen fails
// "--steps: {} is not on screen" with the action's text form.
Status walk_scene_menu(SceneMenu& scene, const World& world, UiFonts& fonts, LookState& look,
                       std::uint32_t glass_look, std::span<const MenuStep> steps);

// Both in the set-up's order, on the scene as its start left it: --scroll, then --steps.
Status walk_recorded_menu(Scene& scene, const Options& options);

}  // namespace kelvane
