#pragma once
// How far a drawn page reaches, kept apart from the edge scroll that reads it: the scene keeps the
// last frame's without the menu's state and frame.

#include <cstdint>
#include <utility>
#include <vector>

#include "ui/panel_rect.h"

namespace kelvane {

// How far the frame's page reaches: the dive view's sections (section, offset), the greatest
// offsets (never negative), one page step, and the views that scroll.
struct Reach {
  std::vector<std::pair<std::uint8_t, float>> sections;
  bool has_side = false;
  float side_max = 0.0f;
  float page_max = 0.0f;
  float step_size = 48.0f;
  PanelRect page_view;
  PanelRect side_view;  // read while `has_side`
};

}  // namespace kelvane
