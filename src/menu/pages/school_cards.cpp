/*
 * Sizes and draws one row of custom school cards. build_custom_schools_page gives each entry a
 * column and sends it to draw_new_card or draw_saved_card; school_card_columns tells how many
 * entries fill a row. A saved card places what must fit before what may be cut: the Swim button
 * before the name, the summary and links before the subtitle. Its button and links carry the row's
 * number, which school_action takes as an index into the saved schools.
 */
#include "menu/pages/school_cards.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

#include "menu/pages/set_cards.h"
#include "render/panel_colour.h"
#include "ui/panel_sheet.h"
#include "render/species_pictures.h"
#include "text/text_layout.h"
#include "theme/palette.h"
#include "menu/panel_action.h"

namespace kelvane {

namespace {

Vec4f text_colour(const Canvas& c, float alpha = 1.0f) { return role_colour(c, theme_role::muted, alpha); }

std::string times(std::uint64_t count) { return fmt::format("×{}", count); }

// The count may be wider than a small picture; the wider of the two sets the cell, so neither runs
// into its neighbour.
float cell_width(const Canvas& canvas, const EditorMember& m, float scale) {
  return std::max(scale * picture_frame(m.species).width, trimmed_width(canvas, times(m.count)));
}

void draw_new_card(Canvas& canvas, float x, float y, float cw) {
  push_draw(canvas.frame, cmd::GlassRect{{x, y, cw, school_card_height}, {}, text_colour(canvas, 0.4f), 1.0f, 20.0f});
  const float bw = round_up4(trimmed_width(canvas, "New school") + 24.0f);
  draw_set_card_frame(canvas, {x + std::floor((cw - bw) / 2.0f), y + 40.0f, bw, 32.0f}, "New school", false,
                      act::SubTab{SubTabChoice{SubTabChoice::Kind::Collection, Category::Window, PlaceTab::Compose}});
  // Cut before it is measured, so the centring goes by the words shown.
  std::string words = fit_text(canvas.fonts, canvas.look, "choose fish and how many", BODY, cw - 16.0f);
  const float wx = x + std::floor((cw - trimmed_width(canvas, words)) / 2.0f);
  push_text(canvas, std::move(words), wx, y + 80.0f, text_colour(canvas));
}

void draw_members(Canvas& canvas, const SchoolEditorRow& row, float L, float R, float y) {
  const float scale = school_member_scale(canvas, row, R - L);
  float x = L;
  for (std::size_t k = 0; k < row.members.size(); ++k) {
    const EditorMember& m = row.members[k];
    const float w = cell_width(canvas, m, scale);
    const std::size_t after = row.members.size() - k - 1;
    // Room for the "+n" the next step would write, so if that member doesn't fit, its "+n" still
    // does. The last member needs none.
    const float reserve = after > 0 ? trimmed_width(canvas, fmt::format("+{}", after)) + 8.0f : 0.0f;
    if (x + w + reserve > R) {
      // Counts this member as well: with 5 members and the third not fitting, it reads "+3".
      push_text(canvas, fmt::format("+{}", row.members.size() - k), x, std::round(y + 56.0f), text_colour(canvas));
      return;
    }
    const PictureFrame& frame = picture_frame(m.species);
    const float pw = scale * frame.width, ph = scale * frame.height;
    const float px = std::round(x + (w - pw) / 2.0f), py = std::round(y + 44.0f + (48.0f - ph) / 2.0f);
    cmd::FishPicture picture;
    picture.rect = {px, py, std::round(px + pw) - px, std::round(py + ph) - py};
    picture.species = m.species;
    picture.flags = m.caught ? 0 : cmd::picture_unknown;
    push_plain(canvas.frame, picture);
    // A caught member's picture opens its fish card; an uncaught one has no card to open.
    if (m.caught) {
      const PanelRect cell{x, y + 44.0f, w, 48.0f};
      hover_glow(canvas, PanelAction{act::Tile{m.species}}, cell, 8.0f);
      canvas.frame.hits.push_back({cell, PanelAction{act::Tile{m.species}}});
    }
    std::string label = times(m.count);
    const float lx = std::round(x + (w - trimmed_width(canvas, label)) / 2.0f);
    push_text(canvas, std::move(label), lx, y + 92.0f, text_colour(canvas));
    x += w + 8.0f;
  }
}

void draw_saved_card(Canvas& canvas, const SchoolEditorRow& row, float x, float y, float cw) {
  const Vec4f accent = role_colour(canvas, theme_role::accent);
  const Vec4f edge = canvas.look.light ? panel_colour(0xFFFFFF, 0.85f) : panel_colour(0xD8F3F0, 0.14f);
  if (row.swimming)
    push_draw(canvas.frame, cmd::GlassRect{{x, y, cw, school_card_height}, role_colour(canvas, theme_role::accent, 0.06f),
                                           accent, 2.0f, 20.0f});
  else
    push_draw(canvas.frame, cmd::GlassRect{{x, y, cw, school_card_height}, {}, edge, 1.0f, 20.0f});
  const float L = x + 8.0f, R = x + cw - 8.0f;
  const auto number = static_cast<std::uint64_t>(row.number);
  float name_right = R;
  // Without a button the name has the whole width. On the school already swimming, the same action
  // makes school_action go back to the caught fish.
  if (row.has_owned) {
    const std::string_view label = row.swimming ? "swimming" : "Swim";
    const float bw = round_up4(trimmed_width(canvas, label) + 24.0f);
    draw_set_card_frame(canvas, {R - bw, y + 8.0f, bw, 32.0f}, label, row.swimming,
                        act::School{SchoolAction{SchoolAction::Kind::Saved, number, 0}});
    name_right = R - bw - 8.0f;
  }
  push_text(canvas, fit_text(canvas.fonts, canvas.look, row.name, BODY, name_right - L), L, std::round(y + 12.0f),
            role_colour(canvas, theme_role::ink));
  draw_members(canvas, row, L, R, y);

  // The summary counts fish once every member is caught, else members: 3 of 5 caught reads "3/5
  // caught". No members at all gives "0 fish".
  const bool all_caught = std::ranges::all_of(row.members, &EditorMember::caught);
  std::uint64_t fish = 0;
  for (const EditorMember& m : row.members) fish += m.count;
  const auto caught = std::ranges::count_if(row.members, &EditorMember::caught);
  std::string summary = all_caught ? fmt::format("{} fish", fish) : fmt::format("{}/{} caught", caught, row.members.size());
  const float summary_left = R - trimmed_width(canvas, summary);
  push_text(canvas, std::move(summary), summary_left, y + 120.0f, text_colour(canvas));

  float lx = L;
  for (auto [word, kind] : {std::pair{std::string_view("edit"), SchoolAction::Kind::Edit},
                            std::pair{std::string_view("delete"), SchoolAction::Kind::Delete}}) {
    const float w = trimmed_width(canvas, word);
    const PanelRect rect{lx - 8.0f, y + 112.0f, w + 16.0f, 40.0f};
    const PanelAction id = act::School{SchoolAction{kind, number, 0}};
    push_text(canvas, std::string(word), lx, y + 120.0f, text_colour(canvas));
    hover_glow(canvas, id, rect, 8.0f);
    canvas.frame.hits.push_back({rect, id});
    // The rect is 16 wider than its word, so the next one starts just where this ends: a word 28
    // wide has a rect from L - 8 to L + 36, and the next word begins at L + 44.
    lx += rect.w;
  }
  if (!row.subtitle.empty())
    push_text(canvas, fit_text(canvas.fonts, canvas.look, row.subtitle, BODY, summary_left - 8.0f - lx), lx,
              y + 120.0f, text_colour(canvas));
}

}  // namespace

std::size_t school_card_columns(float width) {
  // Reckons with cards of 264 and gaps of 12: 540 gives 552 / 276 = 2, and school_card_width then
  // makes each 264. A width under 264 still gets one card, as wide as itself.
  const float fit = std::floor((width + 12.0f) / 276.0f);
  return static_cast<std::size_t>(std::clamp(fit, 1.0f, 3.0f));
}

float school_card_width(float width) {
  const auto columns = static_cast<float>(school_card_columns(width));
  return std::floor((width - 12.0f * (columns - 1.0f)) / columns);
}

float school_member_scale(const Canvas& canvas, const SchoolEditorRow& row, float inner_width) {
  float total = 0.0f;
  for (std::size_t k = 0; k < row.members.size(); ++k) {
    // One picture over 48 points, such as 25 cells doubled, brings them all to scale 1, so a
    // card's members share a scale. The gaps of 8 must match those draw_members leaves; three
    // cells of 40 need 136.
    if (picture_frame(row.members[k].species).height * 2.0f > 48.0f) return 1.0f;
    total += cell_width(canvas, row.members[k], 2.0f) + (k ? 8.0f : 0.0f);
  }
  return total <= inner_width ? 2.0f : 1.0f;
}

void build_custom_schools_page(Canvas& canvas, float left, float top, float width,
                               std::span<const SchoolCardEntry> entries) {
  const float cw = school_card_width(width);
  for (std::size_t i = 0; i < entries.size(); ++i) {
    // Entries don't wrap, so more than school_card_columns of them would run past the width.
    const float x = left + static_cast<float>(i) * (cw + 12.0f);
    if (entries[i])
      draw_saved_card(canvas, *entries[i], x, top, cw);
    else
      draw_new_card(canvas, x, top, cw);
  }
}

}  // namespace kelvane
