/*
 * Builds the entries of the side list, works out how closely they can be stacked and draws them.
 * side_list_items gives the entries in order and side_list_open_item the one to highlight;
 * draw_side_list takes both and asks side_list_spacing for the pitches. The height functions use
 * the same margins and pitches as the drawing, so a caller's test of the fit agrees with the
 * result. An entry keeps its Place or Category in one shared id byte, so its kind must be read
 * before the id is cast back.
 */
#include "menu/side_list.h"

#include <array>
#include <cmath>
#include <optional>

#include "base/numeric.h"
#include "ui/panel_sheet.h"
#include "text/text_layout.h"
#include "settings/admin.h"
#include "visitors/lab_ideas.h"
#include "menu/panel_action.h"

namespace kelvane {

namespace {

using EntryKind = SideListEntry::Kind;

SideListEntry place_entry(Place place) { return {EntryKind::Place, static_cast<std::uint8_t>(place), {}}; }
SideListEntry category_entry(Category category) { return {EntryKind::Category, static_cast<std::uint8_t>(category), {}}; }

}  // namespace

// Anything that is not a Place is read as a Category, here and in side_entry_action, so headings
// and the empty entry must be sorted out before the call, as draw_side_list does.
std::string_view side_entry_label(const SideListEntry& entry) {
  if (entry.kind == EntryKind::Place) return name(static_cast<Place>(entry.id));
  return name(static_cast<Category>(entry.id));
}

PanelAction side_entry_action(const SideListEntry& entry) {
  if (entry.kind == EntryKind::Place) return act::MenuTab{static_cast<Place>(entry.id)};
  return act::SubTab{{SubTabChoice::Kind::Settings, static_cast<Category>(entry.id), PlaceTab::Dive}};
}

std::vector<SideListEntry> side_list_items(const MenuState&, const PanelInputs& in) {
  std::vector<SideListEntry> entries{place_entry(Place::Aquarium), place_entry(Place::Collection)};
  if (items_offered(in)) entries.push_back(place_entry(Place::Items));
  if (shown_lab(in).on) entries.push_back(place_entry(Place::Lab));
  entries.push_back({EntryKind::Heading, 0, "SETTINGS"});
  // Relies on the category values running without gaps from 0 to Advanced. Admin has to lie above
  // Advanced, or it would be listed here without its own test below.
  for (std::uint8_t c = 0; c <= static_cast<std::uint8_t>(Category::Advanced); ++c)
    entries.push_back(category_entry(static_cast<Category>(c)));
  if (admin_kind(in) != AdminKind::Off) entries.push_back(category_entry(Category::Admin));
  return entries;
}

SideListEntry side_list_open_item(const MenuState& menu, const PanelInputs& in) {
  // The empty entry has kind None, which equals no listed entry, so no row is highlighted.
  if (menu.report.open || menu.settings_page != SettingsPage::Settings) return {};
  const Place place = shown_place(menu, in);
  if (place == Place::Settings)
    return menu.settings_draft.search.empty() ? category_entry(shown_category(menu, in)) : SideListEntry{};
  // Agents has no row in the list, so the Aquarium row stands in for it.
  return place_entry(place == Place::Agents ? Place::Aquarium : place);
}

// Five rows and one heading need 20 + 5 * 44 + 48 = 288 here and 8 + 6 * 40 = 248 in the compact
// form.
float side_list_roomy_height(std::span<const SideListEntry> entries) {
  float total = 20.0f;
  for (const SideListEntry& e : entries) total += e.kind == EntryKind::Heading ? 48.0f : 44.0f;
  return total;
}

float side_list_compact_height(std::span<const SideListEntry> entries) {
  return 8.0f + 40.0f * static_cast<float>(entries.size());
}

// The compact height is smaller than the roomy one for any list, so it is the limit that decides.
bool side_list_fits(std::span<const SideListEntry> entries, float height) {
  return height >= side_list_roomy_height(entries) || height >= side_list_compact_height(entries);
}

SideListSpacing side_list_spacing(std::span<const SideListEntry> entries, float height) {
  const float roomy = side_list_roomy_height(entries);
  const float compact = side_list_compact_height(entries);
  if (height >= roomy) return {};
  // Below the compact height the spacing shrinks no further and the list runs past the given
  // height.
  if (height < compact) return {8.0f, 40.0f, 40.0f};
  // The divisor is at least 12, the difference of the margins, so an empty list does not divide by
  // zero. For the list of 288 and 248 at a height of 268, t is 0.5 and the spacing 14, 42 and 44,
  // which adds up to 14 + 5 * 42 + 44 = 268.
  const float t = (roomy - height) / (roomy - compact);
  return {20.0f - 12.0f * t, 44.0f - 4.0f * t, 48.0f - 8.0f * t};
}

// Walks the entries twice with the same cursor steps, first for the rectangles and then for the
// drawing. A change to the stepping in one loop must be made in the other, or hit regions and rows
// drift apart.
void draw_side_list(Canvas& canvas, const PanelRect& rect, std::span<const SideListEntry> entries,
                    const SideListEntry& open) {
  PanelFrame& frame = canvas.frame;
  push_sheet(frame, rect, canvas.look, PanelAction{act::Panel{}});
  const SideListSpacing spacing = side_list_spacing(entries, rect.h);
  const float left = rect.x + 8.0f;
  const float width = rect.w - 16.0f;

  // Row rectangles first: the highlight goes under every row.
  std::vector<std::optional<PanelRect>> rows;
  float cursor = rect.y + spacing.margin;
  std::optional<PanelAction> first_action;
  std::optional<std::size_t> open_row;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (entries[i].kind == EntryKind::Heading) {
      cursor += spacing.heading_pitch;
      // An empty slot keeps rows[i] in step with entries[i].
      rows.emplace_back();
      continue;
    }
    // Only the rectangle is rounded; the cursor keeps its fraction, so rounding errors do not add
    // up down the list.
    rows.push_back(PanelRect{left, std::round(cursor), width, 40.0f});
    cursor += spacing.row_pitch;
    if (!first_action) first_action = side_entry_action(entries[i]);
    if (!open_row && entries[i] == open) open_row = i;
  }
  // No highlight is drawn when nothing is open or the open entry is not in the list.
  if (first_action && open_row) {
    // Keyed to the first row, one highlight glides to whichever row opens.
    const PanelRect r = track_place(frame, *first_action, side_entry_action(entries[*open_row]), *rows[*open_row]);
    push_draw(frame, cmd::GlassRect{r, role_colour(canvas, theme_role::accent, 0.16f),
                                    role_colour(canvas, theme_role::accent), 2.0f, 20.0f});
  }

