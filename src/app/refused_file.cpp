/*
 * Turns a refused record file into a notice line and a verdict on writing. The refusal's kind is
 * tested first, so a later version's file is never moved.
 */
#include "app/refused_file.h"

#include <fmt/format.h>

#include "base/program_line.h"

namespace kelvane {

RefusedFile refused_file(const std::filesystem::path& path, const RecordRefusal& refusal, std::uint64_t stamp,
                         std::string_view moved_tail, std::string_view off_tail) {
  if (refusal.kind == RecordRefusal::Kind::LaterVersion) {
    const std::string line =
        fmt::format("{}: version {}, from a later Kelvane{}", path.string(), refusal.version, off_tail);
    return RefusedFile{false, program_line(line)};
  }
  // Only a file that was really moved away frees its path, so this branch alone gives `writable`
  // as true.
  auto kept = set_aside_unreadable(path, stamp);
  if (kept) {
    const std::string line = fmt::format("{}: kept as {}, {}", refusal.message, kept->string(), moved_tail);
    return RefusedFile{true, program_line(line)};
  }
  const std::string line =
      fmt::format("{}: could not set it aside ({}){}", refusal.message, kept.error().message, off_tail);
  return RefusedFile{false, program_line(line)};
}

}  // namespace kelvane
