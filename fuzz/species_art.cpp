// The species art text and the guide fish's pixel grid. Players never supply them, but they are
// text readers and must refuse, not fall over.
#include <cstdint>

#include "fuzz/fuzz_check.h"
#include "species/art.h"
#include "species/pixel_grid.h"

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
  if (auto roles = read_pixel_grid(text)) {
    fuzz::check(roles->size() == grid_side * grid_side, "a read pixel grid is not 48 x 48");
  }
  return 0;
}
