/*
 * Builds the settings page as a flat list of items and draws them one at a time. An empty search
 * gives the shown category's page; any text gives the matching rows of the categories, each group
 * under its heading. Items hold references into a `PageActions`, not the actions themselves, so
 * drawing needs the same store that building filled. Building also decides where the search field
 * and the reset button go, and drawing repeats the same measurements, so both must be given the
 * same text width.
 */
#include "menu/pages/settings_page.h"

#include <algorithm>
#include <cmath>

#include "menu/page_draw.h"
#include "ui/controls.h"
#include "menu/settings_help.h"
#include "settings/setting_id.h"
#include "text/text_layout.h"
#include "theme/palette.h"
#include "menu/panel_action.h"

namespace kelvane {

namespace {

using K = PageItemKind;

// Kept free at the right end of a switch row for the toggle; the label and its hint both have to
// end before it.
constexpr float switch_room = 68.0f;

// The other fields keep their defaults. The title relies on this: without a reset button its
// `action` has to read as `no_action` when drawn.
PageItem item_of(K kind, std::string text) {
  PageItem item;
  item.kind = kind;
  item.text = std::move(text);
  return item;
}

// Runs the reset entries through the filter for this category and the current app state. When none
// is left, the page shows no reset button at all.
bool reset_applies(Category category, const SettingsRowsInput& app) {
  std::vector<SettingId> ids;
  for (const ResetEntry& entry : reset_entries()) ids.push_back(entry.id);
  return !filter_setting_ids(ids, category, reset_shows(app)).empty();
}

bool is_switch(const PageActions& actions, ActionRef ref, Switch which) {
  const PanelAction* action = find_action(actions, ref);
  const auto* toggle = action ? action->get_if<act::Switch>() : nullptr;
  return toggle && toggle->id == which;
}

// The word plus 16 at each end: a measured 45 gives 44 + 32 = 76. Building and drawing both use
// this width to reserve the button's place, so they agree on what fits.
float reset_button_width(const Canvas& canvas) {
  return round_up4(std::max(text_width(canvas.fonts, canvas.look, "reset", BODY) - 1.0f, 0.0f) + 32.0f);
}

// With less than this left in the title row, the search field gets a row of its own.
constexpr float least_search_width = 200.0f;

// Where the search field goes in a compact title row: after the title, before the reset button.
std::pair<float, float> title_search_span(const Canvas& canvas, std::string_view title, bool reset, float left,
                                          float right) {
  // The button's width and a gap of 16 before it.
  const float b = reset ? reset_button_width(canvas) + 16.0f : 0.0f;
  // Example: in a width of 600, a title of 150 and a button of 76 leave 174 to 508, or 334 points,
  // enough for the field. A title of 300 leaves 324 to 508, just 184, and the field moves to its
  // own row.
  return {std::round(left + text_width(canvas.fonts, canvas.look, title, TITLE) + 24.0f), right - b};
}

// The title, given the search field in its row when `compact` asks for it and the field keeps room.
PageItem title_item(const Canvas& canvas, std::string title, const MenuState& menu, bool compact, bool reset,
                    float width) {
  // `title` is moved from here, so the measuring below reads `head.text`.
  PageItem head = item_of(K::CategoryTitle, std::move(title));
  const auto [from, to] = title_search_span(canvas, head.text, reset, 0.0f, width);
  if (compact && to - from >= least_search_width) {
    head.compact = true;
    // The title already uses `text`, so the search words travel in `word`; an item of kind
    // SearchField has them in `text`.
    head.word = menu.settings_draft.search;
  }
  return head;
}

// Places the reset button once at most, in the title row or in a row below the headline, and the
// search field exactly once, in the title row or just above the settings.
void category_page(std::vector<PageItem>& items, PageActions& actions, const Canvas& canvas,
                   const SettingsRowsInput& app, const MenuState& menu, const PanelInputs& in, Category category,
                   float width, bool compact) {
  const std::string title(name(category));
  const PanelAction reset = act::Reset{{ResetTarget::Kind::Page, category}};
  const bool applies = reset_applies(category, app);
  // Asks whether title, gap and button fit together: 150 + 16 + 76 needs a width of 242. This is
  // settled before the title item is made, because the search field's room depends on it.
  const bool in_title =
      applies && text_width(canvas.fonts, canvas.look, title, TITLE) + 16.0f + reset_button_width(canvas) <= width;
  PageItem head = title_item(canvas, title, menu, compact, in_title, width);
  const bool search_in_title = head.compact;
  if (in_title) head.action = add_action(actions, reset);
  items.push_back(std::move(head));
  // Each wrapped line becomes its own item, so the page can grow by as many rows as the headline
  // needs.
  for (std::string& line : wrap_text(canvas.fonts, canvas.look, category_headline(category), BODY, width, no_line_limit)) {
    PageItem item = item_of(K::Line, std::move(line));
    items.push_back(std::move(item));
  }
  if (applies && !in_title) {
    PageItem pair = item_of(K::ButtonPair, "");
    pair.tabs = {{"reset", add_action(actions, reset)}};
    items.push_back(std::move(pair));
  }
  if (!search_in_title) items.push_back(item_of(K::SearchField, menu.settings_draft.search));
  build_settings_rows(items, actions, canvas, app, menu, in, category, width, false);
}

void search_page(std::vector<PageItem>& items, PageActions& actions, const Canvas& canvas,
                 const SettingsRowsInput& app, const MenuState& menu, const PanelInputs& in, float width,
                 bool compact) {
  // Results have no reset button, so the field may reach to the right edge.
  items.push_back(title_item(canvas, "Settings", menu, compact, false, width));
  if (!items.back().compact) items.push_back(item_of(K::SearchField, menu.settings_draft.search));
  bool any = false;
  // A locked Admin tab offers only its passcode box: its rows are not found until it is unlocked.
  const bool unlocked = app.admin.kind == AdminKind::Unlocked;
  const auto last = static_cast<std::uint8_t>(unlocked ? Category::Admin : Category::Advanced);
  // Walks the categories by their numeric value, so the enum has to stay without gaps from 0, with
  // Admin after Advanced.
  for (std::uint8_t c = 0; c <= last; ++c) {
    const auto category = static_cast<Category>(c);
    std::vector<PageItem> rows;
    // Builds all the category's rows first and filters them afterwards. The actions of dropped
    // rows stay in the store, so the references in kept rows are not disturbed.
    build_settings_rows(rows, actions, canvas, app, menu, in, category, width, true);
    // Kept in page order, since the test for the back keys looks at the last row kept. If their
    // switch did not match, another row or none stands there, and the keys are dropped with it
    // unless their own label matches.
    std::vector<PageItem> kept;
    for (PageItem& row : rows) {
      // A row without a label cannot match and is dropped, apart from the back keys below.
      const std::optional<std::string_view> label = row_label(actions, row);
      bool keep = label && row_matches_search(*label, menu.settings_draft.search);
      // The back keys have no label of their own: they follow the switch they take clicks back from.
      if (!keep && row.kind == K::Keys && is_action<act::Hotkey>(actions, row.action) && !kept.empty() &&
          kept.back().kind == K::SwitchRow && is_switch(actions, kept.back().action, Switch::Through))
        keep = true;
      if (keep) kept.push_back(std::move(row));
    }
    // A category without a match gets no heading either.
    if (kept.empty()) continue;
    any = true;
    items.push_back(item_of(K::Heading, std::string(name(category))));
    for (PageItem& row : kept) items.push_back(std::move(row));
  }
  if (!any) items.push_back(item_of(K::Note, "no setting matches"));
}

Vec4f ink(const Canvas& canvas) { return role_colour(canvas, theme_role::ink); }
Vec4f muted(const Canvas& canvas) { return role_colour(canvas, theme_role::muted); }

// A stepper's arrow, none when its item has none.
std::optional<PanelAction> arrow_action(PageActions& actions, ActionRef ref) {
  if (ref == no_action) return std::nullopt;
  return take_action(actions, ref);
}

// A control beside its label, or (an empty label) under it.
void draw_control(Canvas& canvas, const PageItem& item, PageActions& actions, K kind, const PanelRect& row, float left,
                  float right, std::string_view label) {
  // A button or pill without an action is not drawn at all, while a stepper is drawn with
  // whichever arrows it has.
  const bool sends = item.action != no_action;
  switch (kind) {
    case K::Stepper:
      draw_stepper_row(canvas, row, left, right, label, item.word, item.widest, arrow_action(actions, item.back),
                       arrow_action(actions, item.next));
      break;
    case K::Button:
      if (sends) draw_button_line(canvas, row, left, right, label, item.word, take_action(actions, item.action));
      break;
    case K::Pill:
      if (sends) draw_cycle_row(canvas, row, left, right, label, item.word, take_action(actions, item.action));
      break;
    default:
      // Reached through a stacked item whose `inner` is some other kind; whoever builds such an
      // item has to keep to these three.
      fatal("a stacked settings row holds only a stepper, a button or a pill");
  }
}

}  // namespace

std::vector<PageItem> settings_page_items(PageActions& actions, const Canvas& canvas, const SettingsRowsInput& app,
                                          const MenuState& menu, const PanelInputs& in, float width,
                                          bool compact_head) {
  std::vector<PageItem> items;
  // The shown category matters just while the search is empty; clearing the search brings its page
  // back.
  if (menu.settings_draft.search.empty())
    category_page(items, actions, canvas, app, menu, in, shown_category(menu, in), width, compact_head);
  else
    search_page(items, actions, canvas, app, menu, in, width, compact_head);
  return items;
}

// Has to list the same kinds as the cases of `draw_settings_item`. Line and Heading items also
// occur on these pages but give false, and that function draws nothing for them, so the caller has
// to draw them itself.
bool is_settings_kind(PageItemKind kind) {
  switch (kind) {
    case K::SearchField:
    case K::CategoryTitle:
    case K::Segments:
    case K::Stacked:
    case K::SwitchRow:
    case K::Keys:
    case K::Note:
    case K::Stepper:
    case K::ButtonPair:
    case K::Pill:
      return true;
    default:
      return false;
  }
}

void draw_settings_item(Canvas& canvas, const PageItem& item, PageActions& actions, const MenuState& menu,
                        const PanelRect& panel, float top, float height) {
  const float left = panel.x + 24.0f;
  const float right = panel.x + panel.w - 24.0f;
  const float width = right - left;
  // Spans the whole panel, margins included, so a hit on this row also takes presses beside the
  // text.
  const PanelRect row{panel.x, top, panel.w, height};
  const float line = text_line(row);
  switch (item.kind) {
    case K::SearchField:
      search_field(canvas, row, left, right, item.text, "type to search", menu.controls.focus == control_id(act::Search{}),
                   PanelAction{act::Search{}});
      break;
    case K::CategoryTitle: {
      // The same reserve that `title_search_span` takes off, so title, field and button do not
      // overlap.
      const float b = item.action != no_action ? reset_button_width(canvas) + 16.0f : 0.0f;
      push_text(canvas, fit_text(canvas.fonts, canvas.look, item.text, TITLE, width - b), left, top,
                role_colour(canvas, theme_role::accent), TITLE);
      if (item.compact) {
        // Measured again from the full title, now in panel coordinates. The span is as wide as the
        // one tested while building, provided `width` there was the panel's less 48.
        const auto [from, to] = title_search_span(canvas, item.text, item.action != no_action, left, right);
        search_field(canvas, row, from, to, item.word, "type to search", menu.controls.focus == control_id(act::Search{}),
                     PanelAction{act::Search{}});
      }
      if (item.action != no_action) {
        const LabelledAction button{"reset", take_action(actions, item.action)};
        draw_button_row(canvas, top, 40.0f, right - b, right, "", std::span(&button, 1));
      }
      break;
    }
    case K::Segments: {
      const PanelAction* selected = find_action(actions, item.selected);
      // The selected word is marked by comparing against an action, so without one the whole
      // control is left out.
      if (!selected) break;
      const std::vector<LabelledAction> words = labelled_tabs(actions, item.tabs);
      draw_segments(canvas, left, top, words, *selected);
      break;
    }
    case K::Stepper:
    case K::Pill:
      draw_control(canvas, item, actions, item.kind, row, left, right, item.text);
      break;
    case K::ButtonPair:
      draw_button_row(canvas, top, height, left, right, item.text, labelled_tabs(actions, item.tabs));
      break;
    case K::Stacked:
      push_text(canvas, item.text, left, std::round(top - 2.0f), ink(canvas));
      // The label sits above and the control goes 20 lower in a 40 high row, with an empty label
      // so that the text is not drawn twice.
      draw_control(canvas, item, actions, item.inner, {panel.x, top + 20.0f, panel.w, 40.0f}, left, right, "");
      break;
    case K::SwitchRow: {
      const PanelAction* action = find_action(actions, item.action);
      const auto* toggle = action ? action->get_if<act::Switch>() : nullptr;
      if (!toggle) break;
      // The label comes from the switch's id, not from the item's text, and is cut to end before
      // the toggle.
      const std::string label =
          fit_text(canvas.fonts, canvas.look, switch_label(toggle->id), BODY, right - switch_room - left);
      push_text(canvas, label, left, line, ink(canvas));
      const float end = left + trimmed_width(canvas, label);
      if (toggle->id == Switch::ClearCentre) {
        const float hint_left = end + 16.0f;
        // The hint is dropped whole when it would reach the toggle. With `right` at 376 the limit
        // is 308, so a label ending at 200 leaves 216 to 308 for it.
        if (hint_left + trimmed_width(canvas, "edges only") <= right - switch_room)
          push_text(canvas, "edges only", hint_left, line, muted(canvas));
      }
      draw_toggle(canvas, row, right, item.flag, *action);
      // The hit covers the full row, so pressing the label works the switch as well.
      canvas.frame.hits.push_back({row, take_action(actions, item.action)});
      break;
    }
    case K::Keys: {
      if (item.action == no_action) break;
      push_text(canvas, item.text, left, line, ink(canvas));
      const float x = left + text_width(canvas.fonts, canvas.look, item.text, BODY) + 8.0f;
      const float room = right - x;
      // Width of whatever is shown for the keys, set by each branch below, since the press area is
      // sized from it.
      float drawn = 0.0f;
      // No list at all asks for a key press; an empty list is a different case and goes on to the
      // key caps.
      if (!item.keys) {
        const std::string text = fit_text(canvas.fonts, canvas.look, "press keys", BODY, room);
        push_text(canvas, text, x, line, role_colour(canvas, theme_role::accent));
        drawn = trimmed_width(canvas, text);
      } else {
        float caps = 0.0f;
        // A cap is its text plus 16, with 8 between caps: texts of 33 and 12 give 49 + 28 + 8 =
        // 85.
        for (const std::string& key : *item.keys) caps += text_width(canvas.fonts, canvas.look, key, BODY) + 16.0f;
        // The size is unsigned, so subtracting 1 from an empty list would wrap round to a huge
        // width.
        if (!item.keys->empty()) caps += 8.0f * static_cast<float>(item.keys->size() - 1);
        if (caps <= room) {
          drawn = draw_key_caps(canvas, x, row, *item.keys);
        } else {
          // Caps that do not fit are replaced by plain text such as "Ctrl+K", cut to the room if
          // need be.
          std::string joined;
          for (const std::string& key : *item.keys) joined += (joined.empty() ? "" : "+") + key;
          const std::string text = fit_text(canvas.fonts, canvas.look, joined, BODY, room);
          push_text(canvas, text, x, line, muted(canvas));
          drawn = trimmed_width(canvas, text);
        }
      }
      // Reaches 4 past the drawn keys on both sides: 85 points of caps give a press area of 93.
      // The label to the left is not part of it.
      canvas.frame.hits.push_back({{x - 4.0f, top, drawn + 8.0f, height}, take_action(actions, item.action)});
      break;
    }
    case K::Note:
      push_text(canvas, fit_text(canvas.fonts, canvas.look, item.text, BODY, width), left, line, muted(canvas));
      break;
    default:
      break;
  }
}

}  // namespace kelvane
