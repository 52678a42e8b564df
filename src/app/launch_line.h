#pragma once
// The line the game writes once its tank is ready: what swims and what the player has.

#include <cstdint>
#include <string>

#include "app/player_files.h"
#include "school/aquarium.h"
#include "session/session_event.h"

namespace kelvane {

struct LaunchLine {
  AquariumMember aquarium = AquariumMember::Caught;  // the settings' aquarium kind
  std::uint64_t caught_species = 0;                   // distinct caught wild species of the cast
  std::uint64_t school_fish = 0;                      // fish of the school the run starts with
  std::uint64_t prestige = 0;                         // start-overs made
  CollectionStatus status = CollectionStatus::Read;
};

// "kelvane: tank at launch: aquarium={kind}, caught {n} species, school {n} fish, prestige {n},
// {status}" and a line feed; counts above 65535 show as 65535.
std::string launch_line(const LaunchLine& line);

// The same facts as the window's first session event; counts above 65535 as 65535, and a file of a
// later version (nothing saved) as "not_saved".
LaunchEvent launch_event(const LaunchLine& line);

}  // namespace kelvane
