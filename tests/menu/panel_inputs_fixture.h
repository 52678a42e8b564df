#pragma once
// The panel's inputs for a window of a size, its menu button in a corner: what the layout tests vary.

#include "menu/menu_state.h"

namespace kelvane::test {

inline PanelInputs window(float w, float h, MenuCorner corner = MenuCorner::BottomRight) {
  PanelInputs in;
  in.width = w;
  in.height = h;
  in.corner = corner;
  return in;
}

}  // namespace kelvane::test
