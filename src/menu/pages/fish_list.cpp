/*
 * Builds the fish list as a sequence of showcase records, then wraps each record in a measured
 * page item. The picker entries are read once and filtered: the opening line counts all of them,
 * while the tiers, tiles and buttons show only those that pass. Whether the picker is editable is
 * settled once at the start, and that answer shapes the opening text, the buttons and the selected
 * fish's card. Nothing here changes the menu's state; the buttons only carry actions.
 */
#include "menu/pages/fish_list.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include <fmt/format.h>

#include "menu/cards/picker_column.h"
#include "render/species_pictures.h"
#include "species/theme_sets.h"
#include "text/text_layout.h"
#include "menu/panel_action.h"

namespace kelvane {

namespace {

// One caption per wrapped line, with no limit on lines, so long text grows downwards and is not
// cut.
void push_lines(const Canvas& canvas, std::vector<ShowcaseRow>& rows, std::string_view text, float width) {
  for (std::string& line : wrap_text(canvas.fonts, canvas.look, text, BODY, width, no_line_limit))
    rows.emplace_back(row::Caption{std::move(line)});
}

// Counts over the unfiltered entries, so the numbers hold still while the user filters. Fish are
// added up only for species that are in.
std::string intro_text(const MenuState& menu, std::span<const PickerEntry> all, FishListMode mode, bool open) {
  std::uint64_t in = 0, fish = 0;
  for (const PickerEntry& e : all) {
    if (!e.in) continue;
    ++in;
    fish += e.count;
  }
  if (mode == FishListMode::Compose) return fmt::format("{} of {} species in the school", in, all.size());
  if (open)
    return fmt::format("{} of {} species in the Aquarium, {} fish swimming, Zazirav always swims", in, all.size(),
                       fish);
  const bool demo = menu.school.aquarium_choice && menu.school.aquarium_choice->member == AquariumMember::Demo;
  return fmt::format("The tank swims {}, so your caught school is on hold: {} species, {} fish. {}",
                     aquarium_choice_label(menu), in, fish,
                     demo ? "Set Settings, School, aquarium back to Caught to change them here."
                          : "Press Swimming on its card, in Sets or Custom schools, to bring your caught fish back "
                            "and change them here.");
}

// The last value tells the direction, 1 to remove and 0 to add. The school editor and the caught
// fish take different actions for the same button.
std::optional<PanelAction> tier_action(FishListMode mode, std::uint8_t tier, bool remove) {
  if (mode == FishListMode::Compose)
    return act::School{SchoolAction{SchoolAction::Kind::Many, tier, remove ? 1u : 0u}};
  return act::Picker{PickerAction{PickerAction::Kind::Shelf, tier, remove ? 1u : 0u}};
}

}  // namespace

// For themed sets and saved schools the stored value is an index into a list and may lie past its
// end, so both are checked before use and have a fallback name.
std::string aquarium_choice_label(const MenuState& menu) {
  if (!menu.school.aquarium_choice) return "showcase";
  const AquariumKind& kind = *menu.school.aquarium_choice;
  switch (kind.member) {
    case AquariumMember::Caught: return "My fish";
    case AquariumMember::Mine: return "your new school";
    case AquariumMember::Theme: {
      const std::span<const ThemeSet> sets = theme_sets();
      return kind.value < sets.size() ? sets[kind.value].name : aquarium_label(kind);
    }
    case AquariumMember::Saved: {
      const std::vector<SavedSchool>& saved = menu.school.book.saved_schools;
      return kind.value < saved.size() ? saved[kind.value].name : "a saved school";
    }
    case AquariumMember::Demo:
    case AquariumMember::Preset: return aquarium_label(kind);
  }
  // Each case above returns, so only a member value that none of them names gets here.
  return aquarium_label(kind);
}

std::size_t fish_list_columns(float width) {
  // The 8 added points stand for the gap that the last tile does not need: 376 wide gives 4
  // columns, 375 gives 3. With 1.0f as the first argument, std::max returns it for a NaN width
  // too, so the cast stays defined.
  return static_cast<std::size_t>(std::max(1.0f, std::floor((width + 8.0f) / fish_tile_pitch)));
}

float fish_row_height(std::span<const StripTile> tiles) {
  float tallest = 0.0f;
  for (const StripTile& t : tiles) {
    const float h = 2.0f * picture_frame(static_cast<std::size_t>(t.species)).height;
    if (!std::isnan(h)) tallest = std::max(tallest, h);
  }
  // A tallest picture of 50 gives 94, rounded up to 96. An empty row comes to 44 and is raised to
  // 80.
  return std::max(80.0f, 4.0f * std::ceil((tallest + 16.0f + 28.0f) / 4.0f));
}

std::vector<ShowcaseRow> build_fish_list(const Canvas& canvas, const MenuState& menu, const PickerInputs& in,
                                         FishListMode mode, float content_width) {
  const bool school_mode = mode == FishListMode::Compose;
  const bool side = content_width >= fish_list_pane_width;
  // At a content width of 640 the list keeps 400 points, which is 4 columns.
  const float w = side ? content_width - 240.0f : content_width;
  std::vector<ShowcaseRow> rows;
  // Without a side pane the picker's own rows come first in this same list, so everything below is
  // appended after them.
  if (!side) rows = build_picker_page(canvas, in, school_mode, w);

  const std::vector<PickerEntry> all = picker_entries(in, school_mode);
  const std::vector<PickerEntry> shown = filter_picker_entries(all, in.filter());
  const bool open = picker_editable(in, school_mode);
  push_lines(canvas, rows, intro_text(menu, all, mode, open), w);

  std::optional<std::uint64_t> selected;
  // A selection hidden by the filters is passed over in favour of the first fish shown, so a card
  // appears whenever there are tiles. The stored selection is left as it is.
  if (in.state.selected && std::ranges::find(shown, *in.state.selected, &PickerEntry::species) != shown.end())
    selected = in.state.selected;
  else if (!shown.empty())
    selected = shown.front().species;

  const std::size_t columns = fish_list_columns(w);
  bool any = false;
  for (std::uint8_t tier = 0; tier <= 4; ++tier) {
    // Holds pointers into `shown`, which therefore must not change while the tiers are built.
    std::vector<const PickerEntry*> block;
    for (const PickerEntry& e : shown)
      if (e.rarity == tier) block.push_back(&e);
    if (block.empty()) continue;
    any = true;
    const auto in_count = static_cast<std::uint64_t>(std::ranges::count_if(block, [](const PickerEntry* e) { return e->in; }));
    rows.emplace_back(row::RarityHeader{block.size(), in_count, tier});
    std::vector<RowButton> buttons;
    // A button with nothing to do stays in place without an action. With 5 of 5 species in, Add
    // all is idle and Remove all works; when the list is on hold both are idle.
    buttons.push_back({"Add all", open && in_count < block.size() ? tier_action(mode, tier, false) : std::nullopt, 0.0f});
    buttons.push_back({"Remove all", open && in_count > 0 ? tier_action(mode, tier, true) : std::nullopt, 0.0f});
    push_button_rows(canvas, rows, std::move(buttons), w);
    push_refusal_notice(canvas, rows, in.state, SwimTarget{SwimTargetKind::Shelf, tier}, w);

    // Each pass makes one row of tiles: 13 species in 4 columns give rows of 4, 4, 4 and 1.
    for (std::size_t first = 0; first < block.size(); first += columns) {
      row::SpeciesStrip strip;
      const std::size_t n = std::min(columns, block.size() - first);
      const PickerEntry* chosen = nullptr;
      for (std::size_t i = 0; i < n; ++i) {
        const PickerEntry& e = *block[first + i];
        strip.strip.push_back({e.species, e.count, e.rarity, e.in, e.is_new, static_cast<float>(i) * fish_tile_pitch});
        if (selected == e.species) chosen = &e;
      }
      // Needs the finished tiles, since the tallest picture among them sets the height.
      strip.strip_height = fish_row_height(strip.strip);
      // Below 560 there is no side pane, so the content width here equals the list's width.
      strip.compact = content_width < 560.0f;
      strip.school = school_mode;
      // Only the row that holds the selected fish gets a card; the others stay plain strips and
      // leave the card's fields at their defaults.
      strip.card_mode = chosen ? (open ? StripCard::Open : StripCard::OnHold) : StripCard::StripOnly;
      if (chosen) {
        strip.card_species = chosen->species;
        strip.count = chosen->count;
        strip.caught = chosen->caught;
        strip.rarity = chosen->rarity;
        strip.in = chosen->in;
      }
      rows.emplace_back(std::move(strip));
    }
  }
  // Reached when no tier had a fish to show, so the page explains the gap instead of ending after
  // the opening line.
  if (!any) {
    row::Note note;
    note.lines = wrap_text(canvas.fonts, canvas.look, "Nothing matches these filters, so there is no fish to change", BODY,
                           std::max(w - 24.0f, 0.0f), no_line_limit);
    rows.emplace_back(std::move(note));
  }
  return rows;
}

std::vector<PageItem> showcase_items(std::vector<ShowcaseRow> rows) {
  std::vector<PageItem> items;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    PageItem item;
    item.kind = PageItemKind::Showcase;
    // Measured before the record is moved out below. The row before it is passed as well because
    // the spacing depends on what a row follows; the first has none.
    item.height = showcase_row_spacing(rows[i], i == 0 ? nullptr : &rows[i - 1]).height;
    item.tier_head = std::holds_alternative<row::RarityHeader>(rows[i]);
    // Shared and constant, so copying a page item does not copy its record.
    item.showcase = std::make_shared<const ShowcaseRow>(std::move(rows[i]));
    items.push_back(std::move(item));
  }
  return items;
}

}  // namespace kelvane
