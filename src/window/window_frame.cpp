#include "window/window_frame.h"

#include "school/step.h"

namespace kelvane {

void read_pointer(PointerState& pointer, const std::optional<PointerSample>& sample, float width, float height,
                  ThroughState through) {
  if (!sample) return;
  pointer.at = {sample->x, sample->y};
  pointer.inside = sample->x >= 0.0f && sample->x < width && sample->y >= 0.0f && sample->y < height;
  if (through != ThroughState::On && !sample->over_window) pointer.inside = false;
}

void window_panel_inputs(PanelInputs& inputs, const Settings& settings, const WindowChrome& chrome,
                         ThroughState through, const PointerState& pointer, float width, float height) {
  inputs.width = width;
  inputs.height = height;
  if (inputs.caption != CaptionLook::ShortBar)
    inputs.caption = chrome.maximised ? CaptionLook::Maximised : CaptionLook::Normal;
  inputs.corner = settings.cog;
  inputs.cog_opacity = settings.cog_opacity;
  inputs.passing = through == ThroughState::On || (through == ThroughState::Off && settings.through);
  inputs.hotkey = settings.hotkey;
  inputs.lock_in_keys = settings.lock_in_keys;
  inputs.lock_in_minutes = settings.lock_in_minutes;
  inputs.hover = pointer.inside;
}

void DesktopPointer::step_slice(World& world, double slice) {
  clock += slice;
  move_world_pointer(world, at);
}

}  // namespace kelvane
