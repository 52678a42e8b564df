#pragma once
// The window's own title strip: a band of glass across the top with minimise, maximise (restore
// when maximised) and close at the right, fading in and out as a whole.

#include <array>
#include <cstdint>
#include <optional>

#include "ui/canvas.h"
#include "ui/caption.h"

namespace kelvane {

// The strip's rectangle across the top of a window `width` points wide.
PanelRect caption_bar_rect(CaptionLook caption, float width);

// What the strip and its buttons press: the strip's own glass, then minimise, maximise and close.
struct CaptionActions {
  UiAction strip;
  std::array<UiAction, 3> buttons;
};

// `fade` 0 to 1 multiplies every alpha.
void draw_caption_bar(Canvas& canvas, CaptionLook caption, std::optional<CaptionButton> hovered, float width,
                      float fade, const CaptionActions& actions);

}  // namespace kelvane
