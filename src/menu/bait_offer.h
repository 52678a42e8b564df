#pragma once
// The bait as the panel shows it, apart from the menu state: the scene's props keep one without
// the panel's records.

#include "visitors/bait_view.h"

namespace kelvane {

// The bait as the panel shows it: whether this run keeps a bait record (only then is the Items
// place offered and does the chest open anything), and its worms and session.
struct BaitOffer {
  bool offered = true;
  BaitView view;
};

}  // namespace kelvane
