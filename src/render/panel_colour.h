#pragma once
// Palette colours as the panel's frame and quads carry them. Every colour taken from the theme
// palettes (a role's 0xRRGGBB through rgb_colour, a float colour through palette_rgba) reaches a
// Vec4f here and nowhere else.

#include "render/gpu_types.h"
#include "theme/palette.h"

namespace kelvane {

inline Vec4f panel_colour(const Rgba& colour) { return {colour.r, colour.g, colour.b, colour.a}; }

}  // namespace kelvane
