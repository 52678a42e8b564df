#include "app/player_store_file.h"

#include "app/catch_log_file.h"
#include "app/player_files.h"

namespace kelvane {

Status FilePlayerStore::save_collection(const Collection& collection) {
  return write_collection(folder_ / collection_file_name, collection);
}

Status FilePlayerStore::save_catch_log(std::span<const CatchLogEntry> entries) {
  return write_catch_log(folder_ / catch_log_file_name, entries);
}

}  // namespace kelvane
