/*
 * Draws what lies over the swimming fish: a ring and a text card for the selected school fish, and
 * in the lab the key hints, tuning rings and fish labels. The ring and the card both start from
 * selected_cast_fish, which joins the school's entry to the fish in the world. draw_lab_overlays
 * first gathers the rectangles that labels should avoid, then places the labels one by one, adding
 * each to that list so that later labels keep off earlier ones. Earlier label places are read from
 * menu.motion.labels, and the new ones are written to frame.label_places.
 */
#include "menu/tank_overlays.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <fmt/format.h>

#include "base/numeric.h"
#include "menu/guide/guide_bubble.h"
#include "ui/pills.h"
#include "render/panel_colour.h"
#include "ui/panel_sheet.h"
#include "school/fish_scale.h"
#include "school/pick.h"
#include "school/world.h"
#include "species/species_table.h"
#include "species/species_tables.h"
#include "text/text_layout.h"
#include "theme/palette.h"
#include "menu/panel_action.h"

namespace kelvane {

namespace {

// Passes over leaving fish, so the ring and the card go as soon as their fish starts to leave.
const Fish* swimming_fish(const World& world, const std::string& key) {
  for (const Fish& fish : world.fish)
    if (!fish.leaving && fish.key == key) return &fish;
  return nullptr;
}

const Fish* world_fish(const World& world, const std::string& key) {
  for (const Fish& fish : world.fish)
    if (fish.key == key) return &fish;
  return nullptr;
}

float chip_width(const Canvas& canvas, std::string_view text) { return round_up4(trimmed_width(canvas, text) + 20.0f); }

float overlap(const PanelRect& a, const PanelRect& b) {
  const float w = min_num(a.x + a.w, b.x + b.w) - max_num(a.x, b.x);
  const float h = min_num(a.y + a.h, b.y + b.h) - max_num(a.y, b.y);
  // Both signs are tested because two negative extents would multiply to a positive area:
  // rectangles 10 apart across and 5 apart down would otherwise count as 50.
  return w > 0.0f && h > 0.0f ? w * h : 0.0f;
}

// The lower limits are applied last and win. In a window 300 wide a label of 290 is first pushed
// to -6 and then back to 16, so its start stays in view and its end runs over.
PanelRect held_label(float left, float top, float width, float height, const PanelInputs& in) {
  left = max_num(min_num(left, in.width - 16.0f - width), 16.0f);
  top = max_num(min_num(top, in.height - 16.0f - height), top_row(in));
  return {round_half_away(left), round_half_away(top), width, height};
}

// Row 0 lies 20 from the fish and further rows step away by the height plus 4; a column shifts by
// half the width plus 4. For a fish at (400, 300) and a label of 100 by 24, above with row 1 and
// column 1 gives (404, 228). Near the window's edge the clamp can make several candidates
// coincide.
PanelRect candidate_rect(Vec2 fish, float width, float height, bool below, int row, int column, const PanelInputs& in) {
  const float left = fish.x - width / 2.0f + float(column) * (width / 2.0f + 4.0f);
  const float top = below ? fish.y + 20.0f + float(row) * (height + 4.0f)
                          : fish.y - 20.0f - height - float(row) * (height + 4.0f);
  return held_label(left, top, width, height, in);
}

// The label is grown by 1 on each side, so one that merely touches an obstacle also scores. Zero
// means clear; where obstacles overlap one another, the shared area counts once for each.
float score(const PanelRect& r, std::span<const PanelRect> obstacles) {
  const PanelRect grown{r.x - 1.0f, r.y - 1.0f, r.w + 2.0f, r.h + 2.0f};
  float sum = 0.0f;
  for (const PanelRect& o : obstacles) sum += overlap(grown, o);
  return sum;
}

}  // namespace

namespace {

// The school's entry of the selected fish; Zazirav swims with the school's entries but belongs to
// no school, so he has none.
const CastFish* selected_member(const MenuState& menu, const PanelInputs& in) {
  // Both the selection and the school can be absent. The pointer returned below leads into
  // *in.school.
  if (!menu.selected || !in.school) return nullptr;
  for (const CastFish& member : *in.school)
    if (member.key == *menu.selected && member.species != zazirav_species) return &member;
  return nullptr;
}

}  // namespace

// A result that is not null also means selected_member finds an entry, which draw_cast_fish_card
// relies on when it dereferences that lookup.
const Fish* selected_cast_fish(const World& world, const MenuState& menu, const PanelInputs& in) {
  if (!selected_member(menu, in)) return nullptr;
  return swimming_fish(world, *menu.selected);
}

// Returns whether a ring was drawn. The radius grows with the fish: a display scale of 1.5 gives
// 33.
bool draw_cast_fish_ring(Canvas& canvas, const World& world, const MenuState& menu, const PanelInputs& in) {
  const Fish* fish = selected_cast_fish(world, menu, in);
  if (!fish) return false;
  push_plain(canvas.frame, cmd::Ring{{round_half_away(fish->pos.x), round_half_away(fish->pos.y)},
                                     22.0f * fish_display_scale(world, *fish),
                                     role_colour(canvas, theme_role::bright_accent), 1.5f});
  return true;
}

// Fits the words first and then measures them, so the card's size is known before it is placed.
// The fitted lines hold to 336, which with 12 of padding on each side makes 360.
FishCardText fish_card_text(const Canvas& canvas, const CastFish& member) {
  FishCardText card;
  // A species number past the table shows the last species.
  const std::string_view name = species(std::min<std::uint64_t>(member.species, species_count - 1)).display_name;
  // The name has 32 less room than the other lines because it is drawn at 44 instead of 12, to the
  // right of the colour swatch; the same 32 is added back when the widest line is sought.
  card.name = fit_text(canvas.fonts, canvas.look, name, BODY, 304.0f);
  card.role = fit_text(canvas.fonts, canvas.look, member.herder ? "leads its school" : "swims in its school", BODY,
                       336.0f);
  // A group key ending in "-2" is worded as the second school; any other key reads as plain
  // "school".
  const bool second = member.group.ends_with("-2");
  card.school = fit_text(canvas.fonts, canvas.look, fmt::format("the {} {}", name, second ? "school 2" : "school"),
                         BODY, 336.0f);
  if (member.text && !member.text->empty())
    card.wrapped = wrap_text(canvas.fonts, canvas.look, *member.text, BODY, 336.0f, 64);
  float widest = max_num(trimmed_width(canvas, card.name) + 32.0f,
                         max_num(trimmed_width(canvas, card.role), trimmed_width(canvas, card.school)));
  for (const std::string& line : card.wrapped) widest = max_num(widest, trimmed_width(canvas, line));
  card.width = 24.0f + widest;
  card.height = 24.0f * float(card.wrapped.size() + 2) + 48.0f;
  return card;
}

// Picks the card's top left corner. It goes to the right of the fish if there is room, else to the
// left, and is then held inside the range from start to end, which leaves out an open menu where
// possible.
PanelPoint place_fish_card(float fx, float fy, float scale, float width, float height, const PanelInputs& in,
                           bool open, std::span<const PanelRect> layout) {
  float start = 0.0f;
  float end = in.width;
  if (open && !layout.empty()) {
    // Finds the left and right extent of all the menu's rectangles together, so a gap between them
    // is not taken for free room.
    float lo = layout.front().x;
    float hi = layout.front().x + layout.front().w;
    for (const PanelRect& r : layout) {
      lo = min_num(lo, r.x);
      hi = max_num(hi, r.x + r.w);
    }
    if (left_corner(in.corner)) {
      start = hi;
    } else {
      end = lo;
    }
    // If the strip beside the menu cannot hold the card with a margin of 8 on each side, the whole
    // window is used and the card may lie over the menu.
    if (end - start < width + 16.0f) {
      start = 0.0f;
      end = in.width;
    }
  }
  const float r = 26.0f * scale;
  float left = fx + r;
  // In a window 800 wide, a card of 200 for a fish at 700 with scale 1 would run from 726 to 926,
  // so it flips to 474.
  if (left + width > end - 8.0f) left = fx - r - width;
  // The start margin is applied last, so a card too wide for the range keeps its left edge in
  // place.
  left = round_half_away(max_num(min_num(left, end - 8.0f - width), start + 8.0f));
  const float top = round_half_away(max_num(min_num(fy - height / 2.0f, in.height - 8.0f - height), top_row(in)));
  return {left, top};
}

// The card is placed by the fish's drawn position, while the ring uses pos.
void draw_cast_fish_card(Canvas& canvas, const World& world, const MenuState& menu, const PanelInputs& in,
                         std::span<const PanelRect> layout) {
  const Fish* fish = selected_cast_fish(world, menu, in);
  if (!fish) return;
  const CastFish& member = *selected_member(menu, in);
  const FishCardText text = fish_card_text(canvas, member);
  const float fx = round_half_away(fish->drawn.x);
  const float fy = round_half_away(fish->drawn.y);
  const PanelPoint at =
      place_fish_card(fx, fy, fish_display_scale(world, *fish), text.width, text.height, in, menu.open, layout);
  // Marks where the card's commands begin. Whatever belongs to the card must be added to
  // frame.draw between here and the group at the end.
  const std::size_t first = canvas.frame.draw.size();
  const PanelRect card{at.x, at.y, text.width, text.height};
  const GlassTint tint = glass_tint(canvas.look);
  push_plain(canvas.frame, cmd::GlassRect{card, tint.fill, tint.rim, 1.0f, 16.0f});
  canvas.frame.hits.push_back({card, PanelAction{act::Panel{}}});
  // Species and palette are held to the last entry of their tables, and the tint is passed on for
  // the normal variant only.
  PaletteRow row{std::min<std::uint64_t>(member.species, species_count - 1), member.variant,
                 member.tinted && member.variant == Variant::Normal,
                 static_cast<std::uint8_t>(std::min<std::uint64_t>(member.palette, home_palette_count - 1))};
  for (const SwatchSquare& square : species_colour_rows(row, at.x + 12.0f, round_half_away(at.y + 24.0f)))
    push_plain(canvas.frame, cmd::GlassRect{{square.x, square.y, square.w, square.h}, panel_colour(square.colour), {},
                                            0.0f, 0.0f});
  const Vec4f strong = role_colour(canvas, theme_role::ink);
  const Vec4f soft = canvas.look.light ? panel_colour(0x1D3146u) : panel_colour(0xC1D9DCu);
  push_text(canvas, text.name, at.x + 44.0f, round_half_away(at.y + 12.0f), strong);
  push_text(canvas, text.role, at.x + 12.0f, round_half_away(at.y + 36.0f), soft);
  push_text(canvas, text.school, at.x + 12.0f, round_half_away(at.y + 60.0f), strong);
  for (std::size_t i = 0; i < text.wrapped.size(); ++i)
    push_text(canvas, text.wrapped[i], at.x + 12.0f, round_half_away(at.y + 84.0f + 24.0f * float(i)), strong);
  PanelGroup layer;
  // The group's rectangle is a square of 16 around the fish, not the card's own. Its range runs
  // from first up to, but not including, the current size.
  layer.rect = {fx - 8.0f, fy - 8.0f, 16.0f, 16.0f};
  layer.range = {first, canvas.frame.draw.size()};
  layer.kind = 10;
  canvas.frame.groups.push_back(std::move(layer));
}

// Any state other than Paused gets the running hints, so the caller has to rule out Off
// beforehand. The rings line is a key to the colours and appears just while they are drawn.
std::vector<std::string> lab_hint_lines(const LabOverlay& lab) {
  std::vector<std::string> lines;
  lines.push_back(lab.hints == LabHints::Paused
                      ? "paused \u00b7 1-5 rarity \u00b7 s species \u00b7 d pattern \u00b7 n bring in \u00b7 o rings "
                        "\u00b7 r reset \u00b7 p resume"
                      : "1-5 rarity \u00b7 s species \u00b7 d pattern \u00b7 n bring in \u00b7 o rings \u00b7 r reset "
                        "\u00b7 p pause");
  lines.push_back(fmt::format("n brings in: {}", lab.bring_in));
  if (lab.rings) lines.push_back("rings: zone amber \u00b7 ring seafoam \u00b7 grace mist");
  return lines;
}


// Finds a spot for one label and appends it to obstacles as the last element, which the caller
// counts on. A remembered place is tried first and kept only if it is entirely clear, which stops
// labels from hopping between equally good spots.
LabelSpot place_lab_label(const std::string& key, Vec2 fish, float width, float height,
                          std::vector<PanelRect>& obstacles, const std::optional<LabelPlace>& remembered,
                          const PanelInputs& in) {
  struct Candidate {
    bool below;
    int row;
    int column;
  };
  std::optional<Candidate> chosen;
  PanelRect rect;
  if (remembered) {
    const Candidate c{remembered->below, remembered->row, remembered->column};
    const PanelRect r = candidate_rect(fish, width, height, c.below, c.row, c.column, in);
    if (score(r, obstacles) == 0.0f) {
      chosen = c;
      rect = r;
    }
  }
  if (!chosen) {
    std::vector<Candidate> ring;
    // Gives 24 candidates, nearest row first, above before below and centred before shifted. The
    // order is the preference, since the search keeps the earlier of two equal scores.
    for (int k = 0; k < 4; ++k)
      for (const bool below : {false, true})
        for (const int column : {0, -1, 1}) ring.push_back({below, k, column});
    float best = 0.0f;
    for (const Candidate& c : ring) {
      const PanelRect r = candidate_rect(fish, width, height, c.below, c.row, c.column, in);
      const float s = score(r, obstacles);
      // The first candidate is always taken, so there is a result even when nothing is clear.
      // Scores of 40, 12 and 12 choose the second.
      if (!chosen || s < best) {
        chosen = c;
        rect = r;
        best = s;
      }
      // Nothing can score below zero, so the rest need not be tried.
      if (s == 0.0f) break;
    }
  }
  obstacles.push_back(rect);
  // The offsets are taken from the clamped rectangle, so they tell where the label really lies
  // from the fish.
  LabelPlace place{key, rect.x - fish.x, rect.y - fish.y, chosen->below, static_cast<std::uint8_t>(chosen->row),
                   static_cast<std::int8_t>(chosen->column)};
  return {rect, std::move(place)};
}

// A true result also means in.lab_overlay is set, so draw_lab_overlays may dereference it.
bool lab_overlays_shown(const MenuState& menu, const PanelInputs& in) {
  return !menu.open && in.lab_overlay && in.lab_overlay->hints != LabHints::Off;
}

void draw_lab_overlays(Canvas& canvas, const World& world, const MenuState& menu, const PanelInputs& in,
                       std::span<const PanelRect> kept_clear) {
  if (!lab_overlays_shown(menu, in)) return;
  const LabOverlay& lab = *in.lab_overlay;
  std::vector<PanelRect> obstacles(kept_clear.begin(), kept_clear.end());
  // Keeps labels off Zazirav with a box of 80 by 40 around him.
  if (const Fish* guide = find_zazirav(world)) obstacles.push_back({guide->pos.x - 40.0f, guide->pos.y - 20.0f, 80.0f, 40.0f});

  const std::vector<std::string> lines = lab_hint_lines(lab);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // 52 is the chip's own 20 beyond its text plus a margin of 16 on each side of the window.
    const std::string text = fit_text(canvas.fonts, canvas.look, lines[i], BODY, in.width - 52.0f);
    const float width = chip_width(canvas, text);
    // Stacks the hints up from the bottom edge, the last line lowest. With two lines they start 68
    // and 40 above the bottom.
    const float top = in.height - 40.0f - 28.0f * float(lines.size() - 1 - i);
    const float left = round_half_away(max_num((in.width - width) / 2.0f, 16.0f));
    draw_chip(canvas, left, top, text);
    obstacles.push_back({left, top, width, 24.0f});
  }

