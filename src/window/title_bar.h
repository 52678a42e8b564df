#pragma once
// The window draws its own frame: the panel's minimise, maximise and close buttons in the top
// right corner, resize edges 6 points wide (corners reaching 16 points along each edge) and the
// top 40-point strip that moves the window.

#include <cstdint>

namespace kelvane {

// 0 minimise, 1 maximise, 2 close, 255 none; points from the window's inner top left.
std::uint8_t title_bar_hit(float x, float y, float width, bool maximised);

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

// What a point of the window (points) is to the system: a resize edge of a restored window, the
// draggable strip, else the game's.
WindowHit window_hit(float x, float y, float width, float height, bool maximised);

}  // namespace kelvane
