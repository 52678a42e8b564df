#pragma once
// The panel's small symbols as pixel bitmaps: rows of characters, "#" a lit cell and any other
// character (one outside ASCII too) a clear one, drawn as one plain rectangle per run of lit cells.

#include <array>
#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

#include "ui/panel_frame.h"

namespace kelvane {

// Rows of equal length, top first; callers centre an icon by its first row's length and its rows.
struct PixelIcon {
  std::span<const std::string_view> rows;
  std::size_t width() const { return rows.empty() ? 0 : rows.front().size(); }
  std::size_t height() const { return rows.size(); }
};

// Draws the icon's first `rows` rows with its top left cell at (left, top), each cell `scale`
// points square, straight into the draw list (the runs are not glass rectangles).
void draw_icon(std::vector<DrawCommand>& draw, const PixelIcon& icon, std::size_t rows, float left, float top,
               float scale, const Vec4f& colour);

namespace icon {
// The places', in Place order.
extern const PixelIcon aquarium;
extern const PixelIcon collection;
extern const PixelIcon items;
extern const PixelIcon agents;
extern const PixelIcon settings;  // the gear, also the menu button's
extern const PixelIcon lab;
// The corner buttons'.
extern const PixelIcon close;
extern const PixelIcon report_bug;
extern const PixelIcon send_feedback;
extern const PixelIcon back;
extern const PixelIcon quit;
extern const PixelIcon restart;
extern const PixelIcon auto_resize;
// The caption bar's.
extern const PixelIcon minimise;
extern const PixelIcon maximise;
extern const PixelIcon restore;
extern const PixelIcon caption_close;  // the close bitmap
// The quick fan's focus timer.
extern const PixelIcon clock;
}  // namespace icon

// The filter sheet's small symbols as seven rectangles each, in units of 2 points from the corner.
struct IconRect {
  float x = 0.0f;
  float y = 0.0f;
  float w = 0.0f;
  float h = 0.0f;
};
using RectIcon = std::array<IconRect, 7>;

inline constexpr RectIcon search_glass_icon{
    {{2, 0, 3, 1}, {1, 1, 1, 3}, {5, 1, 1, 3}, {2, 4, 3, 1}, {5, 5, 1, 1}, {6, 6, 1, 1}, {7, 7, 1, 1}}};
inline constexpr RectIcon check_mark_icon{
    {{1, 5, 1, 1}, {2, 6, 1, 1}, {3, 7, 1, 1}, {4, 6, 1, 1}, {5, 5, 1, 1}, {6, 4, 1, 1}, {7, 3, 1, 1}}};

// One filled, borderless rectangle per icon rectangle from (left, top), straight into the draw list.
void draw_pixel_icon(PanelFrame& frame, const RectIcon& icon, float left, float top, const Vec4f& colour);

}  // namespace kelvane
