#pragma once
// The side list: the glass column beside a wide panel that lists the places and, under a
// "SETTINGS" heading, the settings categories; the open one under a highlight that glides from row
// to row. Its entries and their heights also decide whether the column fits at all.

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "ui/canvas.h"
#include "menu/menu_state.h"
#include "ui/pixel_icons.h"
#include "menu/panel_action.h"

namespace kelvane {

struct SideListEntry {
  enum class Kind : std::uint8_t { Place = 0, Heading = 1, Category = 2, None = 255 };
  Kind kind = Kind::None;
  std::uint8_t id = 0;     // the Place or the Category
  std::string_view text;   // a heading's
  bool operator==(const SideListEntry& o) const { return kind == o.kind && id == o.id; }
};

// A place or category entry's word and what its row sends.
std::string_view side_entry_label(const SideListEntry& entry);
PanelAction side_entry_action(const SideListEntry& entry);

// A place's icon in the side list.
const PixelIcon& place_icon(Place place);

// Aquarium, Collection, Items (unless the items state is 2), Lab (while the lab is on), the
// heading, Window to Advanced, and Admin while unlocked.
std::vector<SideListEntry> side_list_items(const MenuState& menu, const PanelInputs& in);

// The open entry: none while the report form or a page over the place is open; on Settings the
// shown category, or none while the search is active; else the shown place.
SideListEntry side_list_open_item(const MenuState& menu, const PanelInputs& in);

float side_list_roomy_height(std::span<const SideListEntry> entries);
float side_list_compact_height(std::span<const SideListEntry> entries);
bool side_list_fits(std::span<const SideListEntry> entries, float height);

// Roomy (20, 44, 48), compact (8, 40, 40), or between them so the list fills the height.
struct SideListSpacing {
  float margin = 20.0f;
  float row_pitch = 44.0f;
  float heading_pitch = 48.0f;
};
SideListSpacing side_list_spacing(std::span<const SideListEntry> entries, float height);

// Draws the column on its sheet, the highlight under the open row and one hit region per row
// covering the row's whole pitch.
void draw_side_list(Canvas& canvas, const PanelRect& rect, std::span<const SideListEntry> entries,
                    const SideListEntry& open);

}  // namespace kelvane
