// The catch log: a log that reads writes back and reads again the same.
#include <cstdint>

#include "fuzz/fuzz_check.h"
#include "catch/catch_log.h"

using namespace kelvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::check_round_trip(fuzz::as_text(data, size), [](std::string_view t) { return parse_catch_log(t, "catch-log"); },
                         [](const auto& log) { return catch_log_text(log); }, "the catch log");
  return 0;
}
