// The species facts file.
#include <cstdint>

#include "fuzz/fuzz_check.h"
#include "species/facts.h"

using namespace kelvane;

// Hands the input to `read_facts` and drops the result, checking nothing itself.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  (void)read_facts(fuzz::as_text(data, size));
  return 0;
}
