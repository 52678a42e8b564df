/*
 * Turns the bait view into the Items place's page items. Each layout starts from the kinds held or
 * in use and settles the menu's selection among them, and both take their buttons from
 * `worm_buttons`, so they offer the same uses. The detail list is built first because its height
 * decides between the picker and the compact rows. Actions go into the page's `actions`, and an
 * item's `tabs` keep what `add_action` returns for them.
 */
#include "menu/pages/worm_items.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <numeric>

#include "ui/panel_text.h"
#include "visitors/bait_file.h"
#include "visitors/props_art.h"
#include "menu/panel_action.h"

namespace kelvane {

namespace {

using K = PageItemKind;

// Looked up by the kind's number, so the order must follow `WormKind`; a kind added without its
// text would show an empty one.
constexpr std::array<std::string_view, worm_kind_count> lurings{
    "any fish", "fish of the reef", "fish of fresh water", "fish of the coast", "fish of the open sea",
    "fish of the deep", "rarer fish"};

std::size_t index_of(WormKind kind) { return static_cast<std::size_t>(kind); }

PageItem item_of(K kind, std::string text, std::string word = {}) {
  PageItem item;
  item.kind = kind;
  item.text = std::move(text);
  item.word = std::move(word);
  return item;
}

// None for Plain; Golden's odds; a habitat kind's rule while it has fish to bring.
std::optional<std::string> rule_line(WormKind kind) {
  if (kind == WormKind::Plain) return std::nullopt;
  if (kind == WormKind::Golden) return "Rare 3, epic 6 and legendary 10 times as likely.";
  if (species_of_kind(kind).empty()) return std::nullopt;
  return "Rarity as ever; a rarity none of them has brings any fish.";
}

std::vector<PageItem> page_notes(const BaitView& bait) {
  std::vector<PageItem> notes;
  const std::uint64_t held = std::accumulate(bait.held.begin(), bait.held.end(), std::uint64_t{0});
  // Accounts for the absent buttons: until the view is usable, `worm_buttons` gives none even with
  // worms held.
  if (held > 0 && !bait.usable) notes.push_back(item_of(K::Note, "yours once your first visitors have come"));
  notes.push_back(item_of(K::Note, "More from chests and finished sets."));
  return notes;
}

}  // namespace

// A number past the table gives the last text instead of a read out of bounds.
std::string_view worm_luring(WormKind kind) { return lurings[std::min(index_of(kind), lurings.size() - 1)]; }

std::vector<WormKind> usable_worm_kinds(const BaitView& bait) {
  std::vector<WormKind> kinds;
  for (std::size_t k = 0; k < worm_kind_count; ++k) {
    const auto kind = static_cast<WormKind>(k);
    // The kind in use stays listed after its last worm is spent: with none held and Golden in use,
    // the list is Golden alone.
    if (bait.held[k] > 0 || bait.session_kind == kind) kinds.push_back(kind);
  }
  // `chosen_worm_kind` calls `front()` on this list, so it must not be empty.
  if (kinds.empty()) kinds.push_back(WormKind::Plain);
  return kinds;
}

// The selection is checked afresh on each call, so a kind that has run out gives way to the first
// listed while the menu's state stays as it was.
WormKind chosen_worm_kind(const BaitView& bait, WormKind selected) {
  const std::vector<WormKind> kinds = usable_worm_kinds(bait);
  return std::ranges::find(kinds, selected) != kinds.end() ? selected : kinds.front();
}

std::vector<WormButton> worm_buttons(const BaitView& bait, WormKind kind) {
  std::vector<WormButton> buttons;
  // The range check must come before `held` is indexed by the kind.
  if (!bait.usable || bait.session_kind || index_of(kind) >= worm_kind_count || bait.held[index_of(kind)] == 0)
    return buttons;
  buttons.push_back({"use", act::Run{command::Bait{{BaitAction::Kind::Use, false, kind}}}});
  if (kind != WormKind::Plain)
    buttons.push_back({"use as plain", act::Run{command::Bait{{BaitAction::Kind::Use, true, kind}}}});
  return buttons;
}

std::vector<PageItem> worm_rows(PageActions& actions, const BaitView& bait, std::span<const WormKind> kinds) {
  std::vector<PageItem> rows;
  for (const WormKind kind : kinds) {
    if (index_of(kind) >= worm_kind_count) continue;
    PageItem row = item_of(K::WormRow, std::string(kind_name(kind)) + " worm",
                           std::to_string(bait.held[index_of(kind)]) + " held, luring " +
                               std::string(worm_luring(kind)));
    for (WormButton& button : worm_buttons(bait, kind))
      row.tabs.push_back({std::move(button.label), add_action(actions, std::move(button.action))});
    // `draw_worm_row` reads the kind back from this number to pick the picture.
    row.variant = static_cast<std::uint8_t>(kind);
    rows.push_back(std::move(row));
  }
  return rows;
}

std::vector<PageItem> worm_status_rows(const BaitView& bait, bool clock_running) {
  std::vector<PageItem> rows;
  rows.push_back(item_of(K::Info, "lasts", std::to_string(session_visits) + " visits"));
  std::string in_use = "none";
  if (bait.session_kind && index_of(*bait.session_kind) < worm_kind_count) {
    const Countdown countdown = format_countdown(bait.session_clock, bait.visits_left, clock_running);
    in_use = std::string(kind_name(*bait.session_kind)) + ", " + countdown.count + " left · " + countdown.time;
  }
  rows.push_back(item_of(K::Info, "in use", std::move(in_use)));
  return rows;
}

std::vector<PageItem> worm_detail_items(PageActions& actions, const BaitView& bait, WormKind chosen,
                                        bool clock_running) {
  std::vector<PageItem> items;
  items.push_back(item_of(K::Info, "luring", std::string(worm_luring(chosen))));
  if (std::optional<std::string> rule = rule_line(chosen)) items.push_back(item_of(K::Note, std::move(*rule)));
  for (PageItem& row : worm_status_rows(bait, clock_running)) items.push_back(std::move(row));
  // The pair is added even when it gets no buttons, so the held count stays in view.
  PageItem pair = item_of(K::ButtonPair, "held " + std::to_string(bait.held[std::min(index_of(chosen), worm_kind_count - 1)]));
  for (WormButton& button : worm_buttons(bait, chosen))
    pair.tabs.push_back({std::move(button.label), add_action(actions, std::move(button.action))});
  items.push_back(std::move(pair));
  for (PageItem& note : page_notes(bait)) items.push_back(std::move(note));
  return items;
}

// The pane needs its rows, its head and 56 of margins (20 above, 16 between, 20 below). Rows of
// 200 and a picture 20 pixels high give 200 + 72 + 56 = 328; with 7 kinds the list's 7 times 52 =
// 364 wins, with 2 kinds the pane's 328 does.
float bait_picker_height(std::span<const PageItem> detail, std::size_t kinds) {
  const float picture = static_cast<float>(worm_can_for(props_art(), WormKind::Plain, 0.0f).height);
  const float d = items_height(detail) + std::max(3.0f * picture, 72.0f) + 40.0f + 16.0f;
  return std::max({d, 52.0f * static_cast<float>(kinds), 64.0f});
}

std::vector<PageItem> items_page_items(PageActions& actions, const MenuState& menu, const PanelInputs& in, float width,
                                       float view) {
  if (!items_offered(in)) return {};
  const BaitView& bait = shown_bait(in);
  const std::vector<WormKind> kinds = usable_worm_kinds(bait);
  const WormKind chosen = chosen_worm_kind(bait, menu.bait_kind);
  std::vector<PageItem> detail = worm_detail_items(actions, bait, chosen, bait.can_come);
  const float picker = bait_picker_height(detail, kinds.size());
  // At 600 wide the list and its gap take 256, which leaves the pane 344.
  if (width >= 600.0f && view >= picker) {
    PageItem item = item_of(K::BaitPicker, "");
    item.height = picker;
    item.variant = static_cast<std::uint8_t>(chosen);
    item.detail = std::move(detail);
    // The item shares ownership of its own copy, so drawing it later does not depend on `in`;
    // `draw_bait_picker` works out the kinds from this copy again.
    item.bait = std::make_shared<const BaitView>(bait);
    return {std::move(item)};
  }
  std::vector<PageItem> items = worm_rows(actions, bait, kinds);
  for (PageItem& row : worm_status_rows(bait, bait.can_come)) items.push_back(std::move(row));
  for (PageItem& note : page_notes(bait)) items.push_back(std::move(note));
  return items;
}

}  // namespace kelvane
