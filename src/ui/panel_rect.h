#pragma once
// The menu panel's rectangles and points: the shared ones of base/rect.h, under the panel's names.

#include <array>

#include "base/rect.h"

namespace kelvane {

using PanelRect = Rect;
using PanelPoint = Point;

}  // namespace kelvane
