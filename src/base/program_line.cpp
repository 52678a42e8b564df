#include "base/program_line.h"

#include <cstdio>

namespace kelvane {

std::string program_line(std::string_view sentence) {
  std::string line = "kelvane: ";
  line += sentence;
  line += '\n';
  return line;
}

void write_whole_line(std::string_view line) {
  std::fwrite(line.data(), 1, line.size(), stderr);
  std::fflush(stderr);
}

void write_program_line(std::string_view sentence) { write_whole_line(program_line(sentence)); }

}  // namespace kelvane
