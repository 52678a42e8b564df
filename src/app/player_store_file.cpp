#include "app/player_store_file.h"

#include "app/catch_log_file.h"
#include "app/player_files.h"
#include "catch/wild_pool.h"

namespace kelvane {

Status FilePlayerStore::save_collection(const Collection& collection) {
  return write_collection(folder_ / collection_file_name, collection);
}

Status FilePlayerStore::save_catch_log(std::span<const CatchLogEntry> entries) {
  // A log this run may not write (from a later Kelvane, or kept whole by a start-over) stays as it is.
  if (!files_.catch_log_saved) return {};
  return write_catch_log(folder_ / catch_log_file_name, entries);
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
