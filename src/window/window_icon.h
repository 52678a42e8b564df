#pragma once
// The window's icon: a small orange fish on deep water, drawn here pixel by pixel at 16 x 16 and
// doubled for 32 x 32.

#include <vector>

#include "platform/x11_desktop.h"

namespace kelvane {

// The 16 and the 32 pixel pictures, ARGB.
std::vector<IconPicture> window_icons();

}  // namespace kelvane
