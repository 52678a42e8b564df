/*
 * Builds one list of cards, an empty entry first and then the saved schools, and cuts it into page
 * items of one row each.
 */
#include "menu/aquarium_tabs.h"

#include <algorithm>

#include "collection/collection_lists.h"
#include "menu/school_cards.h"

namespace kelvane {

std::vector<PageItem> custom_school_items(const CollectionPage& page, std::span<const SavedSchool> saved, float width) {
  std::vector<SchoolCardEntry> entries{std::nullopt};
  for (SchoolEditorRow& row : school_species_fold(saved, page)) entries.emplace_back(std::move(row));
  const std::size_t columns = school_card_columns(width);
  std::vector<PageItem> items;
  // Five entries in three columns give rows starting at 0 and 3, the last holding two. The step
  // needs columns to be at least 1.
  for (std::size_t first = 0; first < entries.size(); first += columns) {
    PageItem item;
    item.kind = PageItemKind::CustomSchools;
    const std::size_t end = std::min(first + columns, entries.size());
    item.cards.assign(entries.begin() + static_cast<std::ptrdiff_t>(first),
                      entries.begin() + static_cast<std::ptrdiff_t>(end));
    items.push_back(std::move(item));
  }
  return items;
}

}  // namespace kelvane