  struct LabFish {
    const LabEntry* entry;
    const Fish* fish;
  };
  std::vector<LabFish> fish;
  // A fish that is leaving, or not to be seen at all, has no rings and no label.
  for (const LabEntry& entry : lab.entries)
    if (const Fish* f = world_fish(world, entry.key); f && !f->leaving && f->presence > 0.0f) fish.push_back({&entry, f});

  // The rings are pushed before the label chips, so the labels come later in the draw list.
  if (lab.rings) {
    const Tune& tune = panel_tune(in);
    for (const LabFish& lf : fish) {
      const Vec2 c = fish_pick_offsets(world, *lf.fish, 0.0f, 0.0f);
      const PanelPoint centre{c.x, c.y};
      push_plain(canvas.frame, cmd::Ring{centre, tune.zone, role_colour(canvas, theme_role::legendary, 0.9f), 1.0f});
      push_plain(canvas.frame, cmd::Ring{centre, tune.ring_size, role_colour(canvas, theme_role::accent, 0.9f), 1.0f});
      // The grace distance is counted outward from the ring: a grace of 15 on a ring size of 60
      // gives a radius of 75.
      push_plain(canvas.frame, cmd::Ring{centre, lf.entry->grace + tune.ring_size,
                                         role_colour(canvas, theme_role::muted, 0.7f), 1.0f});
    }
  }

