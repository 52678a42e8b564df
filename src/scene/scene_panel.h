#pragma once
// The recorded scene's panel quads: the menu's frame and the scripted pointer's ring over it, built
// through the panel's quad build so both are drawn exactly as the window's panel draws them.
//
// Kept apart from scene.* so the panel's records need not share a file with the options.

#include <cstdint>
#include <memory>
#include <optional>

#include "render/frame_view.h"
#include "render/glass.h"
#include "ui/panel_frame.h"
#include "ui/panel_rect.h"
#include "settings/dials.h"
#include "text/fonts.h"
#include "text/look_state.h"

namespace kelvane {

struct PanelQuads;

// What the panel's quads keep from frame to frame.
class ScenePanel {
 public:
  ScenePanel();
  ScenePanel(ScenePanel&&) noexcept;
  ScenePanel& operator=(ScenePanel&&) noexcept;
  ~ScenePanel();
  PanelQuads& quads() { return *quads_; }

 private:
  std::unique_ptr<PanelQuads> quads_;
};

// The player's glass and lens as the view's shaders read them.
ViewDials view_dials(const LiquidGlass& glass, const Lens& lens);

// The frame's panel with the ring (6 points round, a line of 1.5, on whole points) drawn over
// everything when the pointer is shown; builds, prepares and uploads the glass's quads.
void draw_scene_panel(ScenePanel& panel, Glass& glass, UiFonts& fonts, const LookState& look, PanelFrame& frame,
                      std::optional<PanelPoint> pointer, std::uint32_t width, std::uint32_t height, float dpr,
                      const ViewDials& dials);

}  // namespace kelvane
