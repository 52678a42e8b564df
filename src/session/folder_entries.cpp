/*
 * Each filter judges one listed item by its file name alone and gives nothing for an item that
 * failed to read or does not fit, so a caller can keep whatever comes back.
 */
#include "session/folder_entries.h"

#include "base/utf8.h"

namespace kelvane {

std::optional<SessionFile> session_entry(const Result<FolderItem>& item) {
  if (!item) return std::nullopt;
  const std::string name = item->path.filename().string();
  const std::size_t dot = name.rfind('.');
  // The last dot decides: "a.b.jsonl" passes, "a.jsonl.bak" does not.
  if (dot == std::string::npos || dot == 0 || name.substr(dot + 1) != "jsonl") return std::nullopt;
  return SessionFile{item->path, item->size};
}

std::optional<std::string> preset_entry(const Result<FolderItem>& item) {
  if (!item) return std::nullopt;
  const std::string name = item->path.filename().string();
  if (!is_valid_utf8(name) || !name.ends_with(".toml")) return std::nullopt;
  return name.substr(0, name.size() - 5);
}

std::optional<std::pair<std::filesystem::path, std::string>> outbox_entry(const std::filesystem::path& path) {
  if (!path.has_filename()) return std::nullopt;
  const std::string name = path.filename().string();
  if (!is_valid_utf8(name) || !name.ends_with(".json")) return std::nullopt;
  const std::string stem = name.substr(0, name.size() - 5);
  // Only the first hyphen splits, so "x-a-b.json" gives "a-b".
  const std::size_t hyphen = stem.find('-');
  if (hyphen == std::string::npos) return std::nullopt;
  return std::pair{path, stem.substr(hyphen + 1)};
}

}  // namespace kelvane
