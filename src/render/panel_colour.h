#pragma once
// Palette colours as the panel's frame, its quads and the frame's View carry them. Every colour
// taken from the theme palettes (a role's 0xRRGGBB through rgb_colour, a float colour through
// palette_rgba) reaches a Vec4f here and nowhere else.

#include <cstdint>

#include "render/gpu_types.h"
#include "theme/palette.h"

namespace kelvane {

inline Vec4f panel_colour(const Rgba& colour) { return {colour.r, colour.g, colour.b, colour.a}; }

// 0xRRGGBB with the given fourth component (an alpha; the View's fringe carries its width there).
inline Vec4f panel_colour(std::uint32_t rgb, float alpha = 1.0f) { return panel_colour(rgb_colour(rgb, alpha)); }

}  // namespace kelvane
