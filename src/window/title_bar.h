#pragma once
// The window draws its own frame: the panel's minimise, maximise and close buttons in the top
// right corner, resize edges 6 points wide (corners reaching 16 points along each edge) and the
// top 40-point strip that moves the window.

#include <cstdint>
#include <optional>

#include "ui/caption.h"

namespace kelvane {

// The button at a point, in points from the window's inner top left.
std::optional<CaptionButton> title_bar_hit(float x, float y, float width, bool maximised);

enum class WindowHit : std::uint8_t {
  Normal,  // the game's own: the panel takes the three buttons
  Caption,
  TopLeft,
  Top,
  TopRight,
  Right,
  BottomRight,
  Bottom,
  BottomLeft,
  Left,
};

// The caption bar fades in while the pointer is over the window and its clicks stay on it, and out
// otherwise, over a quarter second each way (at once under reduced motion).
float step_caption_fade(float fade, bool wanted, double dt, bool reduced_motion);

// The caption button under the pointer while the bar shows (the short bar has no buttons).
std::optional<CaptionButton> caption_button_under(float fade, CaptionLook caption, bool pointer_inside, float x,
                                                  float y, float width);

// What a point of the window (points) is to the system: a resize edge of a restored window, the
// draggable strip, else the game's.
WindowHit window_hit(float x, float y, float width, float height, bool maximised);

}  // namespace kelvane
