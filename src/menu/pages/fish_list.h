#pragma once
// The Aquarium's fish list, under My fish and under the school editor: the counts line (or the note
// that the caught school is on hold), each tier's head, Add all and Remove all, its rows of fish tiles
// with the selected fish's card, the refusal notice, and the note when the filters leave nothing.
// Each record is one showcase row; the page wraps each into a `Showcase` item.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "ui/canvas.h"
#include "menu/menu_state.h"
#include "menu/page_items.h"
#include "menu/cards/picker_entries.h"
#include "menu/cards/showcase_rows.h"

namespace kelvane {

enum class FishListMode : std::uint8_t { MyFish = 0, Compose = 1 };

inline constexpr float fish_tile_pitch = 96.0f;
// At this content width and over, the picker stands in the side pane and the list gives it 240 points.
inline constexpr float fish_list_pane_width = 640.0f;

// The name of the aquarium the tank swims now: "My fish", a themed set's name, "your new school", a
// saved school's name ("a saved school" past the list), "showcase" when none is chosen, else the
// curated school's or the demo's label.
std::string aquarium_choice_label(const MenuState& menu);

// Whole columns of tiles in width w, at least one.
std::size_t fish_list_columns(float width);
// A row's height: its tallest picture (twice its frame's height) with 44 points of name and count,
// in steps of 4, at least 80.
float fish_row_height(std::span<const StripTile> tiles);

// The records in page order for the page's content width; `in` reads the menu's picker state.
std::vector<ShowcaseRow> build_fish_list(const Canvas& canvas, const MenuState& menu, const PickerInputs& in,
                                         FishListMode mode, float content_width);

// One `Showcase` page item a record, measured; a tier head is marked so a scrolled view pins it.
std::vector<PageItem> showcase_items(std::vector<ShowcaseRow> rows);

}  // namespace kelvane
