#pragma once
// The window's `PlayerStore` over the data folder's "collection" and "catches" files.

#include <filesystem>

#include "app/player_files.h"
#include "window/player_store.h"

namespace kelvane {

class FilePlayerStore final : public PlayerStore {
 public:
  explicit FilePlayerStore(std::filesystem::path folder) : folder_(std::move(folder)) { files_.folder = folder_; }
  // The start-up's prestige record, and whether this run may start over and saves its catch log.
  FilePlayerStore(std::filesystem::path folder, const PlayerFiles& files) : FilePlayerStore(std::move(folder)) {
    files_.prestige = files.prestige;
    files_.start_over = files.start_over;
    files_.catch_log_saved = files.catch_log_saved;
  }
  std::optional<FileSnapshot> collection_file(const Collection& collection) override;
  std::optional<FileSnapshot> catch_log_file(std::span<const CatchLogEntry> entries) override;
  std::optional<StartedOver> start_over(const Collection& collection, std::span<const CatchLogEntry> entries,
                                        std::uint64_t now) override;

 private:
  std::filesystem::path folder_;
  PlayerFiles files_;  // the prestige record as this run keeps it
};

}  // namespace kelvane
