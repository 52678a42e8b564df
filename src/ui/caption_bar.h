#pragma once
// The window's own title strip: a band of glass across the top with minimise, maximise (restore
// when maximised) and close at the right, fading in and out as a whole.

#include <cstdint>

#include "ui/canvas.h"

namespace kelvane {

// `caption` 0 normal, 1 maximised, 2 the short bar without buttons; `hovered` 0 minimise,
// 1 maximise, 2 close, 255 none; `fade` 0 to 1 multiplies every alpha.
void draw_caption_bar(Canvas& canvas, std::uint8_t caption, std::uint8_t hovered, float width, float fade);

}  // namespace kelvane
