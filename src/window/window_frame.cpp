/*
 * Turns a desktop pointer sample into the frame's pointer state, then gathers that state's inside
 * flag, the settings and the window chrome into the value the panel reads.
 */
#include "window/window_frame.h"

#include "school/step.h"

namespace kelvane {

void read_pointer(PointerState& pointer, const std::optional<PointerSample>& sample, float width, float height,
                  ThroughState through) {
  if (!sample) return;
  pointer.at = {sample->x, sample->y};
  pointer.inside = sample->x >= 0.0f && sample->x < width && sample->y >= 0.0f && sample->y < height;
  // While clicks pass through, the bounds alone decide; otherwise a point within them still counts
  // as outside when the sample is not over the window.
  if (through != ThroughState::On && !sample->over_window) pointer.inside = false;
}

WindowPanelView window_panel_view(const Settings& settings, const WindowChrome& chrome, ThroughState through,
                                  const PointerState& pointer, float width, float height) {
  // A through state that is neither On nor Off gives passing false, even with the setting on.
  return WindowPanelView{.width = width,
                         .height = height,
                         .maximised = chrome.maximised,
                         .corner = settings.cog,
                         .cog_opacity = settings.cog_opacity,
                         .passing = through == ThroughState::On || (through == ThroughState::Off && settings.through),
                         .hotkey = settings.hotkey,
                         .lock_in_keys = settings.lock_in_keys,
                         .lock_in_minutes = settings.lock_in_minutes,
                         .hover = pointer.inside};
}

void DesktopPointer::step_slice(World& world, double slice) {
  clock += slice;
  move_world_pointer(world, at);
}

}  // namespace kelvane
