/*
 * Keeps standard error in a log file and turns the ends of such files into text for reports.
 * open_log moves the last run's log aside, looks for a crash line in it, points standard error at
 * a new file and starts the keeper thread. The keeper runs log_watch, which repeats the move
 * through reopen_log once the log is too large. Both hand the new file to redirect_stderr, which
 * stores it in the process-wide CurrentLog. log_for_report asks that same object whether this run
 * has a log before it reads any file.
 */
#include "feedback/log_file.h"

#include <condition_variable>
#include <cstdio>
#include <fstream>
#include <system_error>
#include <vector>

#include <fmt/format.h>

#include "base/text_line.h"
#include "base/utf8.h"
#include "base/version.h"
#include "platform/files.h"
#include "platform/process.h"
#include "session/panic_record.h"

namespace kelvane {

namespace fs = std::filesystem;

namespace {

// Matched at the start of a line, so a line that merely quotes it further on does not count as a
// crash.
constexpr std::string_view crash_marker = "kelvane crashed:";

// Never reads more than the window, whatever the file's size; nothing on any error.
std::optional<std::string> read_window(const fs::path& path, bool& cut) {
  std::error_code error;
  if (!fs::is_regular_file(path, error)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  in.seekg(0, std::ios::end);
  const std::streamoff size = in.tellg();
  if (size < 0) return std::nullopt;
  // A file of 40,000 bytes is read from offset 7,232 and marked as cut; one of 32,768 or fewer is
  // read whole.
  const std::streamoff start = size > std::streamoff(log_tail_window) ? size - std::streamoff(log_tail_window) : 0;
  cut = start > 0;
  in.seekg(start);
  std::string bytes(static_cast<std::size_t>(size - start), '\0');
  in.read(bytes.data(), std::streamsize(bytes.size()));
  if (in.bad()) return std::nullopt;
  // The file can shrink between the measuring and the read, so just the bytes that arrived are
  // kept. A short read sets eof and fail but not bad, and so still gives its text.
  bytes.resize(static_cast<std::size_t>(in.gcount()));
  return bytes;
}

// Each byte that starts no valid character becomes one U+FFFD and the walk resumes at the very
// next byte, so valid text after a broken sequence is kept.
std::string with_replacements(std::string_view bytes) {
  std::string text;
  text.reserve(bytes.size());
  for (std::size_t at = 0; at < bytes.size();) {
    const std::size_t from = at;
    if (decode_utf8(bytes, at)) {
      text.append(bytes.substr(from, at - from));
    } else {
      append_utf8(text, U'\uFFFD');
      at = from + 1;
    }
  }
  return text;
}

void print_on_stderr(std::string_view line) {
  std::fwrite(line.data(), 1, line.size(), stderr);
  std::fflush(stderr);
}

}  // namespace

std::optional<std::string> read_log_tail(const fs::path& path) {
  bool cut = false;
  const std::optional<std::string> bytes = read_window(path, cut);
  if (!bytes) return std::nullopt;
  return log_tail_text(*bytes, cut);
}

std::optional<std::string> log_tail_text(std::string_view bytes, bool cut) {
  std::string text = with_replacements(bytes);
  if (cut) {
    // A cut window can begin mid-line or mid-character, so everything up to the first line feed
    // goes, even if the window happened to start on a whole line. Without a line feed nothing is
    // left and the result is none.
    const std::size_t feed = text.find('\n');
    text = feed == std::string::npos ? std::string() : text.substr(feed + 1);
  }
  const std::vector<std::string_view> lines = split_lines(text);
  const std::size_t first = lines.size() > log_tail_lines ? lines.size() - log_tail_lines : 0;
  std::string tail;
  for (std::size_t i = first; i < lines.size(); ++i) {
    if (i > first) tail += '\n';
    tail.append(lines[i]);
  }
  if (trim_unicode(tail).empty()) return std::nullopt;
  return tail;
}

bool tail_shows_crash(std::string_view tail) {
  for (std::string_view line : split_lines(tail))
    if (line.starts_with(crash_marker)) return true;
  return false;
}

void CurrentLog::replace(AppendFile file) {
  // Declared outside the locked block so that the oldest file is closed after the lock is
  // released. With A and then B stored, storing C closes A and keeps B open.
  std::optional<AppendFile> oldest;
  {
    std::scoped_lock hold(lock_);
    oldest = std::move(previous_);
    previous_ = std::move(current_);
    current_ = std::move(file);
  }
}

bool CurrentLog::holds_log() const {
  std::scoped_lock hold(lock_);
  return current_.has_value();
}

CurrentLog& current_log() {
  static CurrentLog log;
  return log;
}

void redirect_stderr(AppendFile file) {
  // Must come before replace, which takes the file over. The file used until now stays open as the
  // previous one, so standard error does not point at a closed file in between.
  point_stderr_at(file);
  current_log().replace(std::move(file));
}

std::optional<AppendFile> reopen_log(const fs::path& data_folder, std::uint64_t limit) {
  const fs::path log = data_folder / log_file_name;
  std::error_code error;
  const std::uintmax_t size = fs::file_size(log, error);
  // A missing log ends here through the error. A log of exactly the limit stays; one byte more
  // moves it.
  if (error || size <= limit) return std::nullopt;
  // On POSIX an open file follows its rename, so lines written before standard error is redirected
  // still land in the moved log. An older kelvane.prev.log is replaced.
  fs::rename(log, data_folder / previous_log_file_name, error);
  if (error) return std::nullopt;
  Result<AppendFile> fresh = AppendFile::create(log);
  if (!fresh) return std::nullopt;
  (void)fresh->write_all(fmt::format("kelvane {} log continued at {}: the earlier part is {}\n", kelvane_version,
                                     unix_seconds_now(), previous_log_file_name));
  return std::move(*fresh);
}

void log_watch(std::stop_token stop, const fs::path& data_folder, std::chrono::milliseconds period) {
  std::mutex lock;
  std::condition_variable_any wake;
  std::unique_lock hold(lock);
  for (;;) {
    // Nothing notifies this condition and its predicate is always false, so the wait ends by a
    // stop request, at once, or by the full period. The mutex guards no data; the wait just needs
    // one.
    wake.wait_for(hold, stop, period, [] { return false; });
    if (stop.stop_requested()) return;
    if (std::optional<AppendFile> fresh = reopen_log(data_folder, log_move_limit)) redirect_stderr(std::move(*fresh));
  }
}

OpenedLog open_log(const fs::path& data_folder, std::chrono::milliseconds keeper_period) {
  OpenedLog opened;
  // The default result stands for no log: no crash reported and no keeper running.
  if (stderr_is_read()) return opened;
  (void)create_private_folders(data_folder);
  std::error_code error;
  // Has to precede the creation of the new log under the same name. The error is ignored, since a
  // first run has no log to move.
  fs::rename(data_folder / log_file_name, data_folder / previous_log_file_name, error);
  if (const std::optional<std::string> tail = read_log_tail(data_folder / previous_log_file_name))
    opened.crashed = tail_shows_crash(*tail);
  Result<AppendFile> log = AppendFile::create(data_folder / log_file_name);
  if (!log) return opened;
  redirect_stderr(std::move(*log));
  print_on_stderr(fmt::format("kelvane {} started at {}\n", kelvane_version, unix_seconds_now()));
  try {
    // The folder is copied because the thread outlives this call and its reference. Destroying the
    // jthread requests the stop and joins.
    opened.keeper = std::jthread([folder = data_folder, keeper_period](std::stop_token stop) {
      set_thread_name("kelvane-log");
      log_watch(stop, folder, keeper_period);
    });
  } catch (const std::system_error&) {
    // The run goes on without a keeper: the log only grows.
  }
  return opened;
}

OpenedLog start_window_log(const fs::path& data_folder) {
  // Armed first: a crash just after the log's first line is written still ends it with its line.
  write_crash_lines();
  return open_log(data_folder);
}

std::optional<std::string> log_section(std::string_view label, const fs::path& path) {
  std::optional<std::string> tail = read_log_tail(path);
  if (!tail) return std::nullopt;
  return fmt::format("--- {} ---\n{}", label, *tail);
}

std::optional<std::string> log_text(const fs::path& data_folder, const IdentityWords& words) {
  std::string text;
  // The older log comes first. A file without a tail is left out along with its heading, and the
  // line feed between sections appears just when both exist.
  for (const auto& [label, name] : {std::pair{"last run", previous_log_file_name}, std::pair{"this run", log_file_name}}) {
    if (std::optional<std::string> section = log_section(label, data_folder / name)) {
      if (!text.empty()) text += '\n';
      text += *section;
    }
  }
  if (text.empty()) return std::nullopt;
  return scrub_text(text, words);
}

std::optional<std::string> log_for_report(const fs::path& data_folder) {
  if (!current_log().holds_log()) return std::nullopt;
  return log_text(data_folder, identity_words());
}

}  // namespace kelvane
