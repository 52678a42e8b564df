#pragma once
// Every program drawn once, off the frames, with each set of states the frames draw it with. A
// software rasteriser (llvmpipe) compiles a program anew for each new combination of what it draws
// into, its blending and the kind of each texture it reads (format, filtering, and whether each
// side is a power of two), at the first draw with it and on the drawing thread: the first catch's
// kept glass, the first frost or the first glowing fish would each hold its frame for that
// compile. Here each combination is drawn into a small target of its own, a few at a time between
// frames, so the frames that reach them later find them compiled.

#include <chrono>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/gpu.h"

namespace kelvane {

struct Glass;
struct Renderer;

struct WarmDraws {
  std::uint32_t width = 0;  // the frame size the list was made for (the textures' sides follow it)
  std::uint32_t height = 0;
  std::uint32_t layer_width = 0;  // and the tank layer's (0 x 0: none)
  std::uint32_t layer_height = 0;
  // Textures of the kinds the frame's own are: the same format and filtering, each side a power of
  // two exactly where theirs is.
  GpuTexture frame_like;    // the scene, the kept glass, the tank layer at the frame's size
  GpuTexture blurred_like;  // the blurred tank beside frost
  GpuTexture blurred_none;  // the blurred tank without frost (1 by 1)
  GpuTexture layer_like;
  GpuTexture target_texture;  // what the warm draws go into
  GpuTarget target;
  std::vector<std::function<void(WarmDraws&)>> steps;  // each reads the list's own textures
  std::size_t next = 0;
  std::uint64_t frame = 0;  // the frame after which the last were drawn
  std::chrono::microseconds spent{0};    // drawing them, in all
  std::chrono::microseconds longest{0};  // the longest turn
  bool said = false;  // the line that says they are all drawn
};

// The list for a frame of `width` x `height` pixels, with a tank layer of `layer_width` x
// `layer_height` (0 x 0: none).
WarmDraws new_warm_draws(Renderer& renderer, Glass& glass, std::uint32_t width, std::uint32_t height,
                         std::uint32_t layer_width, std::uint32_t layer_height);

// Draws the next ones until `budget` has been spent (at least one while any are left); whether all
// are drawn. Leaves no state a pass relies on: every pass binds its own.
bool warm_some(WarmDraws& warm, std::chrono::microseconds budget);

}  // namespace kelvane
