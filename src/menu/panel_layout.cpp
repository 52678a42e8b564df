/*
 * Works out where the panel and its side list stand in the window, and what follows from that.
 * panel_layout is the single source of the rectangles; the hit test and the choice of open water
 * for a figure both call it again rather than keep a copy. Nothing is stored, so the results agree
 * as long as callers pass the same inputs and menu state.
 */
#include "menu/panel_layout.h"

#include <algorithm>
#include <cmath>

#include "base/numeric.h"
#include "menu/side_list.h"

namespace kelvane {

namespace {

// The grid places take the wide panel. Without the side list every tabbed page does: its place and
// category tabs then head the page, and they stay where they are from one place to the next only
// when every page is as wide.
bool wide_place(const MenuState& menu, const PanelInputs& in, bool side_list) {
  if (menu.settings_page != SettingsPage::Settings) return false;
  if (!side_list) return true;
  const Place place = shown_place(menu, in);
  return place == Place::Aquarium || place == Place::Collection || place == Place::Items || place == Place::Lab;
}

}  // namespace

std::vector<PanelRect> panel_layout(const PanelInputs& in, const MenuState& menu, bool wide_allowed) {
  const float W = in.width;
  // The width left after a margin of 16 on both sides.
  const float d = W - 32.0f;
  const float top = panel_top(in);
  const float h = max_num(in.height - top - 16.0f, 0.0f);
  const bool left = left_corner(in.corner);
  const std::vector<SideListEntry> entries = side_list_items(menu, in);
  // 544 is the narrowest panel, the gap and the list together: 360 + 8 + 176.
  const bool side_list = d >= 544.0f && side_list_fits(entries, h);
  float w = clamp_num(d, 0.0f, 360.0f);
  // 184 is the list plus its gap. With W = 900 and the list shown, d is 868 and a wide panel gets
  // 684; from d = 1112 on it stays at 928.
  if (wide_allowed && wide_place(menu, in, side_list)) w = max_num(w, min_num(d - (side_list ? 184.0f : 0.0f), 928.0f));
  const float x = left ? 16.0f : (W - 16.0f) - w;
  std::vector<PanelRect> rects{{x, top, w, h}};
  // The list goes on the side away from the menu corner. For W = 900 and w = 684 on the right, x
  // is 200 and the list starts at 16, exactly on the margin.
  if (side_list)
    rects.push_back({left ? x + w + 8.0f : x - 8.0f - 176.0f, top, 176.0f, h});
  return rects;
}

bool point_in_panel(const PanelInputs& in, const MenuState& menu, PanelPoint point) {
  const std::vector<PanelRect> rects = panel_layout(in, menu);
  return std::ranges::any_of(rects, [&](const PanelRect& r) { return r.holds(point); });
}

FigureRequest figure_spot_beside_panel(ShowFigureKind kind, double time_of_day, const PanelInputs& in,
                                       const MenuState& menu) {
  const float W = in.width;
  const float H = in.height;
  // The bounds start inverted so that the first rectangle replaces both.
  float left = W;
  float right = 0.0f;
  for (const PanelRect& r : panel_layout(in, menu)) {
    left = min_num(left, r.x);
    right = max_num(right, r.x + r.w);
  }
  left = max_num(left, 0.0f);
  right = min_num(right, W);
  const float gap_right = W - right;
  const bool take_left = left >= gap_right;
  const float free = take_left ? left : gap_right;
  // Seconds become whole minutes, 3725 giving 62. The clamp comes before the cast because
  // converting a float outside the target's range is undefined.
  const auto minutes = static_cast<std::uint32_t>(clamp_num(std::floor(time_of_day / 60.0), 0.0, 4294967295.0));
  if (free < 0.3f * W) return show_figure_points(kind, minutes, {W / 2.0f, H / 2.0f}, W, H);
  // The centre of the free stretch: a panel group starting at 440 in a window 1000 wide gives 220.
  const float cx = take_left ? free / 2.0f : right + free / 2.0f;
  return show_figure_points(kind, minutes, {cx, H / 2.0f}, free, H);
}

}  // namespace kelvane
