// The prestige record: a record that reads writes back and reads again the same.
#include <cstdint>

#include "fuzz/fuzz_check.h"
#include "collection/prestige.h"

using namespace kelvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::check_round_trip(fuzz::as_text(data, size), [](std::string_view t) { return parse_prestige(t, "prestige"); },
                         [](const auto& r) { return prestige_text(r); }, "the prestige record");
  return 0;
}
