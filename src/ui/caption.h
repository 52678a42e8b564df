#pragma once
// The window's own caption: its three buttons and the ways its strip shows. Kept apart from the
// panel's vocabulary so the desktop code that hit-tests the strip needs nothing more.

#include <cstdint>

namespace kelvane {

enum class CaptionButton : std::uint8_t { Minimize, Maximize, Close };

// The strip of a window at its size, of a maximised one (restore in place of maximise, the buttons
// reaching the screen's edges), or the short bar without buttons.
enum class CaptionLook : std::uint8_t { Normal, Maximised, ShortBar };

}  // namespace kelvane
