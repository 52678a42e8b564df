#pragma once
// The catch log's file, "catches" in the data folder: read once at start-up, written whole after
// every landed catch (its format is in catch/catch_log.h).

#include <cstdint>
#include <expected>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "base/error.h"
#include "catch/catch_log.h"

namespace kelvane {

inline constexpr std::string_view catch_log_file_name = "catches";

// The entries in file order; a missing file is an empty log. The first fault ends the reading.
std::expected<std::vector<CatchLogEntry>, RecordRefusal> read_catch_log_file(const std::filesystem::path& path);

// Saves the whole log (the newest entries that fit the reader); the error is "{path}: {system's text}".
Status write_catch_log(const std::filesystem::path& path, std::span<const CatchLogEntry> entries);

// The start-up's reading of the catch log.
struct CatchLogForRun {
  std::vector<CatchLogEntry> entries;
  // False when the run must not write the catch log: the file comes from a later version, or a
  // damaged file could not be set aside (saving would destroy it).
  bool enabled = true;
  std::optional<std::string> notice;  // a whole "kelvane: ..." line, ended by one line feed
};

// Reads the log; a damaged file is set aside under an "unreadable-" name with the stamp (seconds
// since 1970) and the run starts a new log; a file of a later version, or a damaged one that cannot
// be set aside, is left untouched and the catch log is off for the run.
CatchLogForRun load_catch_log(const std::filesystem::path& path, std::uint64_t stamp);

}  // namespace kelvane
