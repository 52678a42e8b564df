#pragma once
// Loading the catch log, the file "catches" in the data folder, once at start-up (its format is
// in catch/catch_log.h).

#include <cstdint>
#include <expected>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "catch/catch_log.h"

namespace kelvane {

// The entries in file order; a missing file is an empty log. The first fault ends the reading.
std::expected<std::vector<CatchEntry>, CatchLogRefusal> read_catch_log_file(const std::filesystem::path& path);

// The start-up's reading of the catch log.
struct CatchLogForRun {
  std::vector<CatchEntry> entries;
  // False when the run must not write the catch log: the file comes from a later version, or a
  // damaged file could not be set aside (saving would destroy it).
  bool enabled = true;
  std::optional<std::string> notice;  // a whole "kelvane: ..." line, ended by one line feed
};

// Reads the log; a damaged file is set aside under an "unreadable-" name with the stamp (seconds
// since 1970) and the run starts a new log; a file of a later version is left untouched and the
// catch log is off for the run.
CatchLogForRun load_catch_log(const std::filesystem::path& path, std::uint64_t stamp);

}  // namespace kelvane
