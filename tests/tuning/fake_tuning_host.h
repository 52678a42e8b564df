#pragma once
// A tuning host for tests: switches set by hand, files held in memory (every write moves the file's
// time on by a second), and the lines kept instead of written. Its bodies are in
// fake_tuning_host.cpp, compiled once for the programs that use it.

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
  FakeTuningHost();
  ~FakeTuningHost() override;

  std::optional<std::string> tune_variable;
  bool playtest = false;
  std::optional<std::filesystem::path> folder;
  bool refuse_saves = false;
  // Runs inside every read, before the bytes are handed over.
  std::function<void()> during_read;

  // Writes the file as a change: its time moves on.
  void put(const std::filesystem::path& path, std::string bytes);
  // Rewrites the bytes and keeps the time the file had.
  void put_keeping_time(const std::filesystem::path& path, std::string bytes);
  void remove(const std::filesystem::path& path);
  std::optional<std::string> file(const std::filesystem::path& path) const;

  // Everything written so far, then forgotten.
  std::string take_lines();
  int reads() const { return reads_; }
  std::size_t last_cap() const { return last_cap_; }

  std::optional<std::string> tuning_file_variable() override;
  bool test_mode() override;
  std::optional<std::filesystem::path> data_folder() override;
  std::optional<std::filesystem::file_time_type> last_write_time(const std::filesystem::path& path) override;
  Result<std::string> read_file(const std::filesystem::path& path, std::size_t max_bytes) override;
  Status save_file(const std::filesystem::path& path, std::string_view bytes) override;
  void write_line(std::string_view line) override;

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
