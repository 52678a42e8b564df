#pragma once
// The world's fish made into the frame's sprite records, the plain data the fish renderer draws:
// which fish are drawn, in what order (later over earlier), each one's pose and cues, and the
// after-images of a visitor's fast escape.

#include <cstdint>
#include <vector>

#include "render/sprites.h"
#include "school/world.h"

namespace kelvane {

// The lab switch bits the sprites read.
inline constexpr std::uint32_t lab_pulse = 1u << 1;
inline constexpr std::uint32_t lab_visitors_last = 1u << 7;
inline constexpr std::uint32_t lab_near_pointer = 1u << 13;

// The fish with presence above 0, sorted by depth (far first) while any has one, visitors last
// when the lab asks for it; both sorts stable.
void draw_order(const World& world, std::vector<std::uint32_t>& order);

void build_sprites(const World& world, const SpriteScene& scene, FrameSprites& out);

}  // namespace kelvane
