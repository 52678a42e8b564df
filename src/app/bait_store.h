#pragma once
// The bait file on disk, "bait" in the data folder: read at start-up by the copy of the game that
// holds the one-at-a-time lock (a missing file starts the player with one plain worm, a damaged
// one is set aside and the bait starts again, a later Kelvane's file switches bait off for the
// run and is left whole), and `write_bait`, the whole file. The window's saver keeps it as the bait
// changes. The format is visitors/bait_file.h's.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "base/error.h"
#include "visitors/bait.h"
#include "visitors/bait_file.h"
#include "window/bait_for_run.h"

namespace kelvane {

// Saves the whole file; the error is "{path}: {system's text}".
Status write_bait(const std::filesystem::path& path, const BaitState& state);

// What reading the bait file came to.
struct BaitLoaded {
  BaitState state;
};
struct BaitFresh {  // there was no file; a new one was written
  BaitState state;
};
struct BaitSetAside {  // the file could not be used: kept under `kept`, a new one written
  std::filesystem::path kept;
  std::string message;  // "{path}: {reason}"
  BaitState state;
};
struct BaitOff {  // bait is off for the run
  std::string message;
};
using BaitLoad = std::variant<BaitLoaded, BaitFresh, BaitSetAside, BaitOff>;

// Reads the file at `path`, `now` in seconds since 1970 stamping a set-aside copy; a fresh record
// takes one output of the splitmix64 `seed` stream for its chest clock.
BaitLoad read_bait_file(const std::filesystem::path& path, std::uint64_t now, std::uint64_t& seed);


// The start-up's reading in the data folder `folder`, seeded with the run's seed XOR now.
BaitForRun load_bait_for_run(const std::filesystem::path& folder, std::uint64_t run_seed, std::uint64_t now);

}  // namespace kelvane
