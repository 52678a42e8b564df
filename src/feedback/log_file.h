#pragma once
// The window run's log file: with no one reading standard error, it goes into kelvane.log in the data
// folder (the run before moved to kelvane.prev.log, which also tells whether that run crashed), a
// keeper moves the log aside past 1 MiB, and a report takes the scrubbed tails of both.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <thread>

#include "platform/crash_record.h"
#include "session/identity.h"

namespace kelvane {

inline constexpr std::size_t log_tail_window = 32768;
inline constexpr std::size_t log_tail_lines = 200;
inline constexpr std::uint64_t log_move_limit = 1048576;
inline constexpr std::chrono::milliseconds log_keeper_period{60000};
inline constexpr std::string_view log_file_name = "kelvane.log";
inline constexpr std::string_view previous_log_file_name = "kelvane.prev.log";

// The last 200 lines of the file's last 32 KiB (a cut first line dropped, invalid UTF-8 made U+FFFD),
// joined by line feeds; nothing when the file is missing, unreadable or blank.
std::optional<std::string> read_log_tail(const std::filesystem::path& path);

// The same tail from the bytes read: `cut` when they are the end of a larger file.
std::optional<std::string> log_tail_text(std::string_view bytes, bool cut);

// True when one of the lines of the tail starts with "kelvane crashed:".
bool tail_shows_crash(std::string_view tail);

// The log files standard error has pointed at: the current one and the one it replaced. A file is
// closed only at its second replacement, so a thread still writing through an old handle never writes
// into a closed, reused one.
class CurrentLog {
 public:
  // Stores the file that standard error now points at.
  void replace(AppendFile file);
  // True once this process pointed standard error at a log.
  bool holds_log() const;

 private:
  mutable std::mutex lock_;
  std::optional<AppendFile> current_;
  std::optional<AppendFile> previous_;
};

// The process's one record: there is one standard error.
CurrentLog& current_log();

// Points standard error at the file and keeps the file in current_log().
void redirect_stderr(AppendFile file);

// When kelvane.log is over `limit` bytes: moves it to kelvane.prev.log and gives the fresh
// kelvane.log, which starts with the continued line. Else (or on any failure) nothing.
std::optional<AppendFile> reopen_log(const std::filesystem::path& data_folder, std::uint64_t limit);

// The keeper's body: every period, moves the log aside past 1 MiB, until stopped.
void log_watch(std::stop_token stop, const std::filesystem::path& data_folder, std::chrono::milliseconds period);

struct OpenedLog {
  bool crashed = false;  // the run before ended with a crash line in its log
  std::jthread keeper;   // "kelvane-log"; not running when no log was opened
};

// Sets up this run's log (nothing at all when standard error is read by someone): moves the last
// log aside, reads its crash line, points standard error at a fresh kelvane.log, writes the started
// line and starts the keeper. Every file error is silent.
OpenedLog open_log(const std::filesystem::path& data_folder, std::chrono::milliseconds keeper_period = log_keeper_period);

// The window run's one call, early in its start: open_log, then the crash hooks write the crash line.
// The keeper stops when the result is dropped at the end of the run.
OpenedLog start_window_log(const std::filesystem::path& data_folder);

// "--- {label} ---", a line feed and the file's tail; nothing when there is no tail.
std::optional<std::string> log_section(std::string_view label, const std::filesystem::path& path);

// The "last run" and "this run" sections joined by a line feed and scrubbed of the words; nothing
// when neither has a tail.
std::optional<std::string> log_text(const std::filesystem::path& data_folder, const IdentityWords& words);

// The report's log text: log_text with this machine's identity words, and nothing when this run
// opened no log (the files would be an older run's).
std::optional<std::string> log_for_report(const std::filesystem::path& data_folder);

}  // namespace kelvane
