#pragma once
// The one-off murmuration, figure and show a recording's options ask for (--murmur, --arrange,
// --show), each fired once at its scene time, with a line for a refusal.

#include <optional>
#include <string>
#include <vector>

#include "cli/options.h"

namespace kelvane {

struct World;

// The scheduled shows, each in scene seconds (the option's S plus the warm-up); a fired slot is
// emptied.
struct ShowSlots {
  std::optional<double> murmur;
  std::optional<double> figure;
  std::string figure_json;  // read against the scene's tank when it fires
  std::optional<double> show;
  ShowName show_name = ShowName::Hello;
};

ShowSlots schedule_shows(const Options& options);

// Fires the slots due at scene time `clock`, in the order murmuration, figure, show. Answers the
// sentences of the refusals, each for a "kelvane: " line.
std::vector<std::string> fire_due_shows(ShowSlots& slots, World& world, double clock);

}  // namespace kelvane
