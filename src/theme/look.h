#pragma once
// The look's choices: which palette, font, rings, outlines and art the player picked. The settings
// spell them as words; the text, the renderer and the panel draw by them.

#include <cstdint>

namespace kelvane {

// The palette: Depth (dark water) or Light.
enum class Look : std::uint8_t { Depth, Light };
enum class Font : std::uint8_t { Pixel, Mixed, Native };
enum class RingStyle : std::uint8_t { Auto, Clear, Dark };
enum class FishOutline : std::uint8_t { Natural, TwoTone, Light, Dark, Halo };
enum class CatchOutline : std::uint8_t { Rarity, AllFish };
enum class NewFishOutline : std::uint8_t { Ring, Glow };
enum class FishArt : std::uint8_t { Pixel, BlueInk };

}  // namespace kelvane
