#pragma once
// Where the windowed game keeps the player's own records between runs. The window makes no file
// calls of its own: app/ supplies the data folder's files, a test its own.

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "base/error.h"
#include "catch/catch_log.h"
#include "collection/collection.h"
#include "platform/file_saver.h"

namespace kelvane {

// What a start-over left: the note the tank shows, and whether the run was closed (then `count` is
// the new prestige count). A refusal has already said why on standard error.
struct StartedOver {
  std::string note;
  bool done = false;
  std::uint32_t count = 0;
};

class PlayerStore {
 public:
  virtual ~PlayerStore() = default;
  // The whole collection file as it is to be saved; none: this store saves no collection.
  virtual std::optional<FileSnapshot> collection_file(const Collection& collection) = 0;
  // The whole catch log file; none: this run's catch log is not saved.
  virtual std::optional<FileSnapshot> catch_log_file(std::span<const CatchLogEntry> entries) = 0;
  // Closes the run over the collection and the catch log as they are now, at `now` seconds since
  // 1970: the files set aside, the prestige record counted on, both emptied. None: this store keeps
  // no folder to start over in.
  virtual std::optional<StartedOver> start_over(const Collection& collection,
                                                std::span<const CatchLogEntry> entries, std::uint64_t now) {
    (void)collection, (void)entries, (void)now;
    return std::nullopt;
  }
};

}  // namespace kelvane
