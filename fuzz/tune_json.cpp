// The tuning's JSON forms: a whole tuning by keys or position, and one fight table.
#include <cstdint>

#include "fuzz/fuzz_check.h"
#include "tuning/tune_json.h"

using namespace kelvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text = fuzz::as_text(data, size);
  auto write = [](const auto& value) { return to_json(value); };
  fuzz::check_round_trip(text, [](std::string_view t) { return read_tune_json(t); }, write, "a tuning");
  fuzz::check_round_trip(text, [](std::string_view t) { return read_fight_value(t); }, write, "a fight table");
  (void)read_tune_seq(text);
  return 0;
}
