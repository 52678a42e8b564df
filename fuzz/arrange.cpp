// --arrange's value: a time, a colon and the figure's JSON arguments.
#include <cstdint>

#include "cli/arrange_option.h"
#include "fuzz/fuzz_check.h"

using namespace kelvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (auto figure = parse_arrange(fuzz::as_text(data, size))) {
    fuzz::check_finite(figure->seconds, "--arrange time");
    fuzz::check(figure->seconds >= 0 && figure->seconds <= 3600, "--arrange time out of range");
  }
  return 0;
}