  cursor = rect.y + spacing.margin;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const SideListEntry& entry = entries[i];
    if (entry.kind == EntryKind::Heading) {
      cursor += spacing.heading_pitch;
      // The heading is placed back from the row that follows it, so tighter spacing takes from the
      // gap above: 12 at a pitch of 48, 4 at a pitch of 40.
      const float ty = std::round(cursor - 36.0f);
      push_text(canvas, std::string(entry.text), rect.x + 16.0f, ty, role_colour(canvas, theme_role::muted), LABEL);
      push_plain(frame, cmd::GlassRect{{rect.x + 16.0f, ty + 24.0f, rect.w - 32.0f, 1.0f},
                                       word_colour(canvas, palette_word::accent_wash), {}, 0.0f, 0.0f});
      continue;
    }
    const PanelRect r = *rows[i];
    const bool selected = entry == open;
    const PanelAction action = side_entry_action(entry);
    hover_glow(canvas, action, r, 20.0f);
    const Vec4f ink = role_colour(canvas, selected ? theme_role::ink : theme_role::muted);
    float label_left = rect.x + 24.0f;
    if (entry.kind == EntryKind::Place) {
      const PixelIcon& icon = place_icon(static_cast<Place>(entry.id));
      // At scale 2 the icon covers twice its own size, so taking off its full width and height
      // centres it at 32 across and on the middle of the row, 20 down.
      draw_icon(frame.draw, icon, icon.height(), std::round(rect.x + 32.0f - float(icon.width())),
                std::round(r.y + 20.0f - float(icon.height())), 2.0f,
                role_colour(canvas, selected ? theme_role::ink : theme_role::accent));
      label_left = rect.x + 50.0f;
    }
    // Ends the label 12 short of the row's right edge.
    const float room = (rect.x + 8.0f + rect.w - 16.0f - 12.0f) - label_left;
    push_text(canvas, fit_text(canvas.fonts, canvas.look, side_entry_label(entry), BODY, room), std::round(label_left), r.y + 8.0f, ink);
    cursor += spacing.row_pitch;
    // The region ends at the rounded cursor, which is also where a following row's rectangle
    // starts, so neighbouring rows meet without a gap or an overlap.
    frame.hits.push_back({{rect.x + 8.0f, r.y, rect.w - 16.0f, std::round(cursor) - r.y}, action});
  }
}

const PixelIcon& place_icon(Place place) {
  // Indexed by the value of Place, so the order must follow that enum and a new place needs an
  // icon here.
  static const std::array<const PixelIcon*, 6> icons{&icon::aquarium, &icon::collection, &icon::items,
                                                     &icon::agents,   &icon::settings, &icon::lab};
  return *icons[static_cast<std::size_t>(place)];
}

}  // namespace kelvane
