#pragma once
// The panel as the last frame drew it: what the pointer, the keys, the wheel and the click-through
// read between frames.

#include <cstdint>
#include <optional>
#include <vector>

#include "menu/page_reach.h"
#include "ui/panel_frame.h"

namespace kelvane {

struct PanelDrawn {
  std::optional<Reach> reach;  // how far the page reached
  // Its regions, which the pointer hovers and the clicks pass by until the next frame; none before
  // the first frame is drawn.
  std::optional<std::vector<HitRegion>> hits;
  std::uint32_t pages = 1;  // its open page's pages, which the page keys and the wheel turn
  DrawRange panel_hits;     // which of its regions are the open panel's, where Tab starts
  // Moves on whenever input or a message changes what the panel shows between frames; the hits
  // stand for the panel only while they were drawn at the count that stands.
  std::uint64_t generation = 0;
  std::optional<std::uint64_t> hits_generation;
  // Before the first frame is drawn: the panel laid out once for a step's presses, when one needs it.
  std::optional<std::vector<HitRegion>> step_hits;
};

}  // namespace kelvane
