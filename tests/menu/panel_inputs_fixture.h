#pragma once
// The panel's inputs for a window of a size, its menu button in a corner: what the layout tests vary.
// `PanelOwners` holds what the inputs point at beyond the menu (the focus timer, the visitors' bank,
// the bait, the prestige count, the aquarium choices), for tests that set them by hand.

#include <cstdint>
#include <optional>
#include <vector>

#include "menu/menu_state.h"
#include "school/aquarium.h"
#include "visitors/focus_clock.h"
#include "visitors/wild_state.h"

namespace kelvane::test {

inline PanelInputs window(float w, float h, MenuCorner corner = MenuCorner::BottomRight) {
  PanelInputs in;
  in.width = w;
  in.height = h;
  in.corner = corner;
  return in;
}

struct PanelOwners {
  FocusClock focus;
  WildState visitors;
  BaitOffer bait;
  std::optional<std::uint32_t> prestige;
  std::vector<AquariumKind> aquarium_choices;

  void bank(std::uint64_t waiting) { visitors.bank = std::vector<VisitorEntry>(waiting); }
  // The inputs pointed at these owners.
  PanelInputs view(PanelInputs in) const {
    in.focus = &focus;
    in.visitors = &visitors;
    in.bait = &bait;
    in.prestige = &prestige;
    in.aquarium_choices = &aquarium_choices;
    return in;
  }
};

}  // namespace kelvane::test
