// The bait file: a state that reads writes back and reads again the same.
#include <cstdint>

#include "fuzz/fuzz_check.h"
#include "visitors/bait_file.h"

using namespace kelvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::check_round_trip(fuzz::as_text(data, size), [](std::string_view t) { return read_bait(t, "bait"); },
                         [](const auto& b) { return bait_text(b); }, "the bait file");
  return 0;
}
