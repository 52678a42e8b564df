#pragma once
// A run of panel text as glyph quads: the font's height centred in the line box, each character
// drawn from the glyph atlas at its exact device-pixel size, with a shadow, or over the desktop a
// halo, in a contrasting colour unless the text is in the look's own ink.

#include <vector>

#include "ui/panel_frame.h"
#include "render/glyph_runs.h"
#include "render/ui_quad.h"
#include "text/glyph_atlas.h"
#include "text/look_state.h"

namespace kelvane {

// Appends the run's quads. `halo_waiting` is scratch space for the glyphs that wait behind their
// halos; passing it in lets a frame reuse it.
// With `runs` (kept with `atlas` and emptied with it), a run laid out on the last frame with the
// same key is copied from there.
void append_glyph_run(std::vector<Quad>& quads, const cmd::Text& text, float dpr, const LookState& look,
                      UiFonts& fonts, GlyphAtlas& atlas, std::vector<Quad>& halo_waiting, GlyphRuns* runs = nullptr);

}  // namespace kelvane
