#pragma once
// The collection and prestige files on disk: where they are, reading them at start-up (a damaged
// file set aside, a file of a later Kelvane left untouched), saving them whole, and the
// start-over, which writes both. Their formats are in collection/collection_file.h and
// collection/prestige.h.

#include <cstdint>
#include <expected>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/error.h"
#include "catch/catch_log.h"
#include "catch/wild_pool.h"
#include "collection/collection_file.h"
#include "collection/prestige.h"
#include "platform/data_folder.h"

namespace kelvane {

// The data folder's "collection", or none without a data folder.
std::optional<std::filesystem::path> collection_path(OldFolderMove move = OldFolderMove::NothingToMove);

// The collection in the file; a missing file is an empty collection.
std::expected<Collection, RecordRefusal> read_collection(const std::filesystem::path& path);

// Saves the whole file; the error is "{path}: {system's text}".
Status write_collection(const std::filesystem::path& path, const Collection& collection);

enum class CollectionStatus : std::uint8_t {
  Read,          // read, or no data folder
  SetAsideNew,   // a damaged file was set aside; a new one is saved in its place
  NotSaved,      // a damaged file could not be set aside; nothing is saved this run
  LaterVersion,  // a later Kelvane's file, left as it is; nothing is saved this run
};

// The launch line's words for the status.
std::string_view collection_status_phrase(CollectionStatus status);

struct CollectionForRun {
  Collection collection;
  // Where this run saves the collection; none when it must save nothing (and then the catch log and
  // the prestige record, which belong with it, are not read either).
  std::optional<std::filesystem::path> path;
  CollectionStatus status = CollectionStatus::Read;
  std::optional<std::string> notice;  // a whole "kelvane: ..." line
};

// The start-up's collection: none gives an empty one; a damaged file is set aside (stamped with the
// seconds since 1970) and a new one begins.
CollectionForRun load_collection(const std::optional<std::filesystem::path>& path, std::uint64_t stamp);

struct PrestigeForRun {
  PrestigeRecord record;
  // Off when the prestige file must not be written this run: a later Kelvane's file, or a damaged
  // one that could not be set aside.
  bool start_over = true;
  std::optional<std::string> notice;  // a whole "kelvane: ..." line
};

// The start-up's prestige record from the folder's "prestige"; no folder or no file is prestige 0.
PrestigeForRun read_prestige(const std::optional<std::filesystem::path>& folder, std::uint64_t stamp);

// Closes the run: the collection file is copied beside itself as "collection.before-prestige-{n}"
// (never over an earlier copy: then "-1", "-2", ...), the prestige file gets the run and count n,
// and the empty collection is saved. On an error nothing the game reads has changed: the
// prestige file is put back when the empty collection cannot be saved.
Result<PrestigeRecord> start_over(const std::filesystem::path& folder, const PrestigeRecord& record, const Run& run);

// The player's files as the game keeps them.
struct PlayerFiles {
  std::optional<std::filesystem::path> folder;  // none when the run saves no collection
  Collection collection;                        // the saved collection
  PrestigeRecord prestige;
  bool start_over = true;
  std::vector<CatchLogEntry> catch_log;
  bool catch_log_saved = true;
};

// The start-over command over the player's files, at `now`: without a folder it does nothing
// (none). Otherwise it gives the note the tank shows, which the caller shows (and writes to standard
// error): "prestige {n}" once the run is closed, the collection emptied and written, and the catch
// log copied aside as "catches.before-prestige-{n}" and emptied; a log that cannot be copied aside
// stays as it is, with one line, and is not saved again this run (`catch_log_saved` turns off). Or
// "could not start over: nothing changed", with nothing in memory or on disk that the game reads
// changed, after the one line "kelvane: could not start over: {why}". The rest of the game's reset
// is the window's.
std::optional<std::string> start_over_command(PlayerFiles& files, std::span<const WildSpecies> pool,
                                              std::uint64_t now);

}  // namespace kelvane
