// The command line: the input is cut into arguments at NUL bytes and read by the program's reader,
// every option value reader included.
#include <cstdint>
#include <string>
#include <vector>

#include "base/text_line.h"
#include "cli/options.h"
#include "fuzz/fuzz_check.h"

using namespace kelvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> args;
  for (std::string_view piece : split_at(fuzz::as_text(data, size), '\0')) {
    if (args.size() == 64) break;
    args.emplace_back(piece);
  }
  if (auto read = read_command_line(args)) {
    // What was read reads again from the same arguments the same way: the reader keeps no state.
    auto again = read_command_line(args);
    fuzz::check(again.has_value() && again->help == read->help, "the command line reads differently twice");
  }
  return 0;
}
