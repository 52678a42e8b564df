#pragma once
// Filters over one item of a folder listing: which entries a listing keeps and what of each. A
// skipped item (one that could not be read, or that does not pass) leaves no trace.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>

#include "base/error.h"
#include "session/session_record.h"

namespace kelvane {

// One entry as the folder listing reports it.
struct FolderItem {
  std::filesystem::path path;
  std::uint64_t size = 0;
};

// A session record: an extension of exactly "jsonl" (".jsonl" alone has none; the kind of entry is not
// looked at). Gives the path and the listed size.
std::optional<SessionFile> session_entry(const Result<FolderItem>& item);

// A catch tuning preset: a UTF-8 file name ending in ".toml"; gives the name without it.
std::optional<std::string> preset_entry(const Result<FolderItem>& item);

// A report waiting in the outbox: a UTF-8 file name ending in ".json" with a hyphen before that;
// gives the path and the text between the first hyphen and ".json".
std::optional<std::pair<std::filesystem::path, std::string>> outbox_entry(const std::filesystem::path& path);

}  // namespace kelvane
