/*
 * Holds files in a map, each with its bytes and a time, and records reads and lines for the tests
 * to ask about. One clock serves every file and moves on with each put, which is what lets a
 * caller that compares write times see a change.
 */
#include "tuning/fake_tuning_host.h"

#include <chrono>
#include <utility>

namespace kelvane::testing_support {

FakeTuningHost::FakeTuningHost() = default;
FakeTuningHost::~FakeTuningHost() = default;

void FakeTuningHost::put(const std::filesystem::path& path, std::string bytes) {
  files_[path] = File{std::move(bytes), ++clock_};
}

void FakeTuningHost::put_keeping_time(const std::filesystem::path& path, std::string bytes) {
  // Throws std::out_of_range for a path that the map does not hold.
  files_.at(path).bytes = std::move(bytes);
}

void FakeTuningHost::remove(const std::filesystem::path& path) { files_.erase(path); }

std::optional<std::string> FakeTuningHost::file(const std::filesystem::path& path) const {
  auto at = files_.find(path);
  if (at == files_.end()) return std::nullopt;
  return at->second.bytes;
}

std::string FakeTuningHost::take_lines() {
  std::string all;
  for (const std::string& line : lines_) all += line;
  lines_.clear();
  return all;
}

std::optional<std::string> FakeTuningHost::tuning_file_variable() { return tune_variable; }

bool FakeTuningHost::test_mode() { return playtest; }

std::optional<std::filesystem::path> FakeTuningHost::data_folder() { return folder; }

std::optional<std::filesystem::file_time_type> FakeTuningHost::last_write_time(const std::filesystem::path& path) {
  auto at = files_.find(path);
  if (at == files_.end()) return std::nullopt;
  return std::filesystem::file_time_type(std::chrono::seconds(at->second.time));
}

Result<std::string> FakeTuningHost::read_file(const std::filesystem::path& path, std::size_t max_bytes) {
  // Counted before the lookup, so a read of a missing file counts too.
  ++reads_;
  last_cap_ = max_bytes;
  // Runs before the lookup, so a file it changes is read as changed.
  if (during_read) during_read();
  auto at = files_.find(path);
  if (at == files_.end()) return fail("No such file or directory");
  // A longer file is cut at the cap without an error.
  return at->second.bytes.substr(0, max_bytes);
}

Status FakeTuningHost::save_file(const std::filesystem::path& path, std::string_view bytes) {
  if (refuse_saves) return fail("Permission denied");
  // Saving goes through put, so the file's time moves on.
  put(path, std::string(bytes));
  return {};
}

void FakeTuningHost::write_line(std::string_view line) { lines_.emplace_back(line); }

}  // namespace kelvane::testing_support
