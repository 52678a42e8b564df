/*
 * Cuts a dialog's text into paths in one forward scan, keeping their order and duplicates.
 */
#include "platform/file_picker.h"

namespace kelvane {

std::vector<std::filesystem::path> picked_paths(std::string_view output) {
  std::vector<std::filesystem::path> paths;
  std::size_t start = 0;
  while (start < output.size()) {
    std::size_t line_end = output.find('\n', start);
    // The last path may lack a line feed: "/a\n/b" still gives both.
    if (line_end == std::string_view::npos) line_end = output.size();
    std::string_view line = output.substr(start, line_end - start);
    if (line.ends_with('\r')) line.remove_suffix(1);
    if (!line.empty()) paths.emplace_back(line);
    // May pass the size by one, which ends the loop.
    start = line_end + 1;
  }
  return paths;
}

}  // namespace kelvane
