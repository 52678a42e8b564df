#pragma once
// The two theme palettes, Depth (dark glass, light ink) and Light (light glass, dark ink), the
// colour lookup by role and the five rarity tier colours. Plain data: the collection's store output,
// the renderer and the menu all read it; which palette is in force is the caller's (the scene's
// look state in text/look_state.h).

#include <array>
#include <cstdint>

namespace kelvane {

// Straight colour, each channel 0 to 1 (channels of a scaled glass fill may exceed 1).
struct Rgba {
  float r = 0.0f;
  float g = 0.0f;
  float b = 0.0f;
  float a = 0.0f;
  bool operator==(const Rgba&) const = default;
};

// 56 words of 32 bits, uploaded as they are. Words 0 to 27 are seven RGBA colours as floats (bit
// patterns); words 28 to 55 are 0xRRGGBB colours, except word 35, a float.
struct ThemePalette {
  std::array<std::uint32_t, 56> words{};
};

// First words of the float colours.
namespace palette_word {
inline constexpr std::uint8_t glass_tint = 0;        // sheet and hover glass fill, under control panes
inline constexpr std::uint8_t glass_rim = 4;
inline constexpr std::uint8_t card_shade = 8;
inline constexpr std::uint8_t sheet_highlight = 12;  // the 1-point line along a sheet's top
inline constexpr std::uint8_t accent_wash = 16;      // side list dividers
inline constexpr std::uint8_t pane_tint = 20;        // control panes, count badges, tags
inline constexpr std::uint8_t page_pane_tint = 24;   // panes of page items
}  // namespace palette_word

// Colour roles read through theme_colour.
namespace theme_role {
inline constexpr std::uint8_t ink = 2;  // also the common tier
inline constexpr std::uint8_t muted = 3;
inline constexpr std::uint8_t accent = 4;
inline constexpr std::uint8_t bright_accent = 5;
inline constexpr std::uint8_t legendary = 6;
inline constexpr std::uint8_t green = 7;
inline constexpr std::uint8_t uncommon = 8;
inline constexpr std::uint8_t rare = 9;
inline constexpr std::uint8_t epic = 10;
inline constexpr std::uint8_t switch_off = 11;
inline constexpr std::uint8_t shade = 12;  // the inside of a fish drawn as a silhouette
inline constexpr std::uint8_t ramp5 = 14;  // five steps, light to deep (index 0 to 4)
inline constexpr std::uint8_t ramp6 = 15;  // six steps, light to deep (index 0 to 5)
}  // namespace theme_role

const ThemePalette& depth_palette();
const ThemePalette& light_palette();
inline const ThemePalette& palette_for(bool light) { return light ? light_palette() : depth_palette(); }

// 0xRRGGBB of a role (0 to 15). Roles 14 and 15 are ramps read at `index` (below 5 and 6); the
// other roles ignore it. A role or index outside these is a programmer error and stops the program.
std::uint32_t theme_colour(const ThemePalette& palette, std::uint8_t role, std::uint8_t index = 0);

// The float colour whose four words start at `first` (a palette_word, 0 to 24).
Rgba palette_rgba(const ThemePalette& palette, std::uint8_t first);

// A 0xRRGGBB word as a straight colour with the given alpha, each channel divided by 255.
Rgba rgb_colour(std::uint32_t rgb, float alpha = 1.0f);

// The shadow under the tank's fish: word 34's colour at word 35's strength.
Rgba palette_shadow(const ThemePalette& palette);

// The roles of the five rarity tiers, common to legendary.
inline constexpr std::array<std::uint8_t, 5> tier_roles{2, 8, 9, 10, 6};

// Five tier colours (alpha 1) for the renderer's per-tier marks: byte i of `selectors` (0 to 4)
// picks the tier of colour i. A selector above 4 is a programmer error and stops the program.
std::array<Rgba, 5> tint_colours(const ThemePalette& palette, std::uint64_t selectors);

}  // namespace kelvane
