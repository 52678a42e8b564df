#pragma once
// The picture of the tank taken for a bug report, as the window reads it back.

#include <cstdint>
#include <vector>

namespace kelvane {

struct ReportShot {
  std::vector<std::uint8_t> pixels;  // 4 bytes a pixel, rows top to bottom, no padding
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  bool bgra = false;           // bytes are blue, green, red, alpha rather than red, green, blue, alpha
  bool premultiplied = false;  // colour bytes are premultiplied by alpha
  bool see_through = false;    // taken of a see-through window: laid over the water, every alpha 255
};

// The water behind a see-through tank, top and bottom, as fractions of 255.
struct ShotColour {
  float r = 0.0f;
  float g = 0.0f;
  float b = 0.0f;
};
inline constexpr ShotColour water_top{17.0f / 255.0f, 45.0f / 255.0f, 60.0f / 255.0f};
inline constexpr ShotColour water_bottom{6.0f / 255.0f, 20.0f / 255.0f, 27.0f / 255.0f};

// Lays the premultiplied picture over the water's gradient from `top` to `bottom` (eased down the
// rows), in place: every alpha becomes 255, so the report shows what the player saw.
void flatten_shot(ReportShot& shot, ShotColour top, ShotColour bottom);

}  // namespace kelvane
