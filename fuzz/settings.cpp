// The settings file: whatever it holds reads to settings that write and read back the same.
#include <cstdint>

#include "fuzz/fuzz_check.h"
#include "settings/settings.h"

using namespace kelvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const AquariumIds ids = settings_aquarium_ids();
  Settings settings = parse_settings(fuzz::as_text(data, size), ids);
  std::string text = settings_text(settings, ids);
  std::string again = settings_text(parse_settings(text, ids), ids);
  fuzz::check(again == text, "written settings read back different");
  return 0;
}
