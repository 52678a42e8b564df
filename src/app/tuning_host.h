#pragma once
// The live tuning's host over the platform: KELVANE_TUNE and test mode as the start-up read them, the
// data folder, the tuning file's last-write time, capped reads that refuse anything but a regular
// file (a FIFO never holds the game up), whole-file saves, and standard error for the lines.

#include "platform/data_folder.h"
#include "platform/env.h"
#include "tuning/tuning_host.h"

namespace kelvane {

class SystemTuningHost final : public TuningHost {
 public:
  // The run's old-folder move decides which data folder holds the playtest tuning file.
  // The switches are the run's, as the start-up read them.
  explicit SystemTuningHost(const EnvSwitches& env, OldFolderMove move = OldFolderMove::NothingToMove)
      : tune_(env.tune), test_mode_(env.playtest), move_(move) {}

  std::optional<std::string> tuning_file_variable() override;
  bool test_mode() override;
  std::optional<std::filesystem::path> data_folder() override;
  std::optional<std::filesystem::file_time_type> last_write_time(const std::filesystem::path& path) override;
  Result<std::string> read_file(const std::filesystem::path& path, std::size_t max_bytes) override;
  Status save_file(const std::filesystem::path& path, std::string_view bytes) override;
  void write_line(std::string_view line) override;

 private:
  std::optional<std::string> tune_;
  bool test_mode_ = false;
  OldFolderMove move_;
};

}  // namespace kelvane
