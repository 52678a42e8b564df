// The catch lab's request file, lab_fish.toml, which an outside tool writes.
#include <cstdint>

#include "fuzz/fuzz_check.h"
#include "visitors/lab_request.h"

using namespace kelvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  (void)read_lab_request(fuzz::as_text(data, size));
  return 0;
}
