#pragma once
// The window's `PlayerStore` over the data folder's "collection" and "catches" files.

#include <filesystem>

#include "window/player_store.h"

namespace kelvane {

class FilePlayerStore final : public PlayerStore {
 public:
  explicit FilePlayerStore(std::filesystem::path folder) : folder_(std::move(folder)) {}
  Status save_collection(const Collection& collection) override;
  Status save_catch_log(std::span<const CatchLogEntry> entries) override;

 private:
  std::filesystem::path folder_;
};

}  // namespace kelvane
