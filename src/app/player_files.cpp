#include "app/player_files.h"

#include <fmt/format.h>

#include <system_error>

#include "app/catch_log_file.h"
#include "app/refused_file.h"
#include "base/program_line.h"
#include "platform/files.h"

namespace kelvane {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view not_saved_tail = ": this run's catches are not saved";
constexpr std::string_view start_over_off_tail = ": start-over is off for this run";
constexpr std::string_view nothing_changed = "could not start over: nothing changed";

// A whole file of at most `max_bytes`, the most its reader at start-up takes; none when it does not
// exist. A larger one was not written by the game: the start-over stops at it and changes nothing.
Result<std::optional<std::string>> read_whole(const fs::path& path, std::size_t max_bytes) {
  auto bytes = read_file_capped(path, max_bytes + 1);
  if (bytes && *bytes && (*bytes)->size() > max_bytes) return fail("over {} bytes", max_bytes);
  return bytes;
}

// Copies the file whole beside itself under the extension, or, when a file of that name is there
// already (a start-over that failed later, a prestige record set aside), under the extension and
// "-1", "-2" and so on: an earlier copy is never replaced. Nothing to copy when it does not exist.
Status copy_aside(const fs::path& path, std::string_view extension, std::size_t max_bytes) {
  auto bytes = read_whole(path, max_bytes);
  if (!bytes) return fail("{}: {}", path.string(), bytes.error().message);
  if (!*bytes) return {};
  fs::path copy = with_extension(path, extension);
  for (std::uint64_t n = 1; !path_is_missing(copy); ++n)
    copy = with_extension(path, fmt::format("{}-{}", extension, n));
  if (auto saved = save_file(copy, **bytes); !saved) return fail("{}: {}", copy.string(), saved.error().message);
  return {};
}

Status remove_file(const fs::path& path) {
  std::error_code error;
  fs::remove(path, error);
  if (error) return fail(error.message());
  return {};
}

}  // namespace

std::optional<fs::path> collection_path(OldFolderMove move) {
  std::optional<fs::path> folder = settings_folder(move);
  if (!folder) return std::nullopt;
  return *folder / collection_file_name;
}

std::expected<Collection, RecordRefusal> read_collection(const fs::path& path) {
  return read_record_file<Collection>(path, collection_max_bytes, parse_collection);
}

Status write_collection(const fs::path& path, const Collection& collection) {
  if (auto saved = save_file(path, collection_text(collection)); !saved)
    return fail("{}: {}", path.string(), saved.error().message);
  return {};
}

std::string_view collection_status_phrase(CollectionStatus status) {
  switch (status) {
    case CollectionStatus::Read: return "collection read";
    case CollectionStatus::SetAsideNew: return "collection set aside, a new one started";
    case CollectionStatus::NotSaved: return "collection set aside, catches not saved";
    case CollectionStatus::LaterVersion: return "collection from a later Kelvane, catches not saved";
  }
  return "collection read";
}

CollectionForRun load_collection(const std::optional<fs::path>& path, std::uint64_t stamp) {
  CollectionForRun run;
  if (!path) return run;
  auto read = read_collection(*path);
  if (read) {
    run.collection = std::move(*read);
    run.path = path;
    return run;
  }
  // A later Kelvane's collection is whole: saving this run's catches over it would lose it.
  RefusedFile refused = refused_file(*path, read.error(), stamp, "starting a new collection", not_saved_tail);
  if (refused.writable) run.path = path;
  run.status = refused.writable                                       ? CollectionStatus::SetAsideNew
               : read.error().kind == RecordRefusal::Kind::LaterVersion ? CollectionStatus::LaterVersion
                                                                      : CollectionStatus::NotSaved;
  run.notice = std::move(refused.notice);
  return run;
}

PrestigeForRun read_prestige(const std::optional<fs::path>& folder, std::uint64_t stamp) {
  PrestigeForRun run;
  if (!folder) return run;
  const fs::path path = *folder / prestige_file_name;
  auto read = read_record_file<PrestigeRecord>(path, prestige_max_bytes, parse_prestige);
  if (read) {
    run.record = std::move(*read);
    return run;
  }
  // The next start-over would write a record over one this run could not read.
  RefusedFile refused = refused_file(path, read.error(), stamp, "starting at prestige 0", start_over_off_tail);
  run.start_over = refused.writable;
  run.notice = std::move(refused.notice);
  return run;
}

Result<PrestigeRecord> start_over(const fs::path& folder, const PrestigeRecord& record, const Run& run) {
  const PrestigeRecord next = next_prestige(record, run);
  const std::string copy_extension = fmt::format("before-prestige-{}", next.count);
  const fs::path collection = folder / collection_file_name;
  const fs::path prestige = folder / prestige_file_name;
  auto old_prestige = read_whole(prestige, prestige_max_bytes);
  if (!old_prestige) return fail("{}: {}", prestige.string(), old_prestige.error().message);
  if (auto copied = copy_aside(collection, copy_extension, collection_max_bytes); !copied)
    return std::unexpected(copied.error());
  if (auto saved = save_file(prestige, prestige_text(next)); !saved)
    return fail("{}: {}", prestige.string(), saved.error().message);
  if (auto emptied = write_collection(collection, Collection{}); !emptied) {
    // The game keeps the full collection: the record must not say the run was closed.
    Status back = *old_prestige ? save_file(prestige, **old_prestige) : remove_file(prestige);
    if (!back) {
      return fail("{}; the prestige record could not be put back either: {}: {}", emptied.error().message,
                  prestige.string(), back.error().message);
    }
    return std::unexpected(emptied.error());
  }
  return next;
}

std::optional<std::string> start_over_command(PlayerFiles& files, std::span<const WildSpecies> pool,
                                              std::uint64_t now) {
  if (!files.folder) return std::nullopt;
  auto refuse = [&](std::string_view why) {
    write_program_line(fmt::format("could not start over: {}", why));
    return std::string(nothing_changed);
  };
  if (!files.start_over) return refuse("the prestige record is kept as it is for this run");
  const Run run = prestige_run_counts(files.collection, pool, now);
  auto next = start_over(*files.folder, files.prestige, run);
  if (!next) return refuse(next.error().message);
  files.prestige = std::move(*next);
  files.collection = Collection{};
  files.catch_log.clear();
  if (files.catch_log_saved) {
    const fs::path log = *files.folder / catch_log_file_name;
    // The run is closed; a log that cannot be set aside is kept whole rather than emptied unkept,
    // and this run's catches are not written over it.
    const std::string extension = fmt::format("before-prestige-{}", files.prestige.count);
    if (auto copied = copy_aside(log, extension, catch_log_max_bytes); !copied) {
      files.catch_log_saved = false;
      write_program_line(fmt::format("could not set the catch log aside: {}; it is kept as it is and this run's "
                                     "catches are not logged",
                                     copied.error().message));
    } else if (auto emptied = write_catch_log(log, files.catch_log); !emptied) {
      write_program_line(fmt::format("could not empty the catch log: {}", emptied.error().message));
    }
  }
  return fmt::format("prestige {}", files.prestige.count);
}

}  // namespace kelvane
