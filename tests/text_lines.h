#pragma once
// A program's output or a recorded file cut into its lines, for the tests that read them one by one.

#include <string>
#include <vector>

namespace kelvane::test {

// The lines of `text` without their line ends; a last line without one is kept.
inline std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t end = text.find('\n', at);
    lines.push_back(text.substr(at, end - at));
    at = end == std::string::npos ? text.size() : end + 1;
  }
  return lines;
}

}  // namespace kelvane::test
