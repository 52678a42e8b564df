#pragma once
// The game's performance log (KELVANE_PERF) as a test reads it: one line every 5 s, each saying
// whether the window was drawing and how many frames it drew since the line before.

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "temp_folder.h"
#include "window/x_display.h"

namespace kelvane::test {

// The log's whole lines so far, parsed (a torn last line is left for the next look).
inline std::vector<nlohmann::json> perf_lines(const std::filesystem::path& file) {
  std::vector<nlohmann::json> lines;
  const std::string text = file_bytes(file);
  std::size_t at = 0;
  for (std::size_t end = text.find('\n'); end != std::string::npos; at = end + 1, end = text.find('\n', at)) {
    nlohmann::json line = nlohmann::json::parse(text.substr(at, end - at), nullptr, false);
    if (line.is_object()) lines.push_back(std::move(line));
  }
  return lines;
}

// Whether a line after the first `after` comes to count frames (`with_frames`) or none; `seen`
// gets the number of lines up to and with it.
inline bool perf_line_comes(const std::filesystem::path& file, std::size_t after, bool with_frames,
                            std::size_t* seen = nullptr,
                            std::chrono::milliseconds limit = std::chrono::seconds(90)) {
  return comes_within(
      [&] {
        const std::vector<nlohmann::json> lines = perf_lines(file);
        for (std::size_t i = after; i < lines.size(); ++i) {
          if ((lines[i].value("frames", 0) > 0) == with_frames) {
            if (seen) *seen = i + 1;
            return true;
          }
        }
        return false;
      },
      limit, std::chrono::milliseconds(200));
}

}  // namespace kelvane::test
