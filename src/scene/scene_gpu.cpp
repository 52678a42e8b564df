/*
 * Drops, remakes and resizes the scene's GPU members by assigning over them. A remake empties the
 * frame size and makes no target, so resize_scene_target has to follow.
 */
#include "scene/scene_gpu.h"

#include "scene/scene.h"

namespace kelvane {

void drop_scene_gpu(Scene& scene) {
  scene.renderer = Renderer{};
  scene.glass = Glass{};
  scene.target = GpuTarget{};
  scene.texture = GpuTexture{};
}

void remake_scene_gpu(Scene& scene, const Gpu& gpu, std::uint32_t glass_look, bool see_through) {
  scene.renderer = new_renderer(gpu);
  // The flag lives in the renderer, so it is set again after each new one.
  leave_out_water(scene, see_through);
  scene.glass = new_glass(gpu, glass_look);
  scene.look.see_through = see_through;
  scene.frame = {};
}

void leave_out_water(Scene& scene, bool see_through) { scene.renderer.no_water = see_through; }

void resize_scene_target(Scene& scene, const FrameSize& frame) {
  scene.frame = frame;
  scene.texture = new_texture(GpuFormat::Rgba8, frame.w_px, frame.h_px, "record");
  scene.target = new_target(scene.texture);
}

}  // namespace kelvane
