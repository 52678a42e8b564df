#pragma once
// The game's performance log (KELVANE_PERF) as a test reads it: one line every 5 s, each saying
// whether the window was drawing and how many frames it drew since the line before. The bodies are
// in record_lines.cpp, beside the session record's.

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "temp_folder.h"
#include "window/record_lines.h"
#include "window/x_display.h"

namespace kelvane::test {

// The log's whole lines so far, parsed (a torn last line is left for the next look).
std::vector<RecordLine> perf_lines(const std::filesystem::path& file);

// Whether a line after the first `after` comes to count frames (`with_frames`) or none; `seen`
// gets the number of lines up to and with it.
bool perf_line_comes(const std::filesystem::path& file, std::size_t after, bool with_frames,
                     std::size_t* seen = nullptr, std::chrono::milliseconds limit = std::chrono::seconds(90));

}  // namespace kelvane::test
