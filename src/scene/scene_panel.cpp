/*
 * Converts the glass and lens settings for the view and builds the panel's quads, with the
 * pointer's ring added to the frame.
 */
#include "scene/scene_panel.h"

#include <cmath>

#include "ui/ui_build.h"

namespace kelvane {

// Owns its quads from the start; after a move the source holds none, so quads() must not be called
// on it.
ScenePanel::ScenePanel() : quads_(std::make_unique<PanelQuads>()) {}
ScenePanel::ScenePanel(ScenePanel&&) noexcept = default;
ScenePanel& ScenePanel::operator=(ScenePanel&&) noexcept = default;
ScenePanel::~ScenePanel() = default;

ViewDials view_dials(const LiquidGlass& glass, const Lens& lens) {
  ViewDials dials{{glass.liquid, glass.rim, glass.glow, glass.depth}, glass.bend, std::nullopt};
  if (lens.on) dials.lens = Vec4f{lens.width, lens.bend, lens.split, lens.frost};
  return dials;
}

void draw_scene_panel(ScenePanel& panel, Glass& glass, UiFonts& fonts, const LookState& look, PanelFrame& frame,
                      std::optional<PanelPoint> pointer, std::uint32_t width, std::uint32_t height, float dpr,
                      const ViewDials& dials) {
  if (pointer) {
    // Appended last to land on top; a second call with the same frame would add another ring.
    frame.draw.push_back(
        cmd::Ring{{std::round(pointer->x), std::round(pointer->y)}, 6.0f, {1.0f, 1.0f, 1.0f, 0.9f}, 1.5f});
  }
  build_ui_quads(glass, panel.quads(), fonts, frame, width, height, dpr, look, dials);
}

}  // namespace kelvane
