// The curated schools file, member lists, saved school lines, species packs and themed sets.
#include <cstdint>

#include "fuzz/fuzz_check.h"
#include "school/schools.h"
#include "species/packs.h"
#include "species/theme_sets.h"

using namespace kelvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text = fuzz::as_text(data, size);
  (void)read_schools(text);
  (void)read_member_list(text);
  (void)read_saved_school_line(text);
  (void)read_pack(text);
  (void)read_theme_set(text);
  return 0;
}
