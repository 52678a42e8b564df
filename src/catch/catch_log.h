#pragma once
// The catch log: one entry per landed catch (which fish, when, how long), kept whole in memory and
// written whole after each new entry. Its format, which the reader takes exactly as the writer
// makes it and never repairs:
//
//   quorl catches 1
//   catch KEY CM AT        (KEY a collection key, CM centimetres with one decimal, AT seconds)
//
// Reading and writing the file on disk is the app's.

#include <cstddef>
#include <cstdint>
#include <expected>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/record_file.h"

namespace kelvane {

inline constexpr std::size_t catch_log_max_bytes = 1048576;
inline constexpr std::uint32_t catch_log_version = 1;
inline constexpr std::size_t catch_log_max_entries = 20000;

struct CatchLogEntry {
  std::string key;           // a collection key: the slug, or the slug, "--" and a variant code
  std::uint64_t time = 0;    // Unix seconds of the catch
  std::uint32_t length = 0;  // tenths of a centimetre
  friend bool operator==(const CatchLogEntry&, const CatchLogEntry&) = default;
};

// The entries of a catch log's bytes in file order; the first fault ends the reading. `path` only
// names the file in the refusal.
std::expected<std::vector<CatchLogEntry>, RecordRefusal> parse_catch_log(std::string_view bytes,
                                                                        std::string_view path);

// Whether the reader takes the entry back: a key of at most 40 slug characters and a length of 0.1
// to 99999.9 cm. The writer leaves any other entry out: one line the reader refuses would cost the
// whole log at the next start.
bool catch_log_holds(const CatchLogEntry& entry);

// The first entry the file keeps: the oldest entries that would take the text past what the reader
// takes (catch_log_max_bytes) stay out, so a long log of long keys never makes a file that the
// next start would have to set aside.
std::size_t catch_log_fit_start(std::span<const CatchLogEntry> entries);

// The whole file: the header line, then one line per entry that the log holds from
// catch_log_fit_start on.
std::string catch_log_text(std::span<const CatchLogEntry> entries);

// Adds a landed catch the log holds at the end, then drops the oldest entries past 20,000 and those
// that would not fit the file.
void append_catch(std::vector<CatchLogEntry>& log, CatchLogEntry entry);

// The longest logged catch of a species over all its colours (keys `slug` and `slug--CODE`), in
// tenths of a centimetre; none when the log holds none.
std::optional<std::uint32_t> best_catch_length(std::span<const CatchLogEntry> log, std::string_view slug);

}  // namespace kelvane
