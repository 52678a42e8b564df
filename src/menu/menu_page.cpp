/*
 * Builds a menu page as one flat list of items, places those that show and hands them to
 * draw_page_items. build_menu_page lists the title and tab rows first, decides whether that head
 * stays fixed, and appends the body of the open place or info page. The body is then either
 * scrolled by lay_out_scrolling or split into pages that turn. Tabs and items refer to their
 * actions by places in one PageActions table, so the list is only meaningful together with the
 * table it was built with. The page count and the scroll record are left in the canvas's frame.
 */
#include "menu/menu_page.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "collection/collection_lists.h"
#include "menu/pages/aquarium_tabs.h"
#include "ui/controls.h"
#include "menu/pages/dive_draw.h"
#include "menu/pages/filter_sheet.h"
#include "menu/cards/fish_card_items.h"
#include "menu/pages/fish_list.h"
#include "menu/pages/school_editor.h"
#include "menu/cards/showcase_draw.h"
#include "menu/pages/grid_row.h"
#include "menu/page_scroll.h"
#include "menu/settings_help.h"
#include "menu/pages/settings_page.h"
#include "menu/pages/worm_items.h"
#include "ui/panel_text.h"
#include "ui/panel_sheet.h"
#include "species/species_table.h"
#include "text/text_layout.h"
#include "theme/palette.h"
#include "school/world.h"
#include "menu/pages/collection_summary.h"
#include "menu/panel_action.h"

