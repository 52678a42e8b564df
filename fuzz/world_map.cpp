// The world map text.
#include <cstdint>

#include "fuzz/fuzz_check.h"
#include "species/world_map.h"

using namespace kelvane;

// Feeds the input to the world map reader and drops the result, accepted or refused alike.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  (void)read_world_map(fuzz::as_text(data, size));
  return 0;
}
