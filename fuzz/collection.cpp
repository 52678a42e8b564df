// The collection file: a collection that reads writes back and reads again the same.
#include <cstdint>

#include "fuzz/fuzz_check.h"
#include "collection/collection_file.h"

using namespace kelvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::check_round_trip(fuzz::as_text(data, size), [](std::string_view t) { return parse_collection(t, "collection"); },
                         [](const auto& c) { return collection_text(c); }, "the collection");
  return 0;
}
