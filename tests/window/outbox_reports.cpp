/*
 * Parses the regular files directly inside the outbox, skipping subfolders; the directory iterator
 * gives no fixed order, so a test cannot rely on a report's position.
 */
#include "outbox_reports.h"

#include "temp_folder.h"

namespace kelvane::test {

std::vector<JsonFields> outbox_reports(const std::filesystem::path& data) {
  std::vector<JsonFields> reports;
  const std::filesystem::path outbox = data / "feedback" / "outbox";
  if (!std::filesystem::exists(outbox)) return reports;
  for (const auto& entry : std::filesystem::directory_iterator(outbox))
    if (entry.is_regular_file()) reports.emplace_back(file_bytes(entry.path()));
  return reports;
}

}  // namespace kelvane::test
