/*
 * Reads the catch log under a size cap and decides whether the run may write it. A refusal's kind
 * picks the path: a later version is left alone with the log off, while anything else is set
 * aside, and the log stays on only if that worked.
 */
#include "app/catch_log_reader.h"

#include <fmt/format.h>

#include "base/program_line.h"
#include "platform/files.h"

namespace kelvane {

std::expected<std::vector<CatchEntry>, CatchLogRefusal> read_catch_log_file(const std::filesystem::path& path) {
  auto read = read_file_capped(path, catch_log_max_bytes + 1);
  if (!read) {
    // An unreadable file counts as Damaged, so load_catch_log tries to set it aside too.
    return std::unexpected(CatchLogRefusal{CatchLogRefusal::Kind::Damaged,
                                           fmt::format("{}: {}", path.string(), read.error().message)});
  }
  if (!*read) return std::vector<CatchEntry>();
  return parse_catch_log(**read, path.string());
}

CatchLogForRun load_catch_log(const std::filesystem::path& path, std::uint64_t stamp) {
  CatchLogForRun run;
  auto read = read_catch_log_file(path);
  if (read) {
    run.entries = std::move(*read);
    return run;
  }
  const CatchLogRefusal& refusal = read.error();
  if (refusal.kind == CatchLogRefusal::Kind::LaterVersion) {
    run.enabled = false;
    run.notice = program_line(fmt::format("{}: the catch log is off for this run", refusal.message));
    return run;
  }
  auto kept = set_aside_unreadable(path, stamp);
  if (kept) {
    run.notice = program_line(fmt::format("{}: kept as {}, starting a new catch log", refusal.message, kept->string()));
  } else {
    // The old file is still at `path`, so saving must stay off.
    run.enabled = false;
    run.notice = program_line(fmt::format("{}: could not set it aside ({})", refusal.message, kept.error().message));
  }
  return run;
}

}  // namespace kelvane
