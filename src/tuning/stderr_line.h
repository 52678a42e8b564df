#pragma once
// One whole line to standard error in a single write, so lines from different threads never mix.
// Internal to src/tuning.

#include <cstdio>
#include <string>
#include <string_view>

namespace kelvane::tuning_detail {

inline void write_stderr_line(std::string_view line) {
  std::string out(line);
  out += '\n';
  std::fwrite(out.data(), 1, out.size(), stderr);
  std::fflush(stderr);
}

}  // namespace kelvane::tuning_detail
