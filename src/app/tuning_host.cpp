/*
 * Serves the tuning code from three values fixed at construction and from the platform's file
 * calls, with failures handed back as values.
 */
#include "app/tuning_host.h"

#include <cerrno>
#include <system_error>

#include "base/program_line.h"
#include "platform/data_folder.h"
#include "platform/files.h"

namespace kelvane {

namespace fs = std::filesystem;

std::optional<std::string> SystemTuningHost::tuning_file_variable() { return tune_; }

bool SystemTuningHost::test_mode() { return test_mode_; }

std::optional<fs::path> SystemTuningHost::data_folder() { return settings_folder(move_); }

std::optional<fs::file_time_type> SystemTuningHost::last_write_time(const fs::path& path) {
  // The error_code overload reports failure without throwing, so a file that is missing or cannot
  // be examined simply has no time.
  std::error_code error;
  fs::file_time_type time = fs::last_write_time(path, error);
  if (error) return std::nullopt;
  return time;
}

Result<std::string> SystemTuningHost::read_file(const fs::path& path, std::size_t max_bytes) {
  auto bytes = read_file_capped(path, max_bytes);
  if (!bytes) return std::unexpected(bytes.error());
  // The capped reader takes a missing file calmly; for a tuning file it is a refusal like any other.
  if (!*bytes) return fail(describe_os_error(ENOENT));
  // Two layers come off here: the outer one held a failed read, the inner one a missing file, and
  // both were checked above.
  return std::move(**bytes);
}

Status SystemTuningHost::save_file(const fs::path& path, std::string_view bytes) {
  // The qualified name is needed: a bare save_file would find this method first and call itself
  // without end.
  return kelvane::save_file(path, bytes);
}

void SystemTuningHost::write_line(std::string_view line) { write_whole_line(line); }

}  // namespace kelvane
