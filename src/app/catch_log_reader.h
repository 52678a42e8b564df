#pragma once
// The catch log reader: the file "catches" in the data folder, read once at start-up. It accepts
// exactly what the catch log's writer produces and never repairs a file:
//
//   quorl catches 1
//   catch KEY CM AT        (KEY a collection key, CM centimetres with one decimal, AT seconds)

#include <cstdint>
#include <expected>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace kelvane {

inline constexpr std::size_t catch_log_max_bytes = 1048576;
inline constexpr std::uint32_t catch_log_version = 1;

struct CatchEntry {
  std::string key;
  std::uint64_t at = 0;
  std::uint32_t tenths = 0;  // the length in tenths of a centimetre
  friend bool operator==(const CatchEntry&, const CatchEntry&) = default;
};

struct CatchLogRefusal {
  // A file of a later version is whole and ours to leave alone; anything else is damaged.
  enum class Kind : std::uint8_t { Damaged, LaterVersion };
  Kind kind = Kind::Damaged;
  std::string message;  // "{path}: {reason}"
};

// The entries in file order; a missing file is an empty log. The first fault ends the reading.
std::expected<std::vector<CatchEntry>, CatchLogRefusal> read_catch_log_file(const std::filesystem::path& path);

// The start-up's reading of the catch log.
struct CatchLogForRun {
  std::vector<CatchEntry> entries;
  // False when the run must not write the catch log: the file comes from a later version, or a
  // damaged file could not be set aside (saving would destroy it).
  bool enabled = true;
  std::optional<std::string> notice;  // a whole "kelvane: ..." line for standard error
};

// Reads the log; a damaged file is set aside under an "unreadable-" name with the stamp (seconds
// since 1970) and the run starts a new log; a file of a later version is left untouched and the
// catch log is off for the run.
CatchLogForRun load_catch_log(const std::filesystem::path& path, std::uint64_t stamp);

}  // namespace kelvane
