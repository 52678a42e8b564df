#pragma once
// The glass's passes of a frame: the frost holes, blur strength, scissor lists and copy rectangles
// worked out from the final quads, then the four "backdrop" passes (shrink, blur across, blur down,
// the sharp copy with holes) and the "overlay" pass of the panel's quads around its fish.

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/gpu.h"
#include "render/glass.h"
#include "render/renderer.h"
#include "render/ui_quad.h"

namespace kelvane {

struct BlurStrength {
  float sigma = 0.0f;         // blurred texels
  std::uint32_t reach = 0;    // taps each side
  bool operator==(const BlurStrength&) const = default;
};

// A blur of 12 points at the target, capped so its cost stops growing past a dpr of about 7.1.
BlurStrength blur_strength(float dpr);
// Its taps' weights.
BlurWeights blur_weights(BlurStrength strength);

// The FROST quads as holes, in quad order (all of them; callers use the first max_holes).
std::vector<Hole> frost_holes(std::span<const Quad> quads);

// Scissor lists in blurred texels for the shrink, across and down stages, one entry a hole.
std::array<std::vector<GpuRect>, 3> blur_scissors(std::span<const Hole> holes, std::uint32_t blurred_w,
                                                  std::uint32_t blurred_h, std::uint32_t reach);

// The target minus what the largest hole covers fully: four bands, or the whole target and three
// empty ones when the hole has no full inside.
std::array<GpuRect, 4> copy_rects(std::span<const Hole> holes, std::uint32_t width, std::uint32_t height);

// Where a hole covers every pixel's centre by more than half a pixel: past its rounded corners on one
// axis and two pixels in from its straight edges on the other, two bands (across, then down; an
// empty one where the hole is too small). The copy program clears all of it.
std::array<GpuRect, 2> hole_cover(const Hole& hole);

// The copy rectangles split by what each pixel needs: `blits`, where no used hole lies, copy the tank
// as it is; `draws`, round a hole's edge, need the copy program; the rest lies fully inside a hole,
// where the cleared target stays. Together they cover the rectangles once.
struct CopyParts {
  std::vector<GpuRect> blits;
  std::vector<GpuRect> draws;
};
CopyParts copy_parts(std::span<const GpuRect> rects, std::span<const Hole> holes);

// Sets the frost flag, targets, scissors and copy rectangles from the frame's quads and writes the
// four backdrop uniforms (the blur's weights among them).
void prepare_glass(Glass& glass, std::span<const Quad> quads, std::uint32_t width, std::uint32_t height, float dpr);

// Encodes the backdrop passes (with frost) and the overlay pass (with quads or panel fish) onto the
// target. `fish` may be null: no panel fish. Only `within` its rectangles is the target drawn again
// (the sharp copy and the overlay), and the blur only made again when `blur` says so.
// Binds what a backdrop pass of the set reads, `source` as its texture.
void bind_glass_set(const Glass& glass, const GpuTexture& source, const GlassBindings& set);

// Marks the frosts whose middles draw_glass_passes writes rather than blends (Glass::lone_middles).
void mark_lone_middles(Glass& glass);

void draw_glass_passes(Glass& glass, const GpuTarget& target, Renderer* fish, DrawWithin within = std::nullopt,
                       bool blur = true);

}  // namespace kelvane
