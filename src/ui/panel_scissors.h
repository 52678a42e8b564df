#pragma once
// The scissors of the panel's clip spans (the body and the side pane): each span's rectangle in
// device pixels, carried along by the morph of an opening group it lies in, held to the target, with
// the quads its draw commands became.

#include <cstdint>
#include <span>
#include <vector>

#include "render/glass.h"
#include "ui/group_morph.h"
#include "ui/panel_frame.h"
#include "ui/panel_lists.h"

namespace kelvane {

// The quad ranges of the present clip spans, body first.
std::vector<QuadRange> clip_ranges(const PanelFrame& frame, std::span<const std::uint32_t> starts);

std::vector<UiScissor> clip_scissors(const PanelFrame& frame, std::span<const std::uint32_t> starts,
                                     std::span<const GroupMorph> morphs, float dpr, std::uint32_t width,
                                     std::uint32_t height);

}  // namespace kelvane
