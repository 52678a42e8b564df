/*
 * Turns a panel frame into the quads and scissors the glass renderer draws. The outer function
 * picks the view slot, has the panel's quads built against the glass's own atlas, then hands the
 * results to the glass for upload. `PanelQuads` carries state between frames: the last frame's
 * quads, groups and clips feed the ghosts of the next, so the order of steps matters.
 */
#include "ui/ui_build.h"

#include "ui/control_motion.h"
#include "render/glass_passes.h"
#include "ui/group_morph.h"
#include "ui/panel_lists.h"
#include "ui/panel_scissors.h"

namespace kelvane {

void build_panel_quads(PanelQuads& panel, UiFonts& fonts, GlyphAtlas& atlas, const PanelFrame& frame,
                       const QuadContext& context, std::uint32_t width, std::uint32_t height, GlyphRuns* runs) {
  // Read before the reset, because the kept glyph runs and the ghosts must both learn that the
  // atlas was emptied.
  const bool atlas_cleared = atlas.full;
  reset_if_full(atlas);
  if (runs) {
    // The kept runs point into the atlas: emptied with it.
    if (atlas_cleared) clear_glyph_runs(*runs);
    next_glyph_runs(*runs);
  }

  build_draw_quads(frame, context, fonts, atlas, panel.built, runs);
  std::vector<Quad>& quads = panel.built.quads;
  const std::vector<std::uint32_t>& starts = panel.built.starts;
  std::vector<GroupQuads> groups = group_quad_ranges(frame.groups, starts);

  apply_control_motion(frame, quads, context.dpr, context.glass_look, groups);
  std::vector<GroupMorph> morphs = apply_openings(frame, quads, groups, context.dpr, context.glass_look);

  // Must come before `panel.previous` is overwritten below, as it compares this frame with the
  // last one.
  update_ghosts(panel.ghosts, panel.previous, frame, atlas_cleared);
  // Ghosts go into a copy, so `panel.built` keeps just the frame's own quads, which `starts`
  // indexes.
  panel.quads.assign(quads.begin(), quads.end());
  append_ghosts(panel.ghosts, frame, context.dpr, panel.quads);

  panel.scissors = clip_scissors(frame, starts, morphs, context.dpr, width, height);
  panel.fish_marker = panel.built.fish_marker;

  panel.previous.quads.assign(panel.quads.begin(), panel.quads.end());
  // `groups` is moved from here, so nothing after this may use it.
  panel.previous.groups = std::move(groups);
  panel.previous.clips = clip_ranges(frame, starts);
}

void build_ui_quads(Glass& glass, PanelQuads& panel, UiFonts& fonts, const PanelFrame& frame, std::uint32_t width,
                    std::uint32_t height, float dpr, const LookState& look, const ViewDials& dials) {
  const auto ring = static_cast<std::uint32_t>(glass.ui_views.size());
  // With three views the slot runs 0, 1, 2, 0; the test for an empty ring avoids a modulo by zero.
  glass.slot = ring == 0 ? 0 : (glass.slot + 1) % ring;
  write_ui_view(glass, frame_view(static_cast<float>(width), static_cast<float>(height), dpr, look, dials));

  build_panel_quads(panel, fonts, glass.atlas, frame, {dpr, glass.look, look}, width, height, &glass.glyph_runs);

  glass.scissors = panel.scissors;
  prepare_glass(glass, panel.quads, width, height, dpr);
  // Follows the build, which works on this same atlas, so glyphs placed for this frame are
  // included.
  upload_glyph_rows(glass);
  upload_ui_quads(glass, panel.quads);
  glass.fish_marker = panel.fish_marker;
}

}  // namespace kelvane
