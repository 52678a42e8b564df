// The species art text. Players never supply it, but it is a text reader and must refuse, not
// fall over.
#include <cstdint>

#include "fuzz/fuzz_check.h"
#include "species/art.h"

using namespace kelvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text = fuzz::as_text(data, size);
  if (auto art = parse_species_art(text)) {
    fuzz::check_finite(art->thick, "art thickness");
    for (float band : art->bands) fuzz::check_finite(band, "art band");
    for (const auto& line : {art->back, art->belly}) {
      for (const ArtPoint& p : line) {
        fuzz::check_finite(p.x, "art outline x");
        fuzz::check_finite(p.y, "art outline y");
      }
    }
    for (const WidthPoint& p : art->width) fuzz::check_finite(p.w, "art width");
  }
  return 0;
}
