/*
 * Builds menu page items and the table of actions they refer to, measures the items and cuts them
 * into pages. A button's action goes into the table and its item keeps only the place number, by
 * which the action is later looked up or moved out once. An item's gap depends on the item before
 * it, so heights are summed over the list in order. Splitting measures the whole list once and
 * cuts pages from those sizes, with a second, shorter cut when one page is not enough.
 */
#include "menu/page_items.h"

#include "base/error.h"
#include "menu/panel_action.h"

namespace kelvane {

PageItem::PageItem() = default;
PageItem::PageItem(const PageItem& other) = default;
PageItem::PageItem(PageItem&& other) noexcept = default;
PageItem& PageItem::operator=(const PageItem& other) = default;
PageItem& PageItem::operator=(PageItem&& other) noexcept = default;
PageItem::~PageItem() = default;

PageItem page_text_item(PageItemKind kind, std::string text) {
  PageItem item;
  item.kind = kind;
  item.text = std::move(text);
  return item;
}

ActionRef add_action(PageActions& actions, PanelAction action) {
  // `list` and `taken` grow together, so one index serves both; the first action added gets place
  // 0.
  actions.list.push_back(std::move(action));
  actions.taken.push_back(false);
  return static_cast<ActionRef>(actions.list.size() - 1);
}

const PanelAction* find_action(const PageActions& actions, ActionRef ref) {
  const auto i = static_cast<std::size_t>(ref);
  return ref != no_action && i < actions.list.size() ? &actions.list[i] : nullptr;
}

PanelAction take_action(PageActions& actions, ActionRef ref) {
  const auto i = static_cast<std::size_t>(ref);
  if (ref == no_action || i >= actions.list.size()) fatal("a page item takes an action its page never made");
  // Checked before the move, because a taken slot still holds a moved-from action that would
  // otherwise pass as a real one.
  if (actions.taken[i]) fatal("a page item takes an action already taken");
  actions.taken[i] = true;
  // The slot itself stays in the list, so the places of later actions do not shift.
  return std::move(actions.list[i]);
}

PageItem button_item(PageActions& actions, std::string label, std::string word, PanelAction action) {
  PageItem item;
  item.kind = PageItemKind::Button;
  item.text = std::move(label);
  item.word = std::move(word);
  item.action = add_action(actions, std::move(action));
  return item;
}

namespace {

using K = PageItemKind;

// Gives the sizes by kind alone; the wider gap after tabs or a back title is put on top by
// `page_item_gap_and_height`.
GapHeight own_gap_and_height(const PageItem& item, const PageItem* before) {
  switch (item.kind) {
    case K::Tabs: {
      const float height = item.compact ? 40.0f : 48.0f;
      // A compact row below a full-size one gets 12, any other row below tabs gets 8.
      if (before && before->kind == K::Tabs) return {item.compact && !before->compact ? 12.0f : 8.0f, height};
      if (before && before->kind == K::PageTitle) return {4.0f, height};
      return {0.0f, height};
    }
    case K::Heading:
      return {before ? 4.0f : 0.0f, 32.0f};
    case K::Stacked:
      return {0.0f, 60.0f};
    case K::Note:
    case K::FishRow:
    case K::Line:
      return {0.0f, 24.0f};
    case K::SpeciesToggle:
    case K::GroupToggle:
      return {0.0f, 32.0f};
    case K::FishStrip:
      return {0.0f, 40.0f};
    case K::CollectionGrid:
    case K::SchoolCard:
      return {0.0f, 56.0f};
    case K::WormRow:
      return {0.0f, 88.0f};
    case K::TierHeader:
      return {before ? 24.0f : 0.0f, 48.0f};
    case K::GridRow:
      // The first grid row sits directly under its tier header; rows after another kind of item
      // keep 12 points apart.
      return {before && before->kind != K::TierHeader ? 12.0f : 0.0f, item.height};
    case K::SetCards:
      return {before && before->kind == K::SetCards ? 12.0f : 8.0f, item.height};
    case K::CustomSchools:
      return {before && before->kind == K::CustomSchools ? 12.0f : 8.0f, 152.0f};
    case K::SchoolGroup:
      return {before && before->kind == K::Heading ? 0.0f : 8.0f, 32.0f};
    case K::ComposeRow:
      if (item.compose) return {0.0f, compose_row_height(*item.compose)};
      return {0.0f, item.variant == 0 ? 48.0f : 44.0f};
    case K::DiveView:
    case K::FishCard:
    case K::BaitPicker:
      return {0.0f, item.height};
    case K::Showcase: {
      if (!item.showcase) return {0.0f, item.height};
      const bool follows = before && before->kind == K::Showcase && before->showcase;
      // The record before is passed only when it is a showcase record too, since the spacing is
      // worked out from the pair.
      const RowSpacing s = showcase_row_spacing(*item.showcase, follows ? before->showcase.get() : nullptr);
      return {s.gap, s.height};
    }
    default:
      return {0.0f, 48.0f};
  }
}

}  // namespace

GapHeight page_item_gap_and_height(const PageItem& item, const PageItem* before) {
  // The 16 points replace the item's own gap: a heading after tabs gets 16, not 4. Tabs are left
  // out, so rows of tabs keep their closer spacing.
  if (item.kind != K::Tabs && before && (before->kind == K::Tabs || before->kind == K::BackTitle))
    return {16.0f, own_gap_and_height(item, nullptr).height};
  return own_gap_and_height(item, before);
}

float items_height(std::span<const PageItem> items) {
  float total = 0.0f;
  for (std::size_t i = 0; i < items.size(); ++i) {
    const GapHeight gh = page_item_gap_and_height(items[i], i > 0 ? &items[i - 1] : nullptr);
    // The first gap has to be skipped here, because some kinds report one even with nothing before
    // them: a leading set card row gives 8.
    total += (i > 0 ? gh.gap : 0.0f) + gh.height;
  }
  return total;
}

bool heads_next_item(const PageItem& item) {
  return item.kind == K::Heading || item.kind == K::PageTitle || item.kind == K::CategoryTitle ||
         (item.kind == K::FishCard && item.section_heading);
}

namespace {

std::vector<PageRange> split_once(std::span<const PageItem> items, std::span<const GapHeight> sizes, float view) {
  std::vector<PageRange> pages;
  std::size_t first = 0;
  while (first < items.size()) {
    // The first item is taken without a check, so one taller than the view still gets a page and
    // the loop moves on. Its gap is not counted, as it starts the page.
    std::size_t end = first + 1;
    float height = sizes[first].height;
    while (end < items.size() && height + sizes[end].gap + sizes[end].height <= view) {
      height += sizes[end].gap + sizes[end].height;
      ++end;
    }
    if (end < items.size()) {
      // Carry trailing headings over to the next page when they fit there with the item they head.
      std::size_t cut = end;
      while (cut - 1 > first && heads_next_item(items[cut - 1])) --cut;
      if (cut < end) {
        float moved = sizes[cut].height;
        // `end` is included because it is the item being headed. A 32-point heading before a
        // 48-point row with no gap needs 80 points; in a shorter view the heading stays where it
        // was.
        for (std::size_t k = cut + 1; k <= end; ++k) moved += sizes[k].gap + sizes[k].height;
        if (moved <= view) end = cut;
      }
    }
    pages.push_back({first, end});
    first = end;
  }
  return pages;
}

}  // namespace

std::vector<PageRange> split_pages(std::span<const PageItem> items, float view) {
  std::vector<GapHeight> sizes;
  sizes.reserve(items.size());
  for (std::size_t i = 0; i < items.size(); ++i)
    sizes.push_back(page_item_gap_and_height(items[i], i > 0 ? &items[i - 1] : nullptr));
  std::vector<PageRange> pages = split_once(items, sizes, view);
  // Starts again from the full list, as every page loses the same 48 points: a view of 500 is cut
  // at 452. A list that fits on one page keeps the full view.
  if (pages.size() >= 2) pages = split_once(items, sizes, view - 48.0f);
  return pages;
}

}  // namespace kelvane
