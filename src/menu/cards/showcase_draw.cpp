/*
 * Turns showcase rows into draw commands on the canvas's frame and appends a hit region, with its
 * action, for each part that can be pressed. draw_picker_column builds the rows, stacks them with
 * showcase_row_spacing and passes the ones in view to draw_showcase_row, which picks a branch by
 * the kind the variant holds. Positions inside a row must add up to the height that spacing
 * function gave it, so a change of offset here needs the same change there. Strip tiles also leave
 * switch records in the frame, and a selected tile's look is worked out from such records and the
 * animations running on them.
 */
#include "menu/cards/showcase_draw.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <fmt/format.h>

#include "ui/controls.h"
#include "menu/cards/species_tile.h"
#include "render/panel_colour.h"
#include "ui/panel_sheet.h"
#include "render/species_pictures.h"
#include "species/species_table.h"
#include "text/text_layout.h"
#include "theme/palette.h"
#include "menu/panel_action.h"

namespace kelvane {

namespace {

// Palette roles by tier, in step with rarity_words below: index 0 is common and 4 legendary. Code
// that indexes either array first clamps the tier to 4 or checks that it is below 5.
constexpr std::array<std::uint8_t, 5> rarity_roles{2, 8, 9, 10, 6};
constexpr std::array<std::string_view, 5> rarity_words{"common", "uncommon", "rare", "epic", "legendary"};

Vec4f text_colour(const Canvas& c) { return role_colour(c, theme_role::muted); }
Vec4f strong_colour(const Canvas& c) { return role_colour(c, theme_role::ink); }
Vec4f accent_colour(const Canvas& c, float alpha = 1.0f) { return role_colour(c, theme_role::accent, alpha); }
Vec4f divider_colour(const Canvas& c) {
  return c.look.light ? panel_colour(0x225980, 0.24f) : panel_colour(0x87E5D1, 0.2f);
}

// A chip is as wide as its label's slot but is cut at the column's right edge. In a column 200
// wide, a chip at x 150 with an 80 wide slot becomes 50 wide and its label is fitted into 26.
void draw_chips(Canvas& canvas, const PanelRect& r, float left, float right, const row::Chips& chips) {
  if (chips.label) push_text(canvas, std::string(*chips.label), left, text_line(r), text_colour(canvas));
  for (const Chip& chip : chips.chips) {
    const std::string_view label = showcase_chip_label(chip.kind, chip.value, chips.school);
    const float x = left + chip.x;
    const float w = std::min(right - left - chip.x, label_slot_width(canvas, label));
    const PanelRect rect{x, r.y, w, 32.0f};
    const PanelAction id = chip_action(chip.kind, chip.value);
    if (chip.selected) {
      push_draw(canvas.frame, cmd::GlassRect{rect, accent_colour(canvas, 0.16f), accent_colour(canvas), 2.0f, 16.0f});
    } else {
      const Vec4f rim = canvas.look.light ? panel_colour(0xFFFFFF, 0.85f) : panel_colour(0xD8F3F0, 0.14f);
      push_draw(canvas.frame, cmd::GlassRect{rect, word_colour(canvas, 0), rim, 1.0f, 16.0f});
    }
    hover_glow(canvas, id, rect, 16.0f);
    // The 24 taken off is the padding label_slot_width added, so a label is shortened only when
    // the column edge cut its chip.
    std::string shown = fit_text(canvas.fonts, canvas.look, label, BODY, w - 24.0f);
    const float tx = std::round(x + (w - trimmed_width(canvas, shown)) / 2.0f);
    // Rarity chips keep their tier's colour when selected, so for them only the fill and the
    // thicker rim show the selection.
    const Vec4f colour = chip.kind == 2 ? role_colour(canvas, rarity_roles[std::min<std::size_t>(chip.value, 4)])
                         : chip.selected ? strong_colour(canvas)
                                         : text_colour(canvas);
    push_text(canvas, std::move(shown), tx, std::round(r.y + 4.0f), colour);
    canvas.frame.hits.push_back({rect, id});
  }
}

void draw_group_toggle(Canvas& canvas, const PanelRect& r, float left, float right, const row::GroupToggle& g) {
  const std::string_view word = g.group < 5 ? rarity_words[g.group] : g.group == 5 ? "originals" : "exotic";
  // Keeps 52 points for the toggle at the right end and 8 between it and the label.
  std::string label = fit_text(canvas.fonts, canvas.look, word, BODY, (right - left) - 52.0f - 8.0f);
  const float count_x = left + trimmed_width(canvas, label) + 8.0f;
  push_text(canvas, std::move(label), left, text_line(r), strong_colour(canvas));
  std::string count = fmt::format("{} of {} in", g.in, g.total);
  // The count is dropped, not shortened, when it would reach the last 60 points. With left 0,
  // right 200 and a label 70 wide it starts at 78: a count 60 wide ends at 138 and is drawn, one
  // 62 wide ends at 140 and is not.
  if (count_x + trimmed_width(canvas, count) < right - 60.0f)
    push_text(canvas, std::move(count), count_x, text_line(r), text_colour(canvas));
  // The tier in the key carries meaning only for the Tier kind; originals and exotic pass 0 to
  // fill the field.
  const PanelAction id = act::Run{command::Group{GroupKey{
      g.group < 5 ? GroupKey::Kind::Tier : g.group == 5 ? GroupKey::Kind::Originals : GroupKey::Kind::Exotic,
      static_cast<Rarity>(g.group < 5 ? g.group : 0)}}};
  // The toggle is on only when the whole group is in, so 3 of 4 shows as off. The hit region below
  // covers the full row with the same action, which lets a press on the words work too.
  draw_toggle(canvas, r, right, g.in == g.total, id);
  canvas.frame.hits.push_back({{left, r.y, right - left, r.h}, id});
}

// The stepper's slot is measured from "80", the highest count it steps to, so the Apply button
// keeps its place as the number goes from 9 to 10.
void draw_count_apply(Canvas& canvas, const PanelRect& r, float left, float right, const row::CountApply& c) {
  const float sw = stepper_width(canvas, "80");
  // A direction stays empty at its end of the range 0 to 80: at 0 only up has an action, at 80
  // only down. The action's second field tells them apart, 0 for down and 1 for up.
  std::optional<PanelAction> down, up;
  if (c.count > 0) down = act::School{SchoolAction{SchoolAction::Kind::All, 0, 0}};
  if (c.count < 80) up = act::School{SchoolAction{SchoolAction::Kind::All, 1, 0}};
  draw_stepper(canvas, r, left + sw, fmt::format("{}", c.count), "80", down, up);
  const float x = left + sw + 8.0f;
  const float w = std::min(right - x, label_slot_width(canvas, "Apply"));
  draw_pill_button(canvas, {x, r.y + (r.h - 32.0f) / 2.0f, w, 32.0f}, "Apply", c.apply);
}

// A tab-style header across the column: the label in its colour, the count text at the right end
// when it fits after the label. It registers no id.
void draw_tab_button(Canvas& canvas, const PanelRect& r, float left, float right, std::string_view label,
                     std::uint8_t role, std::string count) {
  // The tab takes 40 points of the 48 point row, leaving 4 free above and below.
  const PanelRect tab{left, r.y + 4.0f, right - left, 40.0f};
  const GlassTint tint = glass_tint(canvas.look);
  push_plain(canvas.frame, cmd::Control{tint.fill, tab, 20.0f, role_colour(canvas, role, 0.12f), tint.rim, 1.0f});
  const float count_w = trimmed_width(canvas, count);
  const float count_x = right - 16.0f - count_w;
  std::string shown = fit_text(canvas.fonts, canvas.look, label, BODY, right - left - 32.0f);
  const float label_end = left + 16.0f + trimmed_width(canvas, shown);
  push_text(canvas, std::move(shown), left + 16.0f, text_line(tab), role_colour(canvas, role));
  // The label has priority: it is fitted without regard to the count, which is left out if fewer
  // than 8 points remain between them. With left 0, right 200 and a count 50 wide, count_x is 134;
  // a label 100 wide ends at 116 and the count shows, one 115 wide ends at 131 and it does not.
  if (count_x >= label_end + 8.0f) push_text(canvas, std::move(count), count_x, text_line(tab), text_colour(canvas));
}

void draw_rarity_header(Canvas& canvas, const PanelRect& r, float left, float right, const row::RarityHeader& h) {
  const std::size_t tier = std::min<std::size_t>(h.rarity, 4);
  draw_tab_button(canvas, r, left, right, rarity_words[tier], rarity_roles[tier],
                  fmt::format("{} of {} in", h.in, h.total));
  // The divider lies on the last point of the row's height, so it needs no extra room in the
  // spacing.
  push_plain(canvas.frame,
             cmd::GlassRect{{left, r.y + r.h - 1.0f, right - left, 1.0f}, divider_colour(canvas), {}, 0.0f, 0.0f});
}

// A species picture at `cell` points an art cell, its box's corners on whole points.
void push_species_picture(Canvas& canvas, std::uint64_t species, float x, float y, float w, float h, bool in) {
  // The size comes from the rounded far edge, not from rounding w or h. An x of 10.4 with w 20.3
  // runs from 10 to 31 and is 21 wide, where rounding w alone would give 20.
  const float x0 = std::round(x), y0 = std::round(y);
  cmd::FishPicture picture;
  picture.rect = {x0, y0, std::round(x + w) - x0, std::round(y + h) - y0};
  picture.species = species;
  picture.opacity = in ? 1.0f : 0.5f;
  push_plain(canvas.frame, picture);
}

// The first 0.08 s of a selection (or the frame it happens on) still shows the tile plain.
constexpr float selection_delay = 0.08f;

// The default value is a selected tile at rest, which is what an empty return from
// selected_tile_motion means. The seconds count from the end of the selection delay.
struct TileMotion {
  TileState state = TileState::Selected;
  bool animating = false;
  float seconds = 0.0f;
};

// Meant for a tile already known to be selected; it decides whether that shows yet. A running
// switch-on of 0.05 s still gives the plain tile, and one of 0.2 s gives the selected tile 0.12 s
// into its motion. With animation turned off the tile is at rest at once.
TileMotion selected_tile_motion(const PanelFrame& frame, ControlId id) {
  if (frame.no_animation) return {};
  for (const SwitchAnimation& running : frame.switch_animations) {
    if (!running.on || running.id != id) continue;
    if (running.seconds < selection_delay) return {TileState::Plain, false, 0.0f};
    return {TileState::Selected, true, running.seconds - selection_delay};
  }
  // No animation is running for this id, but an off record under it means the selection has only
  // just happened. Staying plain here avoids showing the finished tile before its motion begins. A
  // tile with no record at all goes straight to the resting state.
  for (const SwitchState& last : frame.last_switches)
    if (last.id == id && !last.on) return {TileState::Plain, false, 0.0f};
  return {};
}

// Each tile has a slot 88 wide: the tile itself takes 80 with 4 free on both sides, while the hit
// region fills the slot and reaches 8 points above and below the tile.
void draw_strip_tile(Canvas& canvas, const PanelRect& r, float left, float right, const row::SpeciesStrip& s,
                     const StripTile& tile) {
  const float slot = left + tile.x;
  const float h = s.strip_height;
  const PanelRect rect{std::round(slot + 4.0f), r.y + 8.0f, 80.0f, h};
  const PanelRect hit{slot, r.y, 88.0f, h + 16.0f};
  const PanelAction id = act::Picker{PickerAction{PickerAction::Kind::Select, tile.species, 0}};
  // A strip without a card selects no tile, even if card_species matches one.
  const bool selected = s.card_mode != StripCard::StripOnly && tile.species == s.card_species;
  const ControlId control = control_id(id);
  // Recorded for unselected tiles as well, because selected_tile_motion recognises a new selection
  // by an earlier off record with the same id.
  canvas.frame.switches.push_back({control, selected, control_rules(id).change_seconds});
  TileMotion motion{TileState::Plain, false, 0.0f};
  if (selected) motion = selected_tile_motion(canvas.frame, control);
  SpeciesTile card;
  card.rect = rect;
  card.rarity = tile.rarity;
  card.state = motion.state;
  // The card's area, starting 8 points under the strip's band of h + 16. It spans the rest of the
  // height showcase_row_spacing gives an open strip, so the two must change together.
  card.join = PanelRect{left, r.y + h + 24.0f, right - left, species_card_height(s)};
  card.in = tile.in;
  card.is_new = tile.is_new;
  card.glass = glass_tint(canvas.look).fill;
  card.animating = motion.animating;
  card.seconds = motion.seconds;
  // The glow follows the rectangle the tile was really drawn in, while the hit region stays on the
  // fixed slot.
  const PanelRect drawn = draw_species_tile(canvas, card);
  hover_glow(canvas, id, drawn, drawn.h / 2.0f);

  const PictureFrame& frame = picture_frame(static_cast<std::size_t>(tile.species));
  const float w = 2.0f * frame.width, ph = 2.0f * frame.height;
  const float cx = rect.x + 40.0f, cy = rect.y + 16.0f + (h - 44.0f) / 2.0f;
  push_species_picture(canvas, tile.species, cx - w / 2.0f, cy - ph / 2.0f, w, ph, tile.in);
  // A species left out gets no text under its picture, and for a new one the word takes the place
  // of the count.
  if (tile.in) {
    const float y = rect.y + h - 28.0f;
    if (tile.is_new)
      draw_centered_text(canvas, rect, y, "new", role_colour(canvas, rarity_roles[4]));
    else
      draw_centered_text(canvas, rect, y, fmt::format("\u00D7{}", tile.count), strong_colour(canvas));
  }
  canvas.frame.hits.push_back({hit, id});
}

// The card under the strip: the card species' picture, name, rarity and caught count, and its
// swim switch and count stepper (or the words "on hold").
void draw_species_card(Canvas& canvas, const PanelRect& r, float left, float right, const row::SpeciesStrip& s) {
  // T is 12 points inside the card's area, which begins at strip_height + 24. The compact card
  // puts two text lines and the controls beside the picture; the tall one stacks picture, text and
  // a 48 point control band.
  const float card_left = left + 12.0f, R = right - 12.0f;
  const float T = r.y + s.strip_height + 36.0f;
  const PictureFrame& frame = picture_frame(static_cast<std::size_t>(s.card_species));
  const float W = frame.width, H = frame.height;
  const float B = species_card_box(s);
  // Centres the picture in its box. A compact card with a species 10 cells high has a 30 point
  // picture in a 48 point box, so 9 points stay free above it; in the tall card the box equals the
  // picture and the offset is 0.
  push_species_picture(canvas, s.card_species, card_left, T + B / 2.0f - 3.0f * H / 2.0f, 3.0f * W, 3.0f * H, s.in);

  const float text_x = s.compact ? card_left + 3.0f * W + 16.0f : card_left;
  const float name_top = s.compact ? T + (B - 48.0f) / 2.0f : T + 3.0f * H;
  const PanelRect band = s.compact ? PanelRect{card_left, T, R - card_left, B}
                                   : PanelRect{card_left, T + 3.0f * H + 48.0f, R - card_left, 48.0f};
  const float band_line = std::round(band.y + (band.h - 24.0f) / 2.0f);
  // Moves left as parts are placed from the right edge inwards. It ends up as the limit for the
  // text in a compact card, where both share the same height.
  float controls_left = R;
  if (s.card_mode == StripCard::OnHold) {
    std::string words = "on hold";
    const float x = R - trimmed_width(canvas, words);
    push_text(canvas, std::move(words), x, band_line, text_colour(canvas));
    if (s.compact) controls_left = x - 8.0f;
  } else {
    const PanelAction pick = s.school ? PanelAction(act::School{SchoolAction{SchoolAction::Kind::Pick, s.card_species, 0}})
                                      : PanelAction(act::Run{command::Pick{s.card_species}});
    draw_toggle(canvas, band, R, s.in, pick);
    canvas.frame.hits.push_back({{R - 60.0f, band.y, 60.0f, band.h}, pick});
    controls_left = R - 60.0f;

    std::string word(s.in ? (s.school ? "in the school" : "in the Aquarium") : "left out");
    const float word_left = R - 60.0f - trimmed_width(canvas, word);
    // The stepper's width is set aside before deciding on the word, since the stepper matters more
    // and sits to its left. A compact card also keeps 160 points for the name: with R 400, text_x
    // 100 and the species left out, a word 70 wide starts at 270 and is shown, one 90 wide starts
    // at 250 and is dropped.
    const float room = s.in ? stepper_width(canvas, "80") + 8.0f : 0.0f;
    const bool word_shown = word_left - room >= (s.compact ? text_x + 160.0f : card_left);
    if (word_shown) {
      push_text(canvas, std::move(word), word_left, band_line, s.in ? accent_colour(canvas) : text_colour(canvas));
      controls_left = word_left;
    }
    if (s.in) {
      // The count can rise to the number caught but not past 80: 3 caught allows 3, and 200 caught
      // allows 80. With none caught the limit is 1.
      const std::uint64_t upper = s.caught == 0 ? 1 : std::min<std::uint64_t>(s.caught, 80);
      const auto step = [&](Step dir) -> PanelAction {
        if (s.school)
          return act::School{SchoolAction{SchoolAction::Kind::Count, s.card_species, dir == Step::Next ? 1u : 0u}};
        return act::Run{command::Each{s.card_species, dir}};
      };
      std::optional<PanelAction> down, up;
      // Stepping down ends at 1, so it never takes the species out; that is left to the switch.
      if (s.count > 1) down = step(Step::Back);
      if (s.count < upper) up = step(Step::Next);
      const float stepper_right = word_shown ? word_left - 8.0f : R - 60.0f;
      draw_stepper(canvas, band, stepper_right, fmt::format("{}", s.count), "80", down, up);
      controls_left = stepper_right - stepper_width(canvas, "80");
    }
  }

  // In the tall card the text has its own lines above the controls and may use the full width.
  const float limit = s.compact ? controls_left : R;
  std::string name = fit_text(canvas.fonts, canvas.look, species(s.card_species).display_name, BODY, limit - text_x);
  push_text(canvas, std::move(name), text_x, name_top, strong_colour(canvas));
  const std::size_t tier = std::min<std::size_t>(s.rarity, 4);
  const std::string_view word = rarity_words[tier];
  const float after = text_x + trimmed_width(canvas, word) + 1.0f;
  push_text(canvas, std::string(word), text_x, name_top + 24.0f, role_colour(canvas, rarity_roles[tier]));
  std::string caught = fmt::format(" \u00B7 caught {}", s.caught);
  // The name is shortened to fit, but the caught count is shown whole or not at all, so a cut
  // number can't be misread.
  if (after + trimmed_width(canvas, caught) <= limit)
    push_text(canvas, std::move(caught), after, name_top + 24.0f, text_colour(canvas));
}

// The tiles go first, so the card's picture, text and controls are pushed after the selected tile
// that was given the card's area to join.
void draw_species_strip(Canvas& canvas, const PanelRect& r, float left, float right, const row::SpeciesStrip& s) {
  for (const StripTile& tile : s.strip) draw_strip_tile(canvas, r, left, right, s, tile);
  if (s.card_mode != StripCard::StripOnly) draw_species_card(canvas, r, left, right, s);
}

// Lines are 24 points apart with 12 above and below, which matches the note's height in
// showcase_row_spacing: 3 lines make 96.
void draw_note(Canvas& canvas, const PanelRect& r, float left, float right, const row::Note& n) {
  push_draw(canvas.frame, cmd::GlassRect{{left, r.y, right - left, r.h}, role_colour(canvas, theme_role::ink, 0.09f),
                                         accent_colour(canvas, 0.45f), 1.0f, 24.0f});
  for (std::size_t i = 0; i < n.lines.size(); ++i)
    push_text(canvas, n.lines[i], left + 12.0f, r.y + 12.0f + 24.0f * static_cast<float>(i), text_colour(canvas));
}

}  // namespace

// Callers pass the widest value the stepper should hold, not the current one, so that its width
// stays fixed while the number changes.
float stepper_width(const Canvas& canvas, std::string_view text) {
  return round_up4(trimmed_width(canvas, text) + 80.0f + 8.0f);
}

// The text is not shortened here; if it is wider than the rect it sticks out equally on both
// sides. Its width must be taken before the string is moved into push_text.
void draw_centered_text(Canvas& canvas, const PanelRect& rect, float y, std::string text, Vec4f colour) {
  const float x = std::round(rect.x + (rect.w - trimmed_width(canvas, text)) / 2.0f);
  push_text(canvas, std::move(text), x, y, colour);
}

void draw_pill_button(Canvas& canvas, const PanelRect& rect, std::string_view label,
                      const std::optional<PanelAction>& id) {
  // Without an action the rim and the label fade to 0.4 of their strength while the fill stays as
  // it is. The early return further down then skips both the glow and the hit region.
  const float f = id ? 1.0f : 0.4f;
  const bool light = canvas.look.light;
  const Vec4f fill = light ? panel_colour(0xF6FBFF, 0.22f) : panel_colour(0x081E28, 0.7f);
  const Vec4f rim = light ? panel_colour(0xFFFFFF, 0.85f * f) : panel_colour(0xD8F3F0, 0.14f * f);
  push_draw(canvas.frame, cmd::GlassRect{rect, fill, rim, 1.0f, rect.h / 2.0f});
  std::string shown = fit_text(canvas.fonts, canvas.look, label, BODY, rect.w - 24.0f);
  const float x = std::round(rect.x + (rect.w - trimmed_width(canvas, shown)) / 2.0f);
  push_text(canvas, std::move(shown), x, std::round(rect.y + (rect.h - 24.0f) / 2.0f),
            light ? panel_colour(0x0F3556, f) : panel_colour(0x87E5D1, f));
  if (!id) return;
  hover_glow(canvas, *id, rect, rect.h / 2.0f);
  canvas.frame.hits.push_back({rect, *id});
}

// Exactly one branch matches a row. A kind added to ShowcaseRow without a branch here would take
// up its height but draw nothing.
void draw_showcase_row(Canvas& canvas, const PanelRect& r, float left, float right, const ShowcaseRow& row) {
  if (const auto* c = std::get_if<row::Caption>(&row)) {
    push_text(canvas, c->text, left, text_line(r), text_colour(canvas));
  } else if (const auto* l = std::get_if<row::Line>(&row)) {
    push_text(canvas, l->text, left, text_line(r), strong_colour(canvas));
  } else if (const auto* h = std::get_if<row::Heading>(&row)) {
    // The label sits at the row's top instead of its middle, leaving the divider at 24 and 11
    // points free beneath it in the 36 point row.
    push_text(canvas, std::string(h->text), left, r.y, text_colour(canvas), LABEL);
    push_plain(canvas.frame, cmd::GlassRect{{left, r.y + 24.0f, right - left, 1.0f}, divider_colour(canvas), {}, 0.0f, 0.0f});
  } else if (const auto* s = std::get_if<row::Search>(&row)) {
    search_field(canvas, r, left, right, s->text, "search your fish", s->focused,
                 PanelAction{act::Picker{PickerAction{PickerAction::Kind::Search, 0, 0}}});
  } else if (const auto* chips = std::get_if<row::Chips>(&row)) {
    draw_chips(canvas, r, left, right, *chips);
  } else if (const auto* b = std::get_if<row::Buttons>(&row)) {
    for (const RowButton& button : b->buttons) {
      // The same cut at the column's right edge as for chips, measured from the button's own x.
      const float w = std::min(right - left - button.x, label_slot_width(canvas, button.label));
      draw_pill_button(canvas, {left + button.x, r.y, w, 32.0f}, button.label, button.id);
    }
  } else if (const auto* ca = std::get_if<row::CountApply>(&row)) {
    draw_count_apply(canvas, r, left, right, *ca);
  } else if (const auto* g = std::get_if<row::GroupToggle>(&row)) {
    draw_group_toggle(canvas, r, left, right, *g);
  } else if (const auto* rh = std::get_if<row::RarityHeader>(&row)) {
    draw_rarity_header(canvas, r, left, right, *rh);
  } else if (const auto* strip = std::get_if<row::SpeciesStrip>(&row)) {
    draw_species_strip(canvas, r, left, right, *strip);
  } else if (const auto* n = std::get_if<row::Note>(&row)) {
    draw_note(canvas, r, left, right, *n);
  }
}

// Rows keep their place however far the list is scrolled, since skipped rows still add their gap
// and height to top. The background is pushed even when the rect has no width and no row is drawn.
void draw_picker_column(Canvas& canvas, const PickerInputs& in, bool school_mode, const PanelRect& rect,
                        float scroll) {
  push_draw(canvas.frame, cmd::GlassRect{{rect.x, rect.y, picker_column_width, rect.h}, word_colour(canvas, 4),
                                         word_colour(canvas, 4), 1.0f, 24.0f});
  const float left = rect.x + 12.0f, right = rect.x + 212.0f;
  const std::vector<ShowcaseRow> rows = build_picker_page(canvas, in, school_mode, picker_content_width);
  const bool has_width = std::min(rect.x + picker_column_width, rect.x + rect.w) > rect.x;
  float top = rect.y + 12.0f - scroll;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    // The gap depends on the row above, so the previous row is passed even if it was out of view;
    // the first row gets null.
    const RowSpacing s = showcase_row_spacing(rows[i], i ? &rows[i - 1] : nullptr);
    const float row_top = top + s.gap;
    top = row_top + s.height;
    // The overlap must be more than zero. With rect.y at 100, a row from 68 to 100 is skipped,
    // while one from 69 to 101 is drawn whole.
    if (has_width && std::min(row_top + s.height, rect.y + rect.h) > std::max(row_top, rect.y))
      draw_showcase_row(canvas, {rect.x, row_top, picker_column_width, s.height}, left, right, rows[i]);
  }
}

}  // namespace kelvane
