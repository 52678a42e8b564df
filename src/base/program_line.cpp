#include "base/program_line.h"

#include <cstdio>

#include <fmt/format.h>

namespace kelvane {

// Formatted rather than appended: g++ 12 raises a false -Wrestrict alarm on the appends in Release.
std::string program_line(std::string_view sentence) { return fmt::format("kelvane: {}\n", sentence); }

void write_whole_line(std::string_view line) {
  std::fwrite(line.data(), 1, line.size(), stderr);
  std::fflush(stderr);
}

void write_program_line(std::string_view sentence) { write_whole_line(program_line(sentence)); }

}  // namespace kelvane
