#pragma once
// A tuning host for tests: switches set by hand, files held in memory (every write moves the file's
// time on by a second), and the lines kept instead of written.

#include <chrono>
#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "tuning/tuning_host.h"

namespace kelvane::testing_support {

class FakeTuningHost final : public TuningHost {
 public:
  std::optional<std::string> tune_variable;
  bool playtest = false;
  std::optional<std::filesystem::path> folder;
  bool refuse_saves = false;
  // Runs inside every read, before the bytes are handed over.
  std::function<void()> during_read;

  // Writes the file as a change: its time moves on.
  void put(const std::filesystem::path& path, std::string bytes) {
    files_[path] = File{std::move(bytes), ++clock_};
  }
  // Rewrites the bytes and keeps the time the file had.
  void put_keeping_time(const std::filesystem::path& path, std::string bytes) {
    files_.at(path).bytes = std::move(bytes);
  }
  void remove(const std::filesystem::path& path) { files_.erase(path); }
  std::optional<std::string> file(const std::filesystem::path& path) const {
    auto at = files_.find(path);
    if (at == files_.end()) return std::nullopt;
    return at->second.bytes;
  }

  // Everything written so far, then forgotten.
  std::string take_lines() {
    std::string all;
    for (const std::string& line : lines_) all += line;
    lines_.clear();
    return all;
  }
  int reads() const { return reads_; }
  std::size_t last_cap() const { return last_cap_; }

  std::optional<std::string> tuning_file_variable() override { return tune_variable; }
  bool test_mode() override { return playtest; }
  std::optional<std::filesystem::path> data_folder() override { return folder; }
  std::optional<std::filesystem::file_time_type> last_write_time(const std::filesystem::path& path) override {
    auto at = files_.find(path);
    if (at == files_.end()) return std::nullopt;
    return std::filesystem::file_time_type(std::chrono::seconds(at->second.time));
  }
  Result<std::string> read_file(const std::filesystem::path& path, std::size_t max_bytes) override {
    ++reads_;
    last_cap_ = max_bytes;
    if (during_read) during_read();
    auto at = files_.find(path);
    if (at == files_.end()) return fail("No such file or directory");
    return at->second.bytes.substr(0, max_bytes);
  }
  Status save_file(const std::filesystem::path& path, std::string_view bytes) override {
    if (refuse_saves) return fail("Permission denied");
    put(path, std::string(bytes));
    return {};
  }
  void write_line(std::string_view line) override { lines_.emplace_back(line); }

 private:
  struct File {
    std::string bytes;
    long long time = 0;
  };
  std::map<std::filesystem::path, File> files_;
  long long clock_ = 1000;
  std::vector<std::string> lines_;
  int reads_ = 0;
  std::size_t last_cap_ = 0;
};

}  // namespace kelvane::testing_support
