/*
 * Turns the menu's open fish card into page items. open_card_items puts the menu's choices on a
 * copy of the collection page, looks up the tile details, lays out the rows and passes both to
 * fish_card_items, which makes one item per row. No open card, or details that are not found,
 * gives nullopt rather than an empty list.
 */
#include "menu/cards/fish_card_items.h"

#include <memory>

#include "collection/collection.h"

namespace kelvane {

std::vector<PageItem> fish_card_items(const TileDetails& details, std::span<const CardRow> rows) {
  // The details are copied once and shared by the items, while each row gets its own copy, so the
  // items do not depend on the caller's objects.
  const auto shared = std::make_shared<const TileDetails>(details);
  std::vector<PageItem> items;
  for (const CardRow& row : rows) {
    PageItem item;
    item.kind = PageItemKind::FishCard;
    item.card = shared;
    item.card_row = std::make_shared<const CardRow>(row);
    item.height = card_row_height(row);
    item.section_heading = row.kind == CardRowKind::SectionHeading;
    items.push_back(std::move(item));
  }
  return items;
}

std::optional<std::vector<PageItem>> open_card_items(const Canvas& canvas, const MenuState& menu,
                                                     const CollectionPage& collection,
                                                     std::optional<std::uint32_t> start_overs, float width,
                                                     float view) {
  if (!menu.card) return std::nullopt;
  // Copied because the filter, start-overs, school mark and aquarium have to be set before
  // tile_details reads the page.
  CollectionPage page = collection;
  page.selected_variant = menu.pattern_filter;
  page.start_overs = start_overs;
  // The card's school mark: none for the Caught aquarium, the top value while nothing is chosen.
  page.school_mark = !menu.school.aquarium_choice                                      ? max_collection_count
                     : menu.school.aquarium_choice->member == AquariumMember::Caught ? 0
                                                                               : 1;
  page.aquarium = menu.school.aquarium_choice.value_or(AquariumKind{});
  const std::optional<TileDetails> details = tile_details(page, *menu.card);
  if (!details) return std::nullopt;
  return fish_card_items(*details, layout_fish_card(canvas, *details, width, view));
}

bool open_card_found(const MenuState& menu, const CollectionPage& collection) {
  // Looks in the collection as given, without the overrides that open_card_items sets.
  return menu.card && tile_details(collection, *menu.card).has_value();
}

}  // namespace kelvane