  // From here obstacles[own_first + i] is the square of fish[i]. Labels are appended behind these
  // squares, so the indices hold throughout the loop below.
  const std::size_t own_first = obstacles.size();
  for (const LabFish& lf : fish)
    obstacles.push_back({lf.fish->drawn.x - 20.0f, lf.fish->drawn.y - 20.0f, 40.0f, 40.0f});
  for (std::size_t i = 0; i < fish.size(); ++i) {
    const LabEntry& entry = *fish[i].entry;
    const Vec2 at = fish[i].fish->drawn;
    const std::string first = fmt::format("{} \u00b7 {}", entry.first, entry.second);
    // Both chips of a label are placed as one block as wide as the wider of them. Its height of 52
    // is two chips of 24 with 4 between, which is why the second is drawn 28 down.
    const float width = max_num(chip_width(canvas, first), entry.more ? chip_width(canvas, *entry.more) : 0.0f);
    const float height = entry.more ? 52.0f : 24.0f;
    std::optional<LabelPlace> remembered;
    for (const LabelPlace& p : menu.motion.labels)
      if (p.key == entry.key) remembered = p;
    // The fish's own square is no obstacle to its own label.
    const PanelRect own = obstacles[own_first + i];
    // Emptied rather than erased, so the other squares keep their indices; a rectangle without
    // area adds nothing to a score.
    obstacles[own_first + i] = {};
    LabelSpot spot = place_lab_label(entry.key, at, width, height, obstacles, remembered, in);
    // Put back at once, so that the labels of later fish keep off this one.
    obstacles[own_first + i] = own;
    // A remembered place still clear is kept at its offset, so the label rides with its fish; one
    // taken since moves the label to the new place rather than over what took it.
    const bool kept = remembered && remembered->below == spot.place.below && remembered->row == spot.place.row &&
                      remembered->column == spot.place.column;
    const PanelRect shown = kept ? held_label(at.x + remembered->dx, at.y + remembered->dy, width, height, in) : spot.rect;
    // Replaces the rectangle place_lab_label has just appended, so later labels avoid the spot
    // where this one is really drawn.
    obstacles.back() = shown;
    canvas.frame.label_places.push_back(spot.place);
    draw_chip(canvas, shown.x, shown.y, first);
    if (entry.more) draw_chip(canvas, shown.x, shown.y + 28.0f, *entry.more);
  }
}

}  // namespace kelvane
