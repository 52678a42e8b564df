/*
 * Decides what a point of the self-drawn window frame is: a caption button, a resize edge, the
 * strip that drags the window, or the game's own area. `title_bar_hit` holds the button layout,
 * and both `window_hit` and `caption_button_under` ask it, so they agree on where the buttons lie.
 * Nothing is stored here: the caller keeps the fade and passes it back in each time.
 */
#include "window/title_bar.h"

#include <algorithm>

namespace kelvane {

namespace {

constexpr float edge = 6.0f;
constexpr float corner = 16.0f;
constexpr float caption = 40.0f;
constexpr double fade_seconds = 0.25;

}  // namespace

std::optional<CaptionButton> title_bar_hit(float x, float y, float width, bool maximised) {
  // Buttons are 32 points wide with 8 between them: at width 800 they start at 680, 720 and 760,
  // and a point in a gap hits none.
  const float close = width - 40.0f;
  const float maximise = close - 40.0f;
  const float minimise = close - 80.0f;
  const bool in_height = (maximised ? 0.0f : 4.0f) <= y && y < 36.0f;
  if (!in_height) return std::nullopt;
  if (minimise <= x && x < minimise + 32.0f) return CaptionButton::Minimize;
  if (maximise <= x && x < maximise + 32.0f) return CaptionButton::Maximize;
  // When maximised, close reaches to the window's right side, so a pointer pushed into the top
  // right corner still hits it.
  if (close <= x && (x < close + 32.0f || (maximised && x < width))) return CaptionButton::Close;
  return std::nullopt;
}

float step_caption_fade(float fade, bool wanted, double dt, bool reduced_motion) {
  const float target = wanted ? 1.0f : 0.0f;
  // Written as a negation so that a NaN `dt` jumps to the target too, as a negative one does.
  if (reduced_motion || !(dt >= 0.0)) return target;
  const float step = float(std::min(dt / fade_seconds, 1.0));
  return wanted ? std::min(fade + step, 1.0f) : std::max(fade - step, 0.0f);
}

std::optional<CaptionButton> caption_button_under(float fade, CaptionLook caption, bool pointer_inside, float x,
                                                  float y, float width) {
  if (!(fade > 0.0f) || caption == CaptionLook::ShortBar || !pointer_inside) return std::nullopt;
  return title_bar_hit(x, y, width, caption == CaptionLook::Maximised);
}

WindowHit window_hit(float x, float y, float width, float height, bool maximised) {
  if (!maximised) {
    const float left = x;
    const float top = y;
    const float right = width - x;
    const float bottom = height - y;
    if (std::min({left, top, right, bottom}) < edge) {
      const float across_x = std::min(top, bottom);  // for the left and right edges
      const float across_y = std::min(left, right);  // for the top and bottom edges
      // One side must already be within 6; a neighbouring side then counts up to 16 away. In an
      // 800 by 600 window (3, 10) is TopLeft, while (3, 100) is plain Left.
      const auto touched = [](float distance, float across) {
        return distance < edge || (distance < corner && across < edge);
      };
      const bool l = touched(left, across_x);
      const bool t = touched(top, across_y);
      const bool r = touched(right, across_x);
      const bool b = touched(bottom, across_y);
      if (l && t) return WindowHit::TopLeft;
      if (l && b) return WindowHit::BottomLeft;
      if (l) return WindowHit::Left;
      if (t && r) return WindowHit::TopRight;
      if (t) return WindowHit::Top;
      if (r && b) return WindowHit::BottomRight;
      if (r) return WindowHit::Right;
      if (b) return WindowHit::Bottom;
    }
  }
  // The maximise button's snap behaviour is the system's elsewhere; here the panel takes all three.
  if (!title_bar_hit(x, y, width, maximised) && y < caption) return WindowHit::Caption;
  return WindowHit::Normal;
}

}  // namespace kelvane
