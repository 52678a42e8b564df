#pragma once
// The texture units and buffer bindings the shader texts declare (render/shaders/*.glsl), one list
// for the passes that bind them and the warm draws that stand in for them.

#include <cstdint>

namespace kelvane::slot {

// The fish passes (fish.glsl).
inline constexpr std::uint32_t bind_view = 0;
inline constexpr std::uint32_t unit_palettes = 2;
inline constexpr std::uint32_t bind_posed = 3;
inline constexpr std::uint32_t bind_atlas = 4;
inline constexpr std::uint32_t bind_laid = 5;
inline constexpr std::uint32_t bind_species = 6;
inline constexpr std::uint32_t unit_tiles = 7;
inline constexpr std::uint32_t unit_tank = 8;
inline constexpr std::uint32_t bind_sprite_words = 9;
inline constexpr std::uint32_t bind_art = 10;
inline constexpr std::uint32_t bind_reaches = 11;
inline constexpr std::uint32_t unit_fish_kept = 13;

// The glass's shrink, blur and copy passes.
inline constexpr std::uint32_t bind_blur = 2;
inline constexpr std::uint32_t bind_holes = 3;
inline constexpr std::uint32_t bind_weights = 4;
inline constexpr std::uint32_t unit_source = 10;

// The panel's quads (ui.glsl); they share the fish passes' view.
inline constexpr std::uint32_t unit_glyphs = 11;
inline constexpr std::uint32_t unit_blurred = 12;
inline constexpr std::uint32_t unit_glass_kept = 14;

}  // namespace kelvane::slot
