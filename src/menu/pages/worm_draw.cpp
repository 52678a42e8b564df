/*
 * Draws a worm kind as a compact row or as part of the picker. The picker works out the listed
 * kinds and the chosen one from the item's bait view and the menu, pushes a slab for the chosen
 * entry, then each entry with its press region, and last the detail pane, whose inner rows go back
 * through the page's own item drawing. Both forms share one picture routine and append to the
 * canvas's frame.
 */
#include "menu/pages/worm_draw.h"

#include <algorithm>
#include <cmath>

#include "ui/controls.h"
#include "menu/page_draw.h"
#include "menu/pages/worm_items.h"
#include "ui/panel_sheet.h"
#include "text/text_layout.h"
#include "theme/palette.h"
#include "visitors/bait_file.h"
#include "visitors/props_art.h"
#include "menu/panel_action.h"

namespace kelvane {

namespace {

// The detail pane starts at left + 256, which leaves a gap of 16 beside the list; change the two
// together.
constexpr float list_width = 240.0f;

PropSprite worm_picture(WormKind kind) { return worm_can_for(props_art(), kind, 0.0f); }

// A glass surface is entered twice, in `glass_rects` and as a draw command; flat fills such as the
// worm's pixels push the command alone.
void push_glass(Canvas& canvas, const PanelRect& rect, Vec4f fill, Vec4f rim, float rim_width, float radius) {
  canvas.frame.glass_rects.push_back(rect);
  push_plain(canvas.frame, cmd::GlassRect{rect, fill, rim, rim_width, radius});
}

Vec4f rgb(std::uint32_t colour, float alpha = 1.0f) {
  const Rgba c = rgb_colour(colour, alpha);
  return {c.r, c.g, c.b, c.a};
}

void draw_detail_pane(Canvas& canvas, const PageItem& item, PageActions& actions, const MenuState& menu, float left,
                      float right, float top, WormKind chosen) {
  const PanelRect pane{left + 256.0f, top, right - left - 256.0f, item.height};
  push_glass(canvas, pane, role_colour(canvas, theme_role::ink, 0.09f), role_colour(canvas, theme_role::accent, 0.45f),
             1.0f, 24.0f);
  const float x0 = left + 276.0f;
  const float end = right - 20.0f;
  const PropSprite picture = worm_picture(chosen);
  // The head is as high as the larger of the picture at 3 points a pixel and the text's three
  // lines of 24, and each is centred in it: a picture 16 pixels high takes 48 of 72 and starts 12
  // down, while one 30 high makes the head 90 and the text starts 9 down.
  const float box_h = std::max(3.0f * static_cast<float>(picture.height), 72.0f);
  const float box_top = top + 20.0f;
  draw_worm_picture(canvas, chosen, x0, std::round(box_top + (box_h - 3.0f * static_cast<float>(picture.height)) / 2.0f),
                    3.0f);
  const float x = x0 + 3.0f * static_cast<float>(picture.width) + 16.0f;
  const float name_top = box_top + (box_h - 72.0f) / 2.0f;
  const std::string name = std::string(kind_name(chosen)) + " worm";
  push_text(canvas, fit_text(canvas.fonts, canvas.look, name, LABEL, end - x), x, name_top,
            role_colour(canvas, theme_role::ink), LABEL);
  const std::string about = "Brings up to " + std::to_string(session_visits) +
                            " visitors, one a minute while the tank has room.";
  const std::vector<std::string> lines = wrap_text(canvas.fonts, canvas.look, about, BODY, end - x, 2);
  for (std::size_t i = 0; i < lines.size(); ++i)
    push_text(canvas, lines[i], x, name_top + 24.0f + 24.0f * static_cast<float>(i), role_colour(canvas, theme_role::ink));
  push_plain(canvas.frame, cmd::GlassRect{{x0, box_top + box_h + 8.0f, end - x0, 1.0f},
                                          role_colour(canvas, theme_role::accent, canvas.look.light ? 0.24f : 0.2f),
                                          {}, 0.0f, 0.0f});
  // The inner rows are the page's own kinds, drawn over the pane's edges.
  const PanelRect inner_panel{x0 - 24.0f, pane.y, end + 24.0f - (x0 - 24.0f), pane.h};
  // The rows start 16 under the head, which itself starts 20 under the pane's top;
  // `bait_picker_height` counts both, and 20 more below the rows.
  float y = box_top + box_h + 16.0f;
  for (std::size_t i = 0; i < item.detail.size(); ++i) {
    const PageItem& inner = item.detail[i];
    const GapHeight gh = page_item_gap_and_height(inner, i > 0 ? &item.detail[i - 1] : nullptr);
    if (i > 0) y += gh.gap;
    // A row of another kind is not drawn but still moves `y` by its height, so a new kind in
    // `worm_detail_items` must be added here too.
    if (inner.kind == PageItemKind::Note || inner.kind == PageItemKind::Stepper ||
        inner.kind == PageItemKind::Info || inner.kind == PageItemKind::ButtonPair)
      draw_page_item(canvas, inner, actions, menu, inner_panel, y, gh.height);
    y += gh.height;
  }
}

}  // namespace

// No kinds gives 64 without dividing. A block 364 high gives 7 kinds 52 each; with 4 kinds the
// share of 91 is cut to 64 and the rest of the block stays empty under the list.
float worm_entry_height(float block_height, std::size_t kinds) {
  if (kinds == 0) return 64.0f;
  return std::floor(std::min(block_height / static_cast<float>(kinds), 64.0f));
}

void draw_worm_picture(Canvas& canvas, WormKind kind, float x, float y, float scale) {
  const PropSprite picture = worm_picture(kind);
  for (std::int32_t row = 0; row < picture.height; ++row)
    for (std::int32_t col = 0; col < picture.width;) {
      const PropCell cell = cell_at(picture, col, row);
      // Equal neighbours in a row become one rectangle: 3 equal visible cells, 2 equal hidden ones
      // and 1 visible give two rectangles, 3 cells and 1 cell wide. A run is at least 1, so `col`
      // moves on even over hidden cells.
      std::int32_t run = 1;
      while (col + run < picture.width && cell_at(picture, col + run, row) == cell) ++run;
      if (cell.visible)
        push_plain(canvas.frame, cmd::GlassRect{{x + scale * static_cast<float>(col), y + scale * static_cast<float>(row),
                                                 scale * static_cast<float>(run), scale},
                                                rgb(cell.colour), {}, 0.0f, 0.0f});
      col += run;
    }
}

void draw_worm_row(Canvas& canvas, const PageItem& item, PageActions& actions, float left, float right, float top,
                   float height) {
  // `worm_rows` stores the kind as a number; one past the last kind is drawn as the last.
  const auto kind = static_cast<WormKind>(std::min<std::size_t>(item.variant, worm_kind_count - 1));
  const PropSprite picture = worm_picture(kind);
  const float w = 2.0f * static_cast<float>(picture.width), h = 2.0f * static_cast<float>(picture.height);
  draw_worm_picture(canvas, kind, std::round(left + (48.0f - w) / 2.0f), std::round(top + (height - h) / 2.0f), 2.0f);
  draw_button_row(canvas, top, 48.0f, left + 56.0f, right, item.text, labelled_tabs(actions, item.tabs));
  push_text(canvas, fit_text(canvas.fonts, canvas.look, item.word, BODY, right - left - 56.0f), left + 56.0f,
            std::round(top + 40.0f + (height - 72.0f) / 2.0f), role_colour(canvas, theme_role::muted));
}

void draw_bait_picker(Canvas& canvas, const PageItem& item, PageActions& actions, const MenuState& menu, float left,
                      float right, float top) {
  if (!item.bait) return;
  const BaitView& bait = *item.bait;
  const std::vector<WormKind> kinds = usable_worm_kinds(bait);
  const WormKind chosen = chosen_worm_kind(bait, menu.bait_kind);
  const float m = worm_entry_height(item.height, kinds.size());
  const auto entry_of = [&](std::size_t i) {
    return PanelRect{left, top + static_cast<float>(i) * m, list_width, m};
  };
  // `chosen_worm_kind` picks from this same list, which is never empty, so the search finds it and
  // `at` is a valid entry.
  const std::size_t at = static_cast<std::size_t>(std::ranges::find(kinds, chosen) - kinds.begin());
  const PanelAction selection = act::BaitKind{chosen};
  const PanelRect slab = track_place(canvas.frame, selection, selection, entry_of(at));
  push_glass(canvas, slab, role_colour(canvas, theme_role::accent, 0.16f), role_colour(canvas, theme_role::accent), 2.0f,
             8.0f);
  const GlassTint tint = glass_tint(canvas.look);
  for (std::size_t i = 0; i < kinds.size(); ++i) {
    const WormKind kind = kinds[i];
    const PanelRect entry = entry_of(i);
    const PanelAction action = act::BaitKind{kind};
    hover_glow(canvas, action, entry, 8.0f);
    canvas.frame.hits.push_back({entry, action});
    const PanelRect box{left + 8.0f, std::round(entry.y + (m - 40.0f) / 2.0f), 40.0f, 40.0f};
    push_glass(canvas, box, rgb(canvas.look.light ? 0xD3E2EF : 0x0F2C37), tint.rim, 1.0f, 16.0f);
    const PropSprite picture = worm_picture(kind);
    const float w = 2.0f * static_cast<float>(picture.width), h = 2.0f * static_cast<float>(picture.height);
    draw_worm_picture(canvas, kind, std::round(box.x + (40.0f - w) / 2.0f), std::round(box.y + (40.0f - h) / 2.0f), 2.0f);
    // Two lines of 24, centred; the picker's height allows at least 52 a kind, so they and the 40
    // high box fit.
    const float line = entry.y + (m - 48.0f) / 2.0f;
    float name_room = 176.0f;
    if (bait.session_kind == kind) {
      // The words end at 232, 8 short of the list's edge. If they are 40 wide, the name keeps 232
      // - 40 - 8 - 56 = 128 of its 176.
      const float in_use = trimmed_width(canvas, "in use");
      push_text(canvas, "in use", left + 232.0f - in_use, line, role_colour(canvas, theme_role::accent));
      name_room = left + 232.0f - in_use - 8.0f - (left + 56.0f);
    }
    const std::string name = std::string(kind_name(kind)) + " worm";
    push_text(canvas, fit_text(canvas.fonts, canvas.look, name, BODY, name_room), left + 56.0f, line,
              role_colour(canvas, theme_role::ink));
    const std::string held = std::to_string(bait.held[static_cast<std::size_t>(kind)]) + " held";
    push_text(canvas, fit_text(canvas.fonts, canvas.look, held, BODY, 176.0f), left + 56.0f, line + 24.0f,
              role_colour(canvas, theme_role::muted));
  }
  // Read before the pane is drawn, so that the group spans just the pane's commands and leaves out
  // the list and the slab. The group's rectangle is the chosen entry's, not the pane's.
  const std::size_t first = canvas.frame.draw.size();
  draw_detail_pane(canvas, item, actions, menu, left, right, top, chosen);
  PanelGroup group;
  group.rect = entry_of(at);
  group.range = {first, canvas.frame.draw.size()};
  group.kind = 11;
  group.index = static_cast<std::uint8_t>(chosen);
  canvas.frame.groups.push_back(std::move(group));
}

}  // namespace kelvane
