#include "app/player_store_file.h"

#include "app/catch_log_file.h"
#include "app/player_files.h"
#include "catch/wild_pool.h"

namespace kelvane {

std::optional<FileSnapshot> FilePlayerStore::collection_file(const Collection& collection) {
  return FileSnapshot{folder_ / collection_file_name, collection_text(collection)};
}

std::optional<FileSnapshot> FilePlayerStore::catch_log_file(std::span<const CatchLogEntry> entries) {
  // A log this run may not write (from a later Kelvane, or kept whole by a start-over) stays as it is.
  if (!files_.catch_log_saved) return std::nullopt;
  return FileSnapshot{folder_ / catch_log_file_name, catch_log_text(entries)};
}

std::optional<StartedOver> FilePlayerStore::start_over(const Collection& collection,
                                                       std::span<const CatchLogEntry> entries, std::uint64_t now) {
  files_.collection = collection;
  files_.catch_log.assign(entries.begin(), entries.end());
  const std::uint32_t before = files_.prestige.count;
  std::optional<std::string> note = start_over_command(files_, builtin_wild_pool(), now);
  if (!note) return std::nullopt;
  const bool done = files_.prestige.count != before;
  return StartedOver{std::move(*note), done, files_.prestige.count};
}

}  // namespace kelvane