namespace kelvane {

namespace {

using K = PageItemKind;

// Ties a tab to the place whose row shows it and to its label. Compose has no entry in the table
// below, so the code that searches it treats Compose apart.
struct PlaceTabWord {
  PlaceTab tab;
  Place owner;
  std::string_view label;
};

// The place tabs in the order their rows show them.
constexpr PlaceTabWord place_tab_words[] = {
    {PlaceTab::Dive, Place::Collection, "Dive"},      {PlaceTab::Grid, Place::Collection, "Grid"},
    {PlaceTab::School, Place::Aquarium, "My fish"},   {PlaceTab::Themes, Place::Aquarium, "Sets"},
    {PlaceTab::Tank, Place::Aquarium, "Custom schools"}, {PlaceTab::Items, Place::Items, "Items"},
};

PanelAction place_tab_action(PlaceTab tab) {
  return act::SubTab{{SubTabChoice::Kind::Collection, Category::Window, tab}};
}

// Declared ahead of its definition because page_scrolls needs it first.
bool has_place_tabs(Place place);

// Dive, Grid, School and Compose scroll, and so do the settings under the menu's tabs, whose rows
// would crowd a page that turns; every other page, every sub-page and a shown card turn.
bool page_scrolls(const MenuState& menu, Place place, bool card_shown, bool side_list) {
  if (menu.settings_page != SettingsPage::Settings || card_shown) return false;
  if (place == Place::Settings) return !side_list;
  if (!has_place_tabs(place)) return false;
  const PlaceTab tab = open_place_tab(menu, place);
  return tab == PlaceTab::Dive || tab == PlaceTab::Grid || tab == PlaceTab::School || tab == PlaceTab::Compose;
}

bool has_place_tabs(Place place) {
  return place == Place::Aquarium || place == Place::Collection || place == Place::Items;
}

// Counts UTF-8 characters by skipping continuation bytes, whose top two bits are 10: the three
// bytes of "‹" count as one.
std::size_t characters(std::string_view text) {
  return static_cast<std::size_t>(std::ranges::count_if(text, [](char c) { return (c & 0xC0) != 0x80; }));
}

// The first `n` characters' bytes of `text`.
std::size_t bytes_of(std::string_view text, std::size_t n) {
  std::size_t i = 0;
  for (std::size_t seen = 0; i < text.size(); ++i) {
    if ((text[i] & 0xC0) != 0x80) {
      // Stops at the first byte of the character after the n-th, so a cut here never splits a
      // character. A text of n characters or fewer gives its full length.
      if (seen == n) break;
      ++seen;
    }
  }
  return i;
}

}  // namespace

std::size_t cells_in(const Canvas& canvas, float width) {
  const float cell = text_width(canvas.fonts, canvas.look, "0", BODY);
  // Written as negated comparisons so that NaN is caught as well as 0 and negative widths; it also
  // keeps the division below from dividing by 0.
  if (!(cell > 0.0f) || !(width > 0.0f)) return 1;
  return std::max<std::size_t>(1, static_cast<std::size_t>(std::floor(width / cell)));
}

std::vector<PageTab> menu_tabs(PageActions& actions, std::span<const SideListEntry> entries) {
  std::vector<PageTab> tabs;
  for (const SideListEntry& entry : entries) {
    // Entries of other kinds get neither a tab nor an action in the table.
    if (entry.kind != SideListEntry::Kind::Place && entry.kind != SideListEntry::Kind::Category) continue;
    tabs.push_back({std::string(side_entry_label(entry)), add_action(actions, side_entry_action(entry))});
  }
  return tabs;
}

std::vector<PlaceTab> place_tabs(Place place) {
  std::vector<PlaceTab> tabs;
  for (const PlaceTabWord& word : place_tab_words) {
    if (word.owner == place) tabs.push_back(word.tab);
  }
  return tabs;
}

// Adds its actions to the table on every call, so it should be called only for a row that will be
// shown; place_tabs lists the same tabs without touching the table.
std::vector<PageTab> place_tab_entries(PageActions& actions, Place place) {
  std::vector<PageTab> tabs;
  for (const PlaceTabWord& word : place_tab_words) {
    if (word.owner == place) tabs.push_back({std::string(word.label), add_action(actions, place_tab_action(word.tab))});
  }
  return tabs;
}

// `menu.place_tab` may belong to another place than the one shown, since a place without tabs
// leaves it alone. The shown place's default tab then counts as open, and the menu itself is not
// changed.
PlaceTab open_place_tab(const MenuState& menu, Place place) {
  // Answered before the search, which would not find Compose in the table.
  if (menu.place_tab == PlaceTab::Compose) return place == Place::Aquarium ? PlaceTab::Compose : PlaceTab::School;
  for (const PlaceTabWord& word : place_tab_words) {
    if (word.tab == menu.place_tab && word.owner == place) return menu.place_tab;
  }
  if (place == Place::Collection) return PlaceTab::Dive;
  if (place == Place::Items) return PlaceTab::Items;
  return PlaceTab::School;
}

std::vector<PageItem> flow_tabs(const Canvas& canvas, std::span<const PageTab> tabs, ActionRef selected, float left,
                                float right) {
  std::vector<PageItem> rows;
  PageItem row;
  row.kind = K::Tabs;
  row.compact = true;
  row.selected = selected;
  float used = 0.0f;
  for (const PageTab& tab : tabs) {
    const float w = round_up4(trimmed_width(canvas, tab.label) + 32.0f);
    // With 200 points to fill and tabs of 90, the second needs 90 + 8 + 90 = 188 and fits; the
    // third would reach 286 and starts a new row. An empty row takes any tab, so one wider than
    // the row stands alone instead of looping or being lost.
    if (!row.tabs.empty() && used + 8.0f + w > right - left) {
      // Copied rather than moved: the next row goes on using the kind, the compact flag and the
      // selection, and only the tabs are cleared.
      rows.push_back(row);
      row.tabs.clear();
      used = 0.0f;
    }
    used += (row.tabs.empty() ? 0.0f : 8.0f) + w;
    row.tabs.push_back(tab);
  }
  // No tabs at all give no row.
  if (!row.tabs.empty()) rows.push_back(std::move(row));
  return rows;
}

std::vector<PageItem> page_tab_rows(PageActions& actions, const Canvas& canvas, const MenuState& menu,
                                    const PanelInputs& in, float left, float right, bool side_list) {
  std::vector<PageItem> rows;
  const Place place = shown_place(menu, in);
  if (!side_list) {
    // The open tab is named by its action, not by an index, so the selection holds when the tabs
    // break into several rows.
    PanelAction selected = act::MenuTab{place};
    if (place == Place::Settings) {
      // While a search text is set the selection is the search, and no category is named as open.
      if (!menu.settings_draft.search.empty())
        selected = act::Search{};
      else
        selected = act::SubTab{{SubTabChoice::Kind::Settings, shown_category(menu, in), PlaceTab::Dive}};
    }
    const std::vector<SideListEntry> entries = side_list_items(menu, in);
    const std::vector<PageTab> tabs = menu_tabs(actions, entries);
    rows = flow_tabs(canvas, tabs, add_action(actions, std::move(selected)), left, right);
  }
  if (has_place_tabs(place)) {
    PlaceTab open = open_place_tab(menu, place);
    // The Compose editor has no tab of its own, so the Tank tab is marked as selected while it is
    // open.
    if (open == PlaceTab::Compose) open = PlaceTab::Tank;
    // A place of one tab gets no row, nor actions for one.
    if (place_tabs(place).size() > 1) {
      const std::vector<PageTab> tabs = place_tab_entries(actions, place);
      const ActionRef selected = add_action(actions, place_tab_action(open));
      for (PageItem& row : flow_tabs(canvas, tabs, selected, left, right)) rows.push_back(std::move(row));
    }
  }
  return rows;
}

// Fills lines greedily, counting characters rather than bytes. Runs of spaces collapse to one,
// spaces at either end vanish, and the result holds at least one line.
std::vector<std::string> wrap_row_text(std::string_view text, std::size_t per_line) {
  const std::size_t n = std::max<std::size_t>(per_line, 1);
  std::vector<std::string> lines;
  std::string line;
  std::size_t count = 0;
  auto close = [&] {
    lines.push_back(std::move(line));
    // The string has just been moved from and its content is unspecified, so it is cleared before
    // it is used again.
    line.clear();
    count = 0;
  };
  std::size_t start = 0;
  while (start <= text.size()) {
    // With no space left, find gives npos, which is cut to the end of the text; `start` then
    // becomes size + 1 and the loop ends after this word.
    const std::size_t space = std::min(text.find(' ', start), text.size());
    std::string_view word = text.substr(start, space - start);
    start = space + 1;
    if (word.empty()) {
      // Reached with an empty text or after a trailing space; a space in the middle only skips on.
      if (space >= text.size()) break;
      continue;
    }
    std::size_t chars = characters(word);
    if (count > 0 && count + 1 + chars <= n) {
      line += ' ';
      line += word;
      count += 1 + chars;
      continue;
    }
    if (count > 0) close();
    // Cuts a word that no line can hold. With 4 to a line, "a bigfish ok" gives "a", "bigf",
    // "ish", "ok": the rest of a cut word opens a line that later words may join if they fit.
    while (chars > n) {
      const std::size_t cut = bytes_of(word, n);
      line = std::string(word.substr(0, cut));
      count = n;
      close();
      word.remove_prefix(cut);
      chars -= n;
    }
    line = std::string(word);
    count = chars;
  }
  // A text without words still gets one empty line, so callers can count on a first line.
  if (count > 0 || lines.empty()) close();
  return lines;
}

namespace {

// The fish list's mode on the Aquarium's My fish and Compose tabs; none elsewhere.
std::optional<FishListMode> fish_list_mode(const MenuState& menu, Place place) {
  if (place != Place::Aquarium || menu.settings_page != SettingsPage::Settings) return std::nullopt;
  const PlaceTab tab = open_place_tab(menu, place);
  if (tab == PlaceTab::School) return FishListMode::MyFish;
  if (tab == PlaceTab::Compose) return FishListMode::Compose;
  return std::nullopt;
}

}  // namespace


// Works in two passes. The first stacks the body from 0 to learn its full height, which the scroll
// figures need to settle the offset; the second shifts each item by that offset and keeps the ones
// in view. Indices in the result count from the start of `items`, not from `first_body`.
ScrollLayout lay_out_scrolling(std::span<const PageItem> items, std::size_t first_body, const PanelRect& view,
                               const MenuState& menu) {
  ScrollLayout out;
  const std::span<const PageItem> page_items = items.subspan(first_body);
  const float view_top = view.y;
  const float view_bottom = view.y + view.h;
  std::vector<float> tops;
  float content = 0.0f;
  for (std::size_t k = 0; k < page_items.size(); ++k) {
    const GapHeight gh = page_item_gap_and_height(page_items[k], k > 0 ? &page_items[k - 1] : nullptr);
    // The first item starts at the very top, so its gap is not counted.
    if (k > 0) content += gh.gap;
    tops.push_back(content);
    content += gh.height;
  }
  // Leaves 12 points below the last item; an empty page has no height at all.
  content = page_items.empty() ? 0.0f : content + 12.0f;
  const ScrollFigures figures = scroll_figures(content, view.h, menu.scroll.at);
  const float items_offset = figures.offset;
  PageLayout& layout = out.layout;
  layout.pinned = pinned_item(page_items, figures.offset, view.h);
  float body_top = view_top;
  // The pinned item takes the top of the view and the rest is clipped below it. Its index counts
  // from the body until its height has been read, and from the whole list afterwards; swapping
  // those two steps would measure another item.
  if (layout.pinned) {
    layout.pinned_top = view_top;
    body_top += page_item_gap_and_height(page_items[*layout.pinned], nullptr).height;
    *layout.pinned += first_body;
  }
  for (std::size_t k = 0; k < page_items.size(); ++k) {
    // Its place is `pinned_top`, so placing it here too would draw it a second time at its
    // scrolled position.
    if (layout.pinned && first_body + k == *layout.pinned) continue;
    // An item 300 points down the content, with the view starting at 100 and an offset of 250,
    // lands at 150.
    const float top = tops[k] + view_top - items_offset;
    const float height = page_item_gap_and_height(page_items[k], k > 0 ? &page_items[k - 1] : nullptr).height;
    // Keeps items that are partly in view. The test uses the whole view, including the strip
    // behind the pinned item, where the layout's clip takes over.
    if (top < view_bottom && top + height > view_top) out.placed.push_back({first_body + k, top});
  }
  for (RaritySpan span : rarity_spans(page_items, tops, content)) {
    span.top += view_top - items_offset;
    span.bottom += view_top - items_offset;
    // Tested against `body_top`, so a band that lies wholly behind the pinned item is left out.
    if (span.bottom <= body_top || span.top >= view_bottom) continue;
    layout.bands.push_back(span);
  }
  layout.view = {view.x, body_top, view.w, view_bottom - body_top};
  layout.clip = true;
  layout.scroll = figures;
  out.record.view = layout.view;
  out.record.largest = figures.largest;
  out.record.step = figures.step;
  for (const PageItem& item : page_items) {
    // Only the first dive view supplies band marks; the loop ends with it.
    if (item.kind != K::DiveView) continue;
    for (const BandMark& mark : item.band_marks) out.record.band_marks.emplace_back(mark.band, mark.top);
    break;
  }
  return out;
}

// Counts every fish except visitors and zazirav_species, and lists each species once with the
// variant of the first fish met. Three fish of one species give a count of 3 and one entry.
SwimmingSchool swimming_school(const World& world) {
  SwimmingSchool school;
  for (const Fish& fish : world.fish) {
    if (fish.species == zazirav_species || is_visitor_key(fish.key)) continue;
    ++school.fish;
    if (std::ranges::none_of(school.species, [&](const PageFish& f) { return f.species == fish.species; }))
      school.species.push_back({fish.species, fish.variant});
  }
  return school;
}

void build_menu_page(Canvas& canvas, const PanelRect& panel, const MenuState& menu, const PanelInputs& in,
                     bool side_list, std::span<const CastFish> named, const SwimmingSchool& swimming,
                     const HelpLookup& given_help) {
  push_sheet(canvas.frame, panel, canvas.look, PanelAction{act::Panel{}});
  const float width = panel.w - 48.0f;
  const Place place = shown_place(menu, in);
  // The settings rows' labels carry the help table's texts unless the caller brings its own.
  HelpLookup help = given_help;
  if (!help && place == Place::Settings && menu.settings_page == SettingsPage::Settings)
    help = [](std::string_view label) { return help_text_for(label).value_or(std::string_view{}); };
  // The page's one action table: its items and tabs hold places in it.
  PageActions actions;
  std::vector<PageItem> items;
  switch (menu.settings_page) {
    case SettingsPage::About: items.push_back(page_text_item(K::BackTitle, "‹ ABOUT")); break;
    case SettingsPage::Credits: items.push_back(page_text_item(K::BackTitle, "‹ CREDITS")); break;
    case SettingsPage::Prestige: items.push_back(page_text_item(K::BackTitle, "‹ PRESTIGE")); break;
    case SettingsPage::Settings:
      // The title is shown beside the side list only; without that list page_tab_rows adds the
      // menu's own tabs instead.
      if (side_list) {
        if (has_place_tabs(place) || place == Place::Agents || place == Place::Lab)
          items.push_back(page_text_item(K::PageTitle, std::string(name(place))));
      }
      for (PageItem& row : page_tab_rows(actions, canvas, menu, in, panel.x + 16.0f, panel.x + panel.w - 24.0f, side_list))
        items.push_back(std::move(row));
      if (side_list && place == Place::Aquarium) {
        PageItem card = page_text_item(K::SchoolCard, aquarium_choice_label(menu));
        card.fish = swimming.species;
        card.count = swimming.fish;
        items.push_back(std::move(card));
      }
      break;
  }
  // Marks where the head ends: items before this index are titles, tabs and the school card, those
  // after it the body.
  const std::size_t head = items.size();
  if (place == Place::Collection && in.collection) {
    // The summary rides on the first row of the place's own tabs: a row of menu tabs above it has no room.
    const auto tabs = std::ranges::find_if(items, [&](const PageItem& item) {
      // The place's own row is known by its selected action, a SubTab of the Collection kind. The
      // menu's tabs above it have a MenuTab selected here and are passed over.
      const PanelAction* selected = item.kind == K::Tabs ? find_action(actions, item.selected) : nullptr;
      const auto* sub = selected ? selected->get_if<act::SubTab>() : nullptr;
      return sub && sub->choice.kind == SubTabChoice::Kind::Collection;
    });
    if (tabs != items.end())
      tabs->summary = collection_summary(*in.collection, prestige_count(in), menu.catch_cues.count_tick,
                                         shown_lab(in).on && (shown_lab(in).ideas >> count_ticks_idea & 1u) != 0);
  }
  // A fixed head leaves room below it for the least body (68 points under a fish card, else 48);
  // else it scrolls or turns with the page.
  const float head_height = items_height(items);
  // Without head items there is no gap to keep.
  const float head_gap = head > 0 ? 16.0f : 0.0f;
  const bool card_shown = has_place_tabs(place) && in.collection && open_card_found(menu, *in.collection);
  const float least_body = card_shown ? 68.0f : 48.0f;
  // `panel.y` cancels out. With a head of 60 points and no card, the panel must be at least 24 +
  // 20 + 60 + 16 + 48 + 48 = 216 points high for the head to stay fixed.
  const bool fixed = panel.y + panel.h - 24.0f >= 20.0f + panel.y + head_height + head_gap + least_body + 48.0f;
  // The height the body is built for. It must match the view worked out further down: 44 is 20
  // above the head and 24 below the body, 16 is 8 at either edge.
  const float body_view = fixed ? panel.h - 44.0f - head_height - head_gap : panel.h - 16.0f;
  // The Aquarium's fish list and its picker read the menu's picker state over the panel's cast.
  std::optional<PickerInputs> picker;
  // Without both a collection and a cast the picker stays empty, and neither the fish list nor its
  // side pane is built.
  if (in.collection && in.cast)
    picker.emplace(PickerInputs{menu.school.picker, *in.cast, *in.collection, menu.school.aquarium_choice,
                                fish_list_mode(menu, place) == FishListMode::Compose ? working_school(menu)
                                                                                    : std::span<const SchoolMember>(),
                                menu.school.book.all_count, true, menu.school.picker_search, menu.school.picker_search_focus});
  std::vector<PageItem> body;
  switch (menu.settings_page) {
    case SettingsPage::About: body = about_items(actions, canvas, width); break;
    case SettingsPage::Credits: body = credits_items(canvas, credits_text(), width); break;
    case SettingsPage::Prestige: body = prestige_items(actions, canvas, prestige_count(in), width); break;
    case SettingsPage::Settings:
      if (place == Place::Lab) body = lab_items(shown_lab(in));
      if (place == Place::Items) body = items_page_items(actions, menu, in, width, body_view);
      // An open card replaces the body, and the break keeps the tabs' own content from being added
      // to it.
      if (std::optional<std::vector<PageItem>> card =
              has_place_tabs(place) && in.collection
                  ? open_card_items(canvas, menu, *in.collection, prestige_count(in), width, body_view)
                  : std::nullopt) {
        body = std::move(*card);
        break;
      }
      if (place == Place::Aquarium && in.collection && open_place_tab(menu, place) == PlaceTab::Tank)
        body = custom_schools_tab(canvas, menu, *in.collection, width, body_view);
      if (place == Place::Aquarium && in.collection && open_place_tab(menu, place) == PlaceTab::Themes)
        body = sets_tab(canvas, menu, in, *in.collection, width, body_view);
      if (fish_list_mode(menu, place) == FishListMode::Compose) {
        // A page wide enough for the fish list's pane keeps 240 points of its width free of the
        // editor; a narrower one gives the editor all of it.
        const float editor = width >= fish_list_pane_width ? width - 240.0f : width;
        for (ComposeRow& row : build_compose_rows(canvas, menu, editor, in.width, in.height)) {
          PageItem item;
          item.kind = K::ComposeRow;
          item.variant = static_cast<std::uint8_t>(row.index());
          // Shared and const, so copies of the item all point at this one row.
          item.compose = std::make_shared<const ComposeRow>(std::move(row));
          body.push_back(std::move(item));
        }
      }
      // On Compose the list follows the editor's rows already in the body; on My fish it is the
      // whole body.
      if (const std::optional<FishListMode> mode = fish_list_mode(menu, place); mode && picker) {
        for (PageItem& item : showcase_items(build_fish_list(canvas, menu, *picker, *mode, width)))
          body.push_back(std::move(item));
      }
      if (place == Place::Collection && in.collection) {
        // The grid's items take the place of the body, while any other tab here adds the dive as a
        // single item.
        if (open_place_tab(menu, place) == PlaceTab::Grid)
          body = grid_tab_items(actions, canvas, *in.collection, shown_settings(in).settings.collection_sort, width, body_view);
        else
          body.push_back(dive_tab_item(canvas, *in.collection, shown_settings(in).settings.collection_sort, width));
      }
      if (place == Place::Agents) body = agents_items(named);
      if (place == Place::Settings) {
        body = settings_page_items(actions, canvas, shown_settings(in), menu, in, width, !side_list);
      }
      break;
  }
  for (PageItem& item : body) items.push_back(std::move(item));
  // This span and the ones cut from it point into `items`, so nothing may be appended to that list
  // from here on.
  const std::span<const PageItem> all(items);
  std::vector<PlacedItem> placed;
  PageLayout layout;
  // The values for a head that is not fixed: the view covers nearly the whole panel and the body
  // starts at item 0, so the head scrolls or turns with it.
  float view_top = panel.y + 8.0f;
  float view_bottom = panel.y + panel.h - 8.0f;
  std::size_t first_body = 0;
  if (fixed) {
    float y = panel.y + 20.0f;
    for (std::size_t i = 0; i < head; ++i) {
      const GapHeight gh = page_item_gap_and_height(items[i], i > 0 ? &items[i - 1] : nullptr);
      if (i > 0) y += gh.gap;
      placed.push_back({i, y});
      y += gh.height;
    }
    view_top = panel.y + 20.0f + head_height + head_gap;
    view_bottom = panel.y + panel.h - 24.0f;
    // The head is already placed, so scrolling and page splitting start behind it.
    first_body = head;
  }
  // The first entries of `placed` are the fixed head; the count is 0 when the head moves with the
  // page.
  layout.head = placed.size();
  const std::span<const PageItem> page_items = all.subspan(first_body);
  const float view = view_bottom - view_top;
  const PanelPoint window{in.width, in.height};
  if (page_scrolls(menu, place, card_shown, side_list)) {
    ScrollLayout scrolled = lay_out_scrolling(all, first_body, {panel.x, view_top, panel.w, view}, menu);
    for (const PlacedItem& p : scrolled.placed) placed.push_back(p);
    // The scrolled layout knows nothing of the fixed head, so the count is carried over before
    // that layout replaces this one.
    scrolled.layout.head = layout.head;
    layout = std::move(scrolled.layout);
    canvas.frame.scroll = std::move(scrolled.record);
    // A scrolling page counts as a single page.
    canvas.frame.page_count = 1;
    const PlaceTab tab = open_place_tab(menu, place);
    std::optional<SidePane> pane;
    // The pane exists only where side_pane_reserve keeps room for it at this width; Dive gets 256
    // points and the fish lists 224.
    if (has_place_tabs(place) && side_pane_reserve(tab, width) > 0.0f) pane = SidePane{tab == PlaceTab::Dive ? 256.0f : 224.0f, 0.0f, {}};
    if (pane && picker && (tab == PlaceTab::School || tab == PlaceTab::Compose)) {
      const bool school_mode = tab == PlaceTab::Compose;
      pane->content_height = picker_page_height(canvas, *picker, school_mode);
      // Holds a reference to the local `picker`, so it must not be kept beyond this call;
      // draw_page_items below gets the pane while the picker still exists.
      pane->draw = [&picker, school_mode](Canvas& c, const PanelRect& rect, float offset) {
        draw_picker_column(c, *picker, school_mode, rect, offset);
      };
    }
    if (pane && tab == PlaceTab::Dive && in.collection) {
      const CollectionPage& page = *in.collection;
      const CollectionSort sort = shown_settings(in).settings.collection_sort;
      pane->content_height = build_filter_bar(page, sort).height;
      // `page` refers to the caller's collection, while the sort is copied into the function.
      pane->draw = [&page, sort](Canvas& c, const PanelRect& rect, float offset) {
        build_filter_sheet(c, page, sort, rect, offset);
      };
    }
    draw_page_items(canvas, menu, all, actions, placed, layout, panel, window, help, pane ? &*pane : nullptr);
    return;
  }
  const std::vector<PageRange> pages = split_pages(page_items, view);
  // `menu.page` can lie beyond the end when there are fewer pages than before: page 7 of 3 opens
  // index 2. The menu is const here and keeps its number.
  const std::size_t open = pages.empty() ? 0 : std::min<std::uint64_t>(menu.page, pages.size() - 1);
  if (!pages.empty()) {
    float y = view_top;
    for (std::size_t k = pages[open].first; k < pages[open].end; ++k) {
      // The item before is passed even when it lies on the previous page, so heights are measured
      // against the same neighbour throughout; the gap itself is skipped for a page's first item.
      const GapHeight gh = page_item_gap_and_height(page_items[k], k > 0 ? &page_items[k - 1] : nullptr);
      if (k > pages[open].first) y += gh.gap;
      placed.push_back({first_body + k, y});
      y += gh.height;
    }
  }
  // An empty page still counts as one, here and in the layout.
  canvas.frame.page_count = static_cast<std::uint32_t>(std::max<std::size_t>(pages.size(), 1));
  layout.view = {panel.x, view_top, panel.w, view};
  // A page that turns is clipped only when a card is open and its FishCard item is really among
  // the items; an open card that was not found leaves the page unclipped.
  layout.clip = menu.card.has_value() && std::ranges::any_of(page_items, [](const PageItem& item) {
    return item.kind == K::FishCard;
  });
  layout.pages = std::max<std::size_t>(pages.size(), 1);
  layout.open = open;
  draw_page_items(canvas, menu, all, actions, placed, layout, panel, window, help);
}

}  // namespace kelvane
