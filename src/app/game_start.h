#pragma once
// The game's start-up after the settings and the admin state: the player's collection, prestige
// record and catch log read in that order (the latter two only where the collection is saved),
// the saved school lists fitted to the collection, the cast and the school the run starts with,
// and the launch line.

#include <cstdint>
#include <string>

#include "app/bait_store.h"
#include "app/player_files.h"
#include "cli/options.h"
#include "collection/collection.h"
#include "platform/data_folder.h"
#include "school/cast.h"
#include "school/school_source.h"
#include "session/session_event.h"
#include "settings/settings.h"

namespace kelvane {

struct GameStart {
  PlayerFiles files;  // the saved collection, the prestige record and the catch log
  BaitForRun bait;    // read only by the lock's holder, never with --headless
  CollectionStatus status = CollectionStatus::Read;
  Collection visible;  // the collection as the game shows it
  Cast cast;
  SchoolSource school;
  std::string launch_line;  // a whole "kelvane: tank at launch: ..." line
  LaunchEvent launch;       // the same counts for the session record
};

// Reads the player's files (each file's notice goes to standard error as it is read), fits the
// settings' school lists to the collection when it is saved, and builds the cast and the school.
// The bait is read only when this copy holds the one-at-a-time lock and the run is not --headless.
// Without `uses_folder` nothing of the data folder is read, set aside or saved.
GameStart start_game(const Options& options, Settings& settings, OldFolderMove move, std::uint64_t now,
                     bool holds_lock = false, bool uses_folder = true);

}  // namespace kelvane
