#pragma once
// The Aquarium place's Custom schools tab: the "New school" card, then a card for each saved school,
// in rows of as many cards as the width takes.

#include <span>
#include <vector>

#include "collection/collection_page.h"
#include "menu/page_items.h"
#include "school/schools.h"

namespace kelvane {

std::vector<PageItem> custom_school_items(const CollectionPage& page, std::span<const SavedSchool> saved, float width);

}  // namespace kelvane
