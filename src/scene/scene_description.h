#pragma once
// What a scene is started from: the choices the command line names one for one (size and scale,
// seed and clock, look, collection, visitors and bait, and what a recording scripts on top), plus
// what only the start-up can resolve: the cast, the collection's species, the stock and the Admin
// state. Plain data with zero-value defaults: the recording fills it from the command line, the
// window from the player's settings and its start-up, so the scene never reads the command line.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "cli/option_lists.h"
#include "cli/scene_choices.h"
#include "scene/scene_collection.h"
#include "school/cast.h"
#include "settings/admin_state.h"

namespace kelvane {

struct SceneDescription : SceneChoices {
  std::uint32_t glass_look = 0;     // KELVANE_GLASS3D, as the start-up read it
  Cast cast;
  std::vector<std::size_t> caught;  // --caught's species, in order ("all": every wild species)
  std::vector<SeenOption> seen;     // --seen
  std::optional<Stock> stock;       // --stock's collection and catch log
  AdminState admin;  // the start-up's in the window, --admin alone in a recording
  // Without a warm-up the school comes in with the first frame; these hand it out at set-up instead,
  // with no time passing: always, or when a visitor was brought.
  bool school_at_once = false;
  bool school_at_once_with_visitor = false;
};

}  // namespace kelvane
