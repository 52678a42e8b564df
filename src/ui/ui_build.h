#pragma once
// Once a frame: the menu panel's draw list becomes the ui quads the glass draws. The quads are
// built in the draw list's order, the controls' motion and the groups' openings applied, the ghosts
// of groups that left appended over them, and the clip spans' scissors worked out; then the glass
// is prepared and everything uploaded.

#include <cstdint>
#include <vector>

#include "render/frame_view.h"
#include "render/glass.h"
#include "ui/panel_frame.h"
#include "ui/panel_ghosts.h"
#include "ui/ui_quads.h"

namespace kelvane {

// What the panel's quads keep from one frame to the next, beside the glass.
struct PanelQuads {
  DrawQuads built;                 // this frame's quads and item start indices
  std::vector<Quad> quads;         // the final list: the frame's quads, then the ghosts
  std::vector<UiScissor> scissors;
  std::uint32_t fish_marker = 0;
  PreviousPanel previous;          // the last frame's, for the ghosts
  std::vector<Ghost> ghosts;
};

// The CPU half: everything but the uploads. Empties a full glyph atlas first.
// With `runs` (kept with `atlas`), the text runs of the last frame are reused (ui/glyph_run.h).
void build_panel_quads(PanelQuads& panel, UiFonts& fonts, GlyphAtlas& atlas, const PanelFrame& frame,
                       const QuadContext& context, std::uint32_t width, std::uint32_t height,
                       GlyphRuns* runs = nullptr);

// The whole frame's build: the ring slot moves on, the ui view is written, the quads built, the
// glass prepared, the glyph rows and the quads uploaded.
void build_ui_quads(Glass& glass, PanelQuads& panel, UiFonts& fonts, const PanelFrame& frame, std::uint32_t width,
                    std::uint32_t height, float dpr, const LookState& look, const ViewDials& dials);

}  // namespace kelvane
