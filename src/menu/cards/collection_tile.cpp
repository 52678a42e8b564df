/*
 * Pushes the pictures, text and click areas of one species' tile into the canvas frame, choosing a
 * layout by the tile's status. The three layouts share the picture helper, which places the fish
 * at the left edge, and start the name 48 points in. The right-hand items are measured before the
 * name, because the name is cut to the space they leave. A tile that isn't caught registers no
 * click area here, so it does nothing when pressed.
 */
#include "menu/cards/collection_tile.h"

#include <fmt/format.h>

#include <cmath>
#include <string>

#include "ui/controls.h"
#include "render/panel_colour.h"
#include "species/species_table.h"
#include "text/text_layout.h"
#include "theme/palette.h"
#include "menu/panel_action.h"

namespace kelvane {

namespace {

// The fish sits in a 40-point square centred on the tile's height. An unknown fish is pushed as
// the Normal variant, so its picture doesn't give away the pattern held in the tile.
void push_tile_fish(Canvas& canvas, const PanelRect& rect, float left, const GridTile& tile, float alpha,
                    bool unknown) {
  cmd::FishPicture picture;
  picture.rect = {left, rect.y + (rect.h - 40.0f) / 2.0f, 40.0f, 40.0f};
  picture.species = tile.species;
  picture.variant = unknown ? Variant::Normal : tile.variant;
  picture.opacity = alpha;
  picture.flags = unknown ? cmd::picture_unknown : 0;
  push_plain(canvas.frame, picture);
}

// A small fish in the accent, its eye in the sheet's dark.
void push_pictogram(Canvas& canvas, float p, float q) {
  const Vec4f accent = role_colour(canvas, theme_role::accent);
  const PanelRect parts[] = {{p + 4.0f, q + 4.0f, 6.0f, 2.0f},  {p + 2.0f, q + 6.0f, 10.0f, 4.0f},
                             {p + 4.0f, q + 10.0f, 6.0f, 2.0f}, {p + 12.0f, q + 6.0f, 2.0f, 4.0f},
                             {p + 14.0f, q + 4.0f, 2.0f, 8.0f}};
  for (const PanelRect& part : parts) push_plain(canvas.frame, cmd::GlassRect{part, accent, {}, 0.0f, 0.0f});
  const Vec4f eye = canvas.look.light ? panel_colour(0xFFFFFF) : panel_colour(0x06141B);
  push_plain(canvas.frame, cmd::GlassRect{{p + 4.0f, q + 6.0f, 2.0f, 2.0f}, eye, {}, 0.0f, 0.0f});
}

// Works from the right edge inwards. With left 0, right 300 and a count 20 wide, the count starts
// at 212, the pictogram at 192 and the name at 48 with 136 points to fill.
void draw_caught(Canvas& canvas, const PanelRect& rect, float left, float right, const GridTile& tile) {
  const float y = rect.y;
  const float h = rect.h;
  const float line = text_line(rect);
  const PanelAction open = act::Tile{tile.species};
  const PanelAction pick = act::Run{command::Pick{tile.species}};
  hover_glow(canvas, open, {left - 8.0f, y + 4.0f, (right - 68.0f) - left, h - 8.0f}, (h - 8.0f) / 2.0f);
  push_tile_fish(canvas, rect, left, tile, tile.in_school ? 1.0f : 0.5f, false);
  draw_toggle(canvas, rect, right, tile.in_school, pick);

  std::string count = fmt::format("{}", tile.caught);
  // The count is measured before the push below moves the string away.
  const float count_left = right - 68.0f - trimmed_width(canvas, count);
  push_text(canvas, std::move(count), count_left, line, role_colour(canvas, theme_role::accent));
  const float p = count_left - 20.0f;
  push_pictogram(canvas, p, std::round(y + (h - 16.0f) / 2.0f));

  const float name_left = left + 48.0f;
  push_text(canvas, fit_text(canvas.fonts, canvas.look, species(tile.species).display_name, BODY, p - 8.0f - name_left),
            name_left, line, role_colour(canvas, theme_role::ink));

  // The two areas meet at right − 60 without overlapping and together span the tile's full width,
  // margins included, so a press lands on exactly one action.
  canvas.frame.hits.push_back({{rect.x, y, right - 60.0f - rect.x, h}, open});
  canvas.frame.hits.push_back({{right - 60.0f, y, rect.x + rect.w - (right - 60.0f), h}, pick});
}

void draw_seen(Canvas& canvas, const PanelRect& rect, float left, float right, const GridTile& tile) {
  const float line = text_line(rect);
  push_tile_fish(canvas, rect, left, tile, 1.0f, true);
  std::string seen = fmt::format("seen {}", tile.times_seen);
  const float seen_left = right - trimmed_width(canvas, seen);
  push_text(canvas, std::move(seen), seen_left, line, role_colour(canvas, theme_role::muted));
  const float name_left = left + 48.0f;
  push_text(canvas,
            fit_text(canvas.fonts, canvas.look, species(tile.species).display_name, BODY, seen_left - 8.0f - name_left),
            name_left, line, role_colour(canvas, theme_role::ink));
}

}  // namespace

void draw_collection_tile(Canvas& canvas, const PanelRect& rect, float left, float right, const GridTile& tile) {
  switch (tile.status) {
    case TileStatus::Caught: draw_caught(canvas, rect, left, right, tile); return;
    case TileStatus::Seen: draw_seen(canvas, rect, left, right, tile); return;
    case TileStatus::NeverSeen:
      push_tile_fish(canvas, rect, left, tile, 1.0f, true);
      draw_outlined_text(canvas, left + 48.0f, text_line(rect), "?????");
      return;
  }
}

void draw_outlined_text(Canvas& canvas, float x, float y, std::string_view text) {
  // The eight soft copies must go in before the centre copy, which then covers their overlap and
  // leaves a one-point outline.
  constexpr float around[8][2] = {{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1}};
  const Vec4f soft = role_colour(canvas, theme_role::muted);
  for (const auto& [dx, dy] : around) push_text(canvas, std::string(text), x + dx, y + dy, soft);
  push_text(canvas, std::string(text), x, y, canvas.look.light ? panel_colour(0xD3E2EF) : panel_colour(0x06141B));
}

}  // namespace kelvane
