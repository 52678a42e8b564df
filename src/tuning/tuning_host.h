#pragma once
// What the live tuning needs of the world outside the program: the tester's switches, the data
// folder, the tuning file's text and last-write time, the marker beside it and a place for the
// lines meant for the person at the terminal. The tuning itself makes no OS call; app/ supplies the
// real host over the platform, and tests supply their own.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "base/error.h"

namespace kelvane {

class TuningHost {
 public:
  virtual ~TuningHost() = default;

  // KELVANE_TUNE as set (an empty value is still set), or none. Asked on every call that needs it.
  virtual std::optional<std::string> tuning_file_variable() = 0;
  // Test mode (KELVANE_PLAYTEST). Asked on every call that needs it.
  virtual bool test_mode() = 0;
  // The data folder, or none. Nothing is created.
  virtual std::optional<std::filesystem::path> data_folder() = 0;

  // The file's last-write time; none when its status cannot be had (no such file, no access).
  virtual std::optional<std::filesystem::file_time_type> last_write_time(const std::filesystem::path& path) = 0;
  // At most `max_bytes` bytes from the start of the file, never waiting on it: anything but a
  // regular file is refused. The error is a sentence, the system's own words for a missing file too.
  virtual Result<std::string> read_file(const std::filesystem::path& path, std::size_t max_bytes) = 0;
  // The bytes as the whole new file, all or nothing.
  virtual Status save_file(const std::filesystem::path& path, std::string_view bytes) = 0;

  // One whole line, as base/program_line.h makes it, where the person who started the program sees it.
  virtual void write_line(std::string_view line) = 0;
};

}  // namespace kelvane
