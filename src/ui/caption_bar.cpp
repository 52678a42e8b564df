/*
 * Draws the window's title strip into the frame and registers what it and its buttons press. The
 * strip goes in first and the buttons after it, both for drawing and for hits, because a hit test
 * reads the regions from the last one back. The short bar ends after the strip.
 */
#include "ui/caption_bar.h"

#include <array>

#include "ui/pixel_icons.h"
#include "render/panel_colour.h"
#include "ui/panel_sheet.h"

namespace kelvane {

PanelRect caption_bar_rect(CaptionLook caption, float width) {
  return {0.0f, 0.0f, width, caption == CaptionLook::ShortBar ? 28.0f : 40.0f};
}

void draw_caption_bar(Canvas& canvas, CaptionLook caption, std::optional<CaptionButton> hovered, float width,
                      float fade, const CaptionActions& actions) {
  PanelFrame& frame = canvas.frame;
  const PanelRect strip = caption_bar_rect(caption, width);
  push_plain(frame, cmd::GlassRect{strip, faded(glass_tint(canvas.look).fill, fade), {}, 0.0f, 0.0f});
  // Registered before the buttons, so a point on a button finds the button and the rest of the
  // strip answers as the strip.
  frame.hits.push_back({strip, actions.strip});
  if (caption == CaptionLook::ShortBar) return;
  const bool light = canvas.look.light;
  static constexpr std::array<CaptionButton, 3> buttons{CaptionButton::Minimize, CaptionButton::Maximize,
                                                        CaptionButton::Close};
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    const CaptionButton button = buttons[i];
    // At a width of 800 the buttons start at 680, 720 and 760, and the last ends 8 points short of
    // the edge.
    const PanelRect r{width - 120.0f + 40.0f * float(i), 4.0f, 32.0f, 32.0f};
    Vec4f ink = role_colour(canvas, theme_role::muted, fade);
    Vec4f face = light ? Vec4f{1.0f, 1.0f, 1.0f, 0.4f * fade} : panel_colour(rgb_colour(0xD8F3F0, 0.1f * fade));
    // An empty `hovered` equals no button, so all three keep their resting colours.
    if (hovered == button && button == CaptionButton::Close) {
      ink = role_colour(canvas, theme_role::legendary, fade);
      face = role_colour(canvas, theme_role::legendary, 0.28f * fade);
    } else if (hovered == button) {
      ink = role_colour(canvas, theme_role::accent, fade);
      face = role_colour(canvas, theme_role::ink, 0.2f * fade);
    }
    push_draw(frame, cmd::GlassRect{r, face, {}, 0.0f, 16.0f});
    const PixelIcon& icon = button == CaptionButton::Minimize   ? icon::minimise
                            : button == CaptionButton::Close    ? icon::caption_close
                            : caption == CaptionLook::Maximised ? icon::restore
                                                                : icon::maximise;
    draw_icon(frame.draw, icon, icon.height(), r.x + 9.0f, r.y + 9.0f, 2.0f, ink);
    // Maximised, the buttons reach the window's top edge, and close its right edge, so a throw of
    // the pointer into the corner hits them.
    PanelRect hit = r;
    if (caption == CaptionLook::Maximised) {
      // The button spans 4 to 36, so starting at 0 with height 36 keeps its lower edge. Only the
      // hit region grows; the drawn face stays `r`.
      hit.y = 0.0f;
      hit.h = 36.0f;
      if (button == CaptionButton::Close) hit.w = width - r.x;
    }
    // `actions.buttons` is read by the same index as `buttons`, so the two orders must agree.
    frame.hits.push_back({hit, actions.buttons[i]});
  }
}

}  // namespace kelvane
