// The --desktop picture: any bytes decode to a whole RGBA picture within the size limits, or to an error.
#include <cstdint>

#include "fuzz/fuzz_check.h"
#include "render/png_frame.h"

using namespace kelvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (auto picture = decode_desktop("desktop.png", {data, size})) {
    fuzz::check(picture->width > 0 && picture->height > 0, "an empty picture decoded");
    fuzz::check(picture->width <= max_desktop_side && picture->height <= max_desktop_side, "a picture past the side limit");
    fuzz::check(std::uint64_t{picture->width} * picture->height <= max_desktop_pixels, "a picture past the pixel limit");
    fuzz::check(picture->rgba.size() == std::size_t{picture->width} * picture->height * 4, "picture bytes do not match its size");
  }
  return 0;
}
