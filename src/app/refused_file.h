#pragma once
// Reading a player's record file at start-up, and what the start-up does with one it cannot use: a
// damaged file is set aside under an "unreadable-" name, so that nothing is lost when the run
// writes a new one; a later Kelvane's file is left whole and the run writes none of its kind.

#include <cstddef>
#include <cstdint>
#include <expected>
#include <filesystem>
#include <string>
#include <string_view>

#include "base/record_file.h"
#include "platform/files.h"

namespace kelvane {

// The record in the file, read with a cap of one byte over `max_bytes` (so the parser sees the file
// is too big); a missing file is an empty record, a failed read the system's text after the path.
template <class T, class Parse>
std::expected<T, RecordRefusal> read_record_file(const std::filesystem::path& path, std::size_t max_bytes,
                                                 Parse parse) {
  auto read = read_file_capped(path, max_bytes + 1);
  if (!read) return std::unexpected(record_refusal(path.string(), read.error().message));
  if (!*read) return T{};
  return parse(**read, path.string());
}

struct RefusedFile {
  bool writable = false;  // false: the file is where it was, and the run must not write over it
  std::string notice;     // a whole "kelvane: ..." line
};

// A later version: left alone, "{path}: version {v}, from a later Kelvane{off_tail}". Damaged: set
// aside (stamped with the seconds since 1970) with "{message}: kept as {new path}, {moved_tail}", or,
// when it cannot be moved, "{message}: could not set it aside ({error}){off_tail}".
RefusedFile refused_file(const std::filesystem::path& path, const RecordRefusal& refusal, std::uint64_t stamp,
                         std::string_view moved_tail, std::string_view off_tail);

}  // namespace kelvane
