/*
 * Moves the menu between places, tabs, cards and pages by rewriting MenuState, mostly answering
 * with a command that names the new spot. A press enters through press_action, which takes a
 * location before and after the action and lets push_history compare the two. nav_back pops such a
 * location and restores it, and its own press is kept out of that recording. Several moves also
 * drop the school being composed, so the order in which they read the old state and overwrite it
 * matters.
 */
#include "menu/menu_navigation.h"

#include <algorithm>
#include <limits>

#include "collection/collection.h"
#include "collection/collection_sort.h"
#include "menu/pages/dive_view.h"
#include "menu/menu_actions.h"
#include "menu/panel_action.h"

namespace kelvane {

bool scrolls_from_top(PlaceTab tab) {
  return tab == PlaceTab::Dive || tab == PlaceTab::Grid || tab == PlaceTab::School || tab == PlaceTab::Compose;
}

// The side list's own scroll is left alone; the moves that change the tab clear it themselves.
void reset_scroll(MenuState& menu) {
  menu.scroll.at = 0.0f;
  menu.scroll.target = 0.0f;
  menu.scroll.depth_jump.reset();
  menu.scroll.step.reset();
}

void drop_compose_draft(MenuState& menu) { menu.school.compose = ComposeDraft{}; }

Place place_of_tab(PlaceTab tab) {
  if (tab == PlaceTab::Dive || tab == PlaceTab::Grid) return Place::Collection;
  return tab == PlaceTab::Items ? Place::Items : Place::Aquarium;
}

namespace {

bool has_tabs(Place place) { return place == Place::Aquarium || place == Place::Collection || place == Place::Items; }

PlaceTab first_tab(Place place) {
  switch (place) {
    case Place::Collection: return PlaceTab::Dive;
    case Place::Items: return PlaceTab::Items;
    default: return PlaceTab::School;
  }
}

// Also leaves an info page and goes to page 0. A caller that needs to know which page was open
// must read it before this call.
void clear_search(MenuState& menu) {
  menu.settings_page = SettingsPage::Settings;
  menu.page = 0;
  menu.settings_draft.search.clear();
}

bool collection_view_open(const MenuState& menu) {
  return menu.open && menu.settings_page == SettingsPage::Settings && has_tabs(menu.place) &&
         (menu.place_tab == PlaceTab::Dive || menu.place_tab == PlaceTab::Grid);
}

// The kind makes the tab the part that counts; the category is filler, which set_sub_place ignores
// for this kind.
Command sub_tab_command(PlaceTab tab) { return command::SubTab{{SubTabChoice::Kind::Collection, Category::Window, tab}}; }

}  // namespace

Location location_of(const MenuState& menu) {
  Location l;
  l.card = menu.card;
  l.page = menu.page;
  l.scroll = menu.scroll.at;
  l.side_scroll = menu.scroll.side;
  l.report_open = menu.report.open;
  l.settings_page = menu.settings_page;
  l.place = menu.place;
  // `sub` stays empty for a place with neither categories nor tabs; nav_back then answers with a
  // MenuTab command instead of a SubTab one.
  if (menu.place == Place::Settings) {
    l.sub = SubTabChoice{SubTabChoice::Kind::Settings, menu.category};
  } else if (has_tabs(menu.place)) {
    l.sub = SubTabChoice{SubTabChoice::Kind::Collection, Category::Window, menu.place_tab};
  }
  return l;
}

bool same_location(const Location& a, const Location& b) {
  if (a.place != b.place || a.settings_page != b.settings_page || a.report_open != b.report_open ||
      a.card.has_value() != b.card.has_value())
    return false;
  return a.sub == b.sub;
}

void push_history(std::vector<Location>& history, const Location& before, const Location& after) {
  if (same_location(before, after)) return;
  // With A as the newest entry, a move from B to A removes A rather than adding B, so going to and
  // fro between two spots does not fill the history.
  if (!history.empty() && same_location(history.back(), after)) {
    history.pop_back();
    return;
  }
  // Makes room for the entry appended next: 8 entries become 7 here and 8 again below.
  if (history.size() >= history_limit) history.erase(history.begin(), history.end() - (history_limit - 1));
  history.push_back(before);
}

MaybeCommand press_action(MenuState& menu, std::optional<PanelAction> action, PanelPoint at, const World& world,
                          const PanelInputs& in) {
  if (action) {
    // A refusal's notice lasts until the next press of any control.
    menu.school.picker.refused_target.reset();
    const ControlId id = control_id(*action);
    // One control has at most one flash: the old one goes, so that a repeated press starts again
    // from 0.
    std::erase_if(menu.motion.panel.flashes, [&](const ActionTime& f) { return f.id == id; });
    menu.motion.panel.flashes.push_back({id, 0.0f});
    // Leaves before the recording below. Going back from B to A would otherwise append B, and the
    // next NavBack would return to B instead of going further back.
    if (action_is<act::NavBack>(*action)) return carry_out_action(menu, std::move(action), at, world, in);
  }
  // Taken before the action changes the menu. It stays empty for a closed menu, so a press that
  // opens or closes the menu records no move.
  std::optional<Location> before;
  if (menu.open) before = location_of(menu);
  MaybeCommand result = carry_out_action(menu, std::move(action), at, world, in);
  // Catches actions that left the Aquarium without dropping the draft themselves.
  if (menu.place != Place::Aquarium) drop_compose_draft(menu);
  if (before && menu.open) push_history(menu.history, *before, location_of(menu));
  return result;
}

Command open_menu_place(MenuState& menu, Place place) {
  if (!menu.open) {
    menu.settings_draft.key_capture.reset();
    menu.history.clear();
    menu.button.quick_open = false;
    menu.button.quick_timers = false;
    menu.button.quick_timer = 0.0f;
    menu.open = true;
    menu.scroll.edge.held = true;
    drop_compose_draft(menu);
    menu.report.open = false;
    clear_search(menu);
    if (scrolls_from_top(menu.place_tab)) reset_scroll(menu);
    menu.controls.focus.reset();
  }
  clear_search(menu);
  menu.card.reset();
  menu.report.open = false;
  menu.place = place;
  PlaceTab tab = menu.place_tab;
  // A place without tabs keeps `place_tab` as it is: from Grid to Settings and back to the
  // Collection, Grid is open again.
  if (!has_tabs(place) || place_of_tab(tab) == place) {
    // Compose is the one tab that keeps its draft at this point; if the menu was closed, the draft
    // has already been dropped above.
    if (tab == PlaceTab::Compose) {
      reset_scroll(menu);
      return command::MenuTab{place};
    }
    drop_compose_draft(menu);
  } else {
    tab = first_tab(place);
    if (tab != menu.place_tab) menu.scroll.side = 0.0f;
    drop_compose_draft(menu);
  }
  menu.place_tab = tab;
  if (scrolls_from_top(tab) || place == Place::Settings) reset_scroll(menu);
  return command::MenuTab{place};
}

void set_sub_place(MenuState& menu, const SubTabChoice& choice) {
  if (choice.kind == SubTabChoice::Kind::Settings) {
    menu.place = Place::Settings;
    menu.category = choice.category;
    return;
  }
  menu.place = place_of_tab(choice.tab);
  // The side scroll belongs to the tab it was made under, so choosing the same tab again keeps it.
  if (choice.tab != menu.place_tab) menu.scroll.side = 0.0f;
  if (choice.tab != PlaceTab::Compose) drop_compose_draft(menu);
  menu.place_tab = choice.tab;
}

void close_menu(MenuState& menu) {
  menu.open = false;
  drop_compose_draft(menu);
  menu.history.clear();
  menu.report.open = false;
  menu.pending.reset();
  menu.controls.focus.reset();
}

MaybeCommand nav_back(MenuState& menu) {
  if (menu.history.empty()) return std::nullopt;
  // A copy, since the pop on the next line destroys the entry.
  const Location l = menu.history.back();
  menu.history.pop_back();
  menu.settings_draft.key_capture.reset();
  menu.pending.reset();
  menu.settings_page = l.settings_page;
  menu.settings_draft.search.clear();
  menu.page = l.page;
  menu.report.open = l.report_open;
  menu.card = l.card;
  menu.pattern_filter = 255;
  menu.place = l.place;
  const bool settings = l.sub && l.sub->kind == SubTabChoice::Kind::Settings;
  if (settings) {
    menu.category = l.sub->category;
  } else if (l.sub) {
    const PlaceTab tab = l.sub->tab;
    if (tab != menu.place_tab) menu.scroll.side = 0.0f;
    if (tab != PlaceTab::Compose) drop_compose_draft(menu);
    menu.place_tab = tab;
  }
  // Must follow the tab change above, which may have set the side scroll to 0.
  menu.scroll.side = l.side_scroll;
  menu.scroll.at = l.scroll;
  // Position and target get the same value and waiting jumps are cleared, so the page stays on the
  // restored spot.
  menu.scroll.target = l.scroll;
  menu.scroll.depth_jump.reset();
  menu.scroll.step.reset();
  if (!l.sub) return command::MenuTab{l.place};
  if (settings) return command::SubTab{{SubTabChoice::Kind::Settings, l.sub->category}};
  return sub_tab_command(l.sub->tab);
}

void refresh_card_order(CardOrder& order, const CollectionPage& page, CollectionSort sort) {
  order.entries.clear();
  // One pass for each tier keeps the tiers in rising order whatever the sort; sort_species only
  // orders the species within a tier.
  for (std::uint8_t tier = 0; tier < rarity_count; ++tier) {
    std::vector<std::uint64_t> species;
    for (const WildSpecies& wild : page.pool)
      if (static_cast<std::uint8_t>(wild.rarity) == tier) species.push_back(wild.species);
    sort_species(sort, species, page.collection);
    for (const std::uint64_t s : species)
      order.entries.push_back({s, caught_count(page.collection, static_cast<std::size_t>(s))});
  }
  order.dive.clear();
  for (const DiveSpot& spot : sorted_dive_species(page, sort)) order.dive.push_back(spot.species);
}

MaybeCommand open_card(MenuState& menu, const PanelInputs& in, std::uint64_t species) {
  // Checked before anything is written, so an unknown species leaves the menu as it was.
  if (std::ranges::none_of(card_order(in).entries, [&](const CardEntry& e) { return e.species == species; }))
    return std::nullopt;
  // Must be read before clear_search, which turns an info page into the Settings page and would
  // make the collection view look open.
  const bool view_open = collection_view_open(menu);
  clear_search(menu);
  menu.pattern_filter = 255;
  menu.card = species;
  PlaceTab tab = menu.place_tab;
  // A card opened from these tabs is shown over the Grid; Dive, Grid and Themes keep their own
  // tab.
  if (tab == PlaceTab::Tank || tab == PlaceTab::School || tab == PlaceTab::Compose || tab == PlaceTab::Items) {
    menu.place = Place::Collection;
    menu.scroll.side = 0.0f;
    tab = PlaceTab::Grid;
  } else {
    menu.place = tab == PlaceTab::Themes ? Place::Aquarium : Place::Collection;
  }
  drop_compose_draft(menu);
  menu.place_tab = tab;
  // A list that was already open keeps its scroll under the card; one reached from elsewhere
  // starts at its top.
  if ((tab == PlaceTab::Dive || tab == PlaceTab::Grid) && !view_open) reset_scroll(menu);
  return sub_tab_command(tab);
}

MaybeCommand glance_card(MenuState& menu, const PanelInputs& in, std::uint64_t species) {
  menu.settings_draft.key_capture.reset();
  menu.controls.focus.reset();
  // Runs while `menu.open` still tells the earlier state: from a closed menu the collection view
  // counts as not open, so the scroll goes to the top.
  MaybeCommand result = open_card(menu, in, species);
  if (!menu.open) menu.scroll.edge.held = true;
  menu.open = true;
  return result;
}

MaybeCommand step_card(MenuState& menu, const PanelInputs& in, Step step) {
  const CardOrder& cards = card_order(in);
  std::vector<std::uint64_t> order;
  const bool dive = menu.open && menu.settings_page == SettingsPage::Settings && has_tabs(menu.place) &&
                    menu.place_tab == PlaceTab::Dive;
  // The dive's order holds bare species, so their catches are looked up in `entries`.
  const auto caught = [&](std::uint64_t species) {
    return std::ranges::any_of(cards.entries,
                               [&](const CardEntry& e) { return e.species == species && e.caught > 0; });
  };
  if (dive) {
    for (std::uint64_t s : cards.dive)
      if (caught(s)) order.push_back(s);
  } else {
    for (const CardEntry& e : cards.entries)
      if (e.caught > 0) order.push_back(e.species);
  }
  if (order.empty() || !menu.card) return std::nullopt;
  const auto at = std::ranges::find(order, *menu.card);
  // A card opened from the new-fish strip or a set may show a species the dive's filters leave
  // out: its arrows then step into the order from its ends rather than doing nothing.
  if (at == order.end()) return open_card(menu, in, step == Step::Next ? order.front() : order.back());
  const std::size_t n = order.size();
  const auto i = static_cast<std::size_t>(at - order.begin());
  // Adding n before taking 1 away keeps the unsigned index from wrapping below 0: with 5 cards,
  // Previous from 0 gives 4, and Next from 4 gives 0.
  return open_card(menu, in, order[step == Step::Next ? (i + 1) % n : (i + n - 1) % n]);
}

void turn_page(MenuState& menu, Step step, std::uint64_t count) {
  // Focus survives a turn only on a page-turn control; anywhere else it is dropped.
  if (!menu.controls.focus || !control_is<act::PageTurn>(*menu.controls.focus)) menu.controls.focus.reset();
  std::uint64_t page = menu.page;
  if (step == Step::Next) {
    if (page < std::numeric_limits<std::uint64_t>::max()) ++page;
  } else if (page > 0) {
    --page;
  }
  // Also pulls in a page left beyond the end: with 3 pages, page 9 becomes 2 in either direction.
  menu.page = std::min(page, std::max<std::uint64_t>(count, 1) - 1);
}

void leave_missing_place(MenuState& menu, const PanelInputs& in) {
  if (shown_place(menu, in) == menu.place) return;
  menu.place = Place::Aquarium;
  switch (menu.place_tab) {
    // Returns rather than breaks, so the draft under edit is kept; the other tabs go on to drop
    // it.
    case PlaceTab::Compose: return;
    case PlaceTab::Tank:
    case PlaceTab::Themes:
    case PlaceTab::School: break;
    default:
      menu.scroll.side = 0.0f;
      menu.place_tab = PlaceTab::School;
      break;
  }
  drop_compose_draft(menu);
}

}  // namespace kelvane
