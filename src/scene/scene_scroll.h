#pragma once
// --scroll: the open dive or list scrolled to a share of its length before the first frame.

#include <optional>

#include "base/error.h"
#include "scene/scene_menu.h"

namespace kelvane {

// Nothing without a share; a page that does not scroll fails "--scroll: the collection's dive or
// list is not open (--panel --tab collection)".
Status scroll_scene_menu(SceneMenu& scene, const World& world, UiFonts& fonts, LookState& look,
                         std::uint32_t glass_look, std::optional<float> share);

}  // namespace kelvane
