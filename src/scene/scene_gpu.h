#pragma once
// The scene's GPU objects after its start: dropped while their context is still current, made
// again on a new one (the window re-made with another see-through state), and the target made
// again at a new size.

#include <cstdint>

#include "platform/gpu.h"
#include "render/frame_pixels.h"

namespace kelvane {

struct Scene;

// Everything the scene made on the GPU goes, while its context is still current.
void drop_scene_gpu(Scene& scene);

// The renderer and the panel's glass made on `gpu`, the water left out where the desktop shows
// (`see_through`); the frame is made again at the window's next size.
void remake_scene_gpu(Scene& scene, const Gpu& gpu, std::uint32_t glass_look, bool see_through);

// Where no fish or panel is drawn the frame stays clear and the desktop shows.
void leave_out_water(Scene& scene, bool see_through);

// The frame and its "record" target made again at `frame`'s size.
void resize_scene_target(Scene& scene, const FrameSize& frame);

}  // namespace kelvane
