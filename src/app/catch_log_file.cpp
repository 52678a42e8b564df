/*
 * Loads and saves the catch log through the shared record-file helpers. A good read gives its
 * entries with saving on; a refused one leaves the entries empty, and refused_file decides whether
 * the run may write.
 */
#include "app/catch_log_file.h"

#include "app/refused_file.h"
#include "platform/files.h"

namespace kelvane {

std::expected<std::vector<CatchLogEntry>, RecordRefusal> read_catch_log_file(const std::filesystem::path& path) {
  return read_record_file<std::vector<CatchLogEntry>>(path, catch_log_max_bytes, parse_catch_log);
}

Status write_catch_log(const std::filesystem::path& path, std::span<const CatchLogEntry> entries) {
  if (auto saved = save_file(path, catch_log_text(entries)); !saved)
    return fail("{}: {}", path.string(), saved.error().message);
  return {};
}

CatchLogForRun load_catch_log(const std::filesystem::path& path, std::uint64_t stamp) {
  CatchLogForRun run;
  auto read = read_catch_log_file(path);
  if (read) {
    run.entries = std::move(*read);
    return run;
  }
  RefusedFile refused = refused_file(path, read.error(), stamp, "starting a new catch log",
                                     ": the catch log is off for this run");
  // A false value here must keep callers from write_catch_log, which would overwrite the refused
  // file.
  run.enabled = refused.writable;
  run.notice = std::move(refused.notice);
  return run;
}

}  // namespace kelvane
