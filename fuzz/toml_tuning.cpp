// The strict TOML reader and the catch tuning file laid over the shipped tuning.
#include <cstdint>

#include "base/toml_record.h"
#include "fuzz/fuzz_check.h"
#include "tuning/overlay.h"
#include "tuning/tune_json.h"

using namespace kelvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text = fuzz::as_text(data, size);
  (void)parse_toml(text);
  auto overlaid = overlay_tuning_text(text);
  if (!overlaid) return 0;
  // Whatever the file says, the tuning in force is held in range: it writes and reads back whole.
  std::string json = to_json(overlaid->tune);
  auto again = read_tune_json(json);
  fuzz::check(again.has_value(), "an overlaid tuning does not read back from its JSON");
  fuzz::check(to_json(*again) == json, "an overlaid tuning's JSON changes when read back");
  return 0;
}
