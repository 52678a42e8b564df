/*
 * Wraps the dive layout in a page item and draws it in layers: zone backgrounds, the row of new
 * fish, zone headers, fish cells and last the name bubbles. Positions in the layout count from its
 * own corner, and the drawing code adds `left` and `top`. New fish, headers and cells outside the
 * visible rectangle are skipped, and skipped cells leave no hit region. Hover is read from the
 * previous frame, because this frame's regions are still being collected.
 */
#include "menu/pages/dive_draw.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "menu/page_draw.h"
#include "ui/panel_text.h"
#include "menu/cards/species_tile.h"
#include "render/panel_colour.h"
#include "ui/panel_sheet.h"
#include "species/variants.h"
#include "text/text_layout.h"
#include "theme/palette.h"
#include "menu/panel_action.h"

namespace kelvane {

namespace {

Vec4f zone_colour(const Canvas& canvas, std::uint8_t zone) {
  // A zone number above the legendary band falls back to step 0 of the ramp.
  return role_colour(canvas, theme_role::ramp6, 1.0f, zone > legendary_band ? 0 : zone);
}

void push_band(Canvas& canvas, const PanelRect& rect, const Vec4f& colour, float radius) {
  // draw_dive_background counts on this: a lone band 48 points high is filled by its round caps,
  // and its square body comes out with height 0.
  if (rect.h <= 0.0f) return;
  push_plain(canvas.frame, cmd::GlassRect{rect, colour, {}, 0.0f, radius});
}

bool meets(const PanelRect& a, const PanelRect& b) {
  // The comparisons are strict, so rectangles that merely share an edge don't meet.
  return a.x < b.x + b.w && a.x + a.w > b.x && a.y < b.y + b.h && a.y + a.h > b.y;
}

void draw_new_fish(Canvas& canvas, const DiveLayout& dive, float left, float right, float top) {
  const float label = trimmed_width(canvas, "NEW FISH", LABEL) - 2.0f + 8.0f;
  // Drops fish from the end until the row fits. Each takes 64 points, less the gap after the last.
  // With `label` at 90 and 300 points of width, three need 274 and four need 338, so three stay.
  std::size_t n = dive.recent.size();
  while (n > 0 && static_cast<float>(n) * 64.0f + label - 8.0f > right - left) --n;
  // When not even one fish fits, the heading goes too.
  if (n == 0) return;
  push_text(canvas, "NEW FISH", left, std::round(top + 24.0f), role_colour(canvas, theme_role::muted), LABEL);
  const GlassTint tint = glass_tint(canvas.look);
  float x = left + label;
  for (std::size_t i = 0; i < n; ++i) {
    const std::size_t species = dive.recent[i];
    const PanelRect rect{x, top + 16.0f, 56.0f, 40.0f};
    const Vec4f fill = canvas.look.light ? panel_colour(0x06111F) : panel_colour(0xD8F3F0);
    push_plain(canvas.frame, cmd::GlassRect{rect, faded(fill, 0.06f), tint.rim, 1.0f, 20.0f});
    const PanelAction open = act::Tile{species};
    hover_glow(canvas, open, rect, 20.0f);
    cmd::FishPicture picture;
    picture.rect = {x + 8.0f, top + 16.0f, 40.0f, 40.0f};
    picture.species = species;
    push_plain(canvas.frame, picture);
    canvas.frame.hits.push_back({rect, open});
    // The 56-point pill and an 8-point gap, the same 64 points the fitting loop above counts.
    x += 64.0f;
  }
}

bool hovered(const PanelFrame& frame, ControlId id) {
  // Being last frame's hovered control is not enough: its glow must also have an amount above 0. A
  // control with no entry counts as not hovered.
  if (frame.previous_hover != id) return false;
  for (const HoverAmount& h : frame.hover_amounts)
    if (h.id == id) return h.amount > 0.0f;
  return false;
}

void draw_cell(Canvas& canvas, const DiveEntry& cell, float left, float top) {
  // Moves a rectangle from layout coordinates to the canvas.
  const auto at = [&](const PanelRect& r) { return PanelRect{left + r.x, top + r.y, r.w, r.h}; };
  const PanelRect tile = at(cell.cell);
  const bool caught = cell.caught_count > 0;
  const PanelAction open = act::Tile{cell.species};
  // The frame may differ from the box passed in, so the glow below follows the returned rectangle.
  const PanelRect framed = draw_tile_frame(canvas, at(cell.box), cell.rarity,
                                           caught ? TileFrameLook::Known : TileFrameLook::Masked,
                                           zone_colour(canvas, cell.band_key), 1.0f);
  if (caught) hover_glow(canvas, open, framed, framed.w / 2.0f);
  cmd::FishPicture picture;
  picture.rect = at(cell.sprite);
  picture.species = cell.species;
  picture.variant = static_cast<Variant>(cell.display_variant);
  picture.flags = caught ? 0 : cmd::picture_unknown;
  push_plain(canvas.frame, picture);
  const auto centred = [&](const std::string& text) {
    // Centres on the text width less 1 point: a text measuring 61 in a 120-point tile starts 30
    // points in.
    return std::round(tile.x + (tile.w - std::max(trimmed_width(canvas, text) - 1.0f, 0.0f)) / 2.0f);
  };
  if (!caught) {
    push_text(canvas, cell.status, centred(cell.status), std::round(top + cell.label_top + 12.0f),
              role_colour(canvas, theme_role::muted));
  } else {
    // The name lines are centred in a 48-point block: one line starts 12 points down, two start at
    // its top.
    const float k = static_cast<float>(cell.name_lines.size());
    for (std::size_t j = 0; j < cell.name_lines.size(); ++j)
      push_text(canvas, cell.name_lines[j], centred(cell.name_lines[j]),
                top + cell.label_top + (48.0f - 24.0f * k) / 2.0f + 24.0f * static_cast<float>(j),
                role_colour(canvas, theme_role::ink));
    const std::string count = "×" + std::to_string(cell.caught_count);
    const PanelRect box = at(cell.box);
    const float w = std::max(trimmed_width(canvas, count) - 1.0f, 0.0f);
    // One dot a colour variant caught, after the count, the line centred as a whole.
    std::vector<Variant> variants;
    // Form 0 gets no dot.
    for (const std::uint8_t form : cell.forms_caught)
      if (form != 0) variants.push_back(static_cast<Variant>(form));
    const auto v = static_cast<float>(variants.size());
    // Count, an 8-point gap, then 8-point dots with 4 between them. A 20-point count with three
    // dots takes 20 + 8 + 8 + 24 = 60. The 12-point step in the loop below must match this.
    const float line = variants.empty() ? w : w + 8.0f + 4.0f * (v - 1.0f) + 8.0f * v;
    const float x = std::round(box.x + (box.w - line) / 2.0f);
    push_text(canvas, count, x, top + cell.mark_line, role_colour(canvas, theme_role::bright_accent));
    for (std::size_t i = 0; i < variants.size(); ++i) {
      // Lifted so that a dark variant's dot still shows against the background.
      const std::uint32_t colour = lift_dark_colour(species_palette(cell.species, variants[i])[1]);
      push_plain(canvas.frame, cmd::GlassRect{{x + w + 8.0f + 12.0f * static_cast<float>(i),
                                               std::round(top + cell.mark_line + 8.0f), 8.0f, 8.0f},
                                              panel_colour(colour, 1.0f), {}, 0.0f, 2.0f});
    }
  }
  // A fish not caught yet has no card to open: resting on it presses nothing.
  if (caught) canvas.frame.hits.push_back({tile, open});
}

}  // namespace

std::uint32_t lift_dark_colour(std::uint32_t rgb) {
  std::array<float, 3> c{static_cast<float>(rgb >> 16 & 0xFFu) / 255.0f, static_cast<float>(rgb >> 8 & 0xFFu) / 255.0f,
                         static_cast<float>(rgb & 0xFFu) / 255.0f};
  // Luminance is taken from the stored channel values directly, with no gamma conversion. The
  // three weights add up to 1, which the step below depends on.
  const float y = 0.2126f * c[0] + 0.7152f * c[1] + 0.0722f * c[2];
  if (y >= dot_luminance) return rgb;
  std::uint32_t out = 0;
  for (float& channel : c) {
    // Moves each channel the same share of its way to white. Because the weights add up to 1, the
    // result lands on `dot_luminance` before rounding: black, with luminance 0, gets that value in
    // all three channels.
    channel += (1.0f - channel) * (dot_luminance - y) / (1.0f - y);
    // The channels go in red first, so the shifts rebuild the same 0xRRGGBB order.
    out = out << 8 | static_cast<std::uint32_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
  }
  return out;
}

PageItem dive_tab_item(const Canvas& canvas, const CollectionPage& page, CollectionSort sort, float width) {
  // From 640 points on, the chart gives up 272 of the width: a 640-point page lays out a 368-point
  // chart, while one of 639 uses it all.
  const float chart = width >= 640.0f ? width - 272.0f : width;
  auto dive = std::make_shared<DiveLayout>(build_dive_view(page, sort, chart, canvas.fonts, canvas.look));
  PageItem item;
  item.kind = PageItemKind::DiveView;
  item.height = dive->height;
  // The marks are copied before the move below, which leaves `dive` null.
  for (const DiveBand& band : dive->bands) item.band_marks.push_back({band.key, band.top});
  item.dive = std::move(dive);
  return item;
}

void draw_dive_background(Canvas& canvas, const DiveLayout& dive, float left, float right, float top,
                          const std::optional<Vec4f>& veil) {
  if (dive.bands.empty()) return;
  // The background reaches 8 points past the column on both sides.
  const float x = left - 8.0f, d = right - left + 16.0f;
  for (std::size_t i = 0; i < dive.bands.size(); ++i) {
    const DiveBand& band = dive.bands[i];
    const Vec4f colour = zone_colour(canvas, band.key);
    const bool first = i == 0, last = i + 1 == dive.bands.size();
    float body_top = top + band.top, body_bottom = top + band.bottom;
    // The outer ends are round caps 48 points high, and the square body starts halfway into them
    // to cover their inner corners. A single band from 0 to 200 has caps at 0 to 48 and 152 to
    // 200, with the body from 24 to 176.
    if (first) {
      push_band(canvas, {x, top, d, 48.0f}, colour, 24.0f);
      body_top = top + 24.0f;
    }
    if (last) {
      push_band(canvas, {x, top + band.bottom - 48.0f, d, 48.0f}, colour, 24.0f);
      body_bottom = top + band.bottom - 24.0f;
    }
    push_band(canvas, {x, body_top, d, body_bottom - body_top}, colour, 0.0f);
  }
  // The veil goes over all the bands at once and uses the layout's height, not the last band's
  // bottom.
  if (veil) push_plain(canvas.frame, cmd::GlassRect{{x, top, d, dive.height}, faded(*veil, 0.6f), {}, 0.0f, 24.0f});
}

PanelRect name_bubble_rect(float bubble_width, const PanelRect& tile, float left, float right) {
  // Centred on the tile, then kept inside the column. With a column from 0 to 300, a 100-point
  // bubble over a tile at 260 that is 40 wide would start at 230 and is pulled back to 200. A
  // bubble wider than the column starts at `left`.
  const float x = std::round(std::min(std::max(left, tile.x + (tile.w - bubble_width) / 2.0f),
                                      std::max(right - bubble_width, left)));
  // The bubble's lower edge lies 16 points above the tile's.
  return {x, tile.y + tile.h - 56.0f, bubble_width, 40.0f};
}

void draw_name_bubble(Canvas& canvas, const NameBubble& bubble, float left, float right) {
  // The 32 points are the 16-point inset on each side, so they must change along with the text
  // position below.
  const float width = std::max(trimmed_width(canvas, bubble.full_name) - 1.0f, 0.0f) + 32.0f;
  const PanelRect rect = name_bubble_rect(width, bubble.tile, left, right);
  const Vec4f fill = canvas.look.light ? panel_colour(0xF4F9FD) : panel_colour(0x081E28);
  push_plain(canvas.frame, cmd::GlassRect{rect, faded(fill, 0.95f), glass_tint(canvas.look).rim, 1.0f, 20.0f});
  push_text(canvas, bubble.full_name, rect.x + 16.0f, rect.y + 8.0f, role_colour(canvas, theme_role::ink));
}

void draw_dive_view(Canvas& canvas, const DiveLayout& dive, float left, float right, float top,
                    const PanelRect& visible, const std::optional<ControlId>& focused) {
  draw_dive_background(canvas, dive, left, right, top);
  // The tested strip has the same top offset and height as the pills in draw_new_fish.
  if (meets({left, top + 16.0f, right - left, 40.0f}, visible)) draw_new_fish(canvas, dive, left, right, top);
  for (const DiveBand& band : dive.bands) {
    const PanelRect row{left, top + band.top + 8.0f, right - left, 48.0f};
    if (!meets(row, visible)) continue;
    const bool legendary = band.key == legendary_band;
    // A zone with no species shows "soon" if it is the legendary one and no count otherwise, so "0
    // of 0" doesn't appear.
    const std::string count = band.total > 0 ? std::to_string(band.caught) + " of " + std::to_string(band.total)
                              : legendary    ? std::string("soon")
                                             : std::string();
    draw_tier_bar(canvas, row, left, right, band.header, legendary ? theme_role::legendary : theme_role::muted, 0, count);
  }
  std::vector<NameBubble> bubbles;
  for (const DiveEntry& cell : dive.cells) {
    const PanelRect tile{left + cell.cell.x, top + cell.cell.y, cell.cell.w, cell.cell.h};
    if (!meets(tile, visible)) continue;
    draw_cell(canvas, cell, left, top);
    if (!cell.full_name) continue;
    // With nothing hovered or focused no bubble can show, so the id is not worked out for each
    // cell.
    if (!canvas.frame.previous_hover && !focused) continue;
    const ControlId open = control_id(act::Tile{cell.species});
    // Focus shows the bubble at once, while hover waits until its glow has begun.
    if (hovered(canvas.frame, open) || focused == open)
      bubbles.push_back({tile, *cell.full_name});
  }
  // Bubbles go on last so no later tile covers them.
  for (const NameBubble& bubble : bubbles) draw_name_bubble(canvas, bubble, left, right);
}

}  // namespace kelvane
