#pragma once
// The panel's quads in the overlay pass: the stored scissor records cut [first, last) into ranges,
// each drawn with its own scissor (the whole target between clip spans).

#include <cstdint>
#include <span>
#include <vector>

#include "platform/gpu.h"
#include "render/glass.h"

namespace kelvane {

struct UiRange {
  GpuRect rect;
  std::uint32_t first = 0;
  std::uint32_t end = 0;
};

// The ranges to draw, in order: gaps take the full rectangle; empty ranges and empty rectangles
// are dropped.
std::vector<UiRange> ui_draw_ranges(std::span<const UiScissor> scissors, std::uint32_t first, std::uint32_t last,
                                    GpuRect full);

// Readies the kept glass picture for this frame's quads on a target of this size: draws into it the
// glass quads that are new or changed and marks which quads the overlay pass draws from it. Goes
// before the overlay pass.
void keep_glass_quads(Glass& glass, const GpuTarget& target);

// Binds what the panel's quads read, with `blurred` as the blurred tank behind the frosts.
void bind_ui_inputs(const Glass& glass, const GpuTexture& blurred);

// Draws quads [first, last) of the current slot into the pass under way, every range held inside
// `within` (the full rectangle when the whole target is drawn).
void ui_pass_draw(const Glass& glass, std::uint32_t first, std::uint32_t last, GpuRect full, GpuRect within);

}  // namespace kelvane
