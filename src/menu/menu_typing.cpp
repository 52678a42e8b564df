/*
 * Sends a typed key to the one text box that should have it, and takes the menu back one step at a
 * time. The boxes are tried in a fixed order, passcode, settings search, picker search, dive
 * search, report, and the school's name takes whatever is left without a test of its own. Callers
 * therefore need to know beforehand that the menu wants text, which menu_has_text_focus answers.
 * Escape in an empty settings search or passcode box ends in the same back step that
 * go_back_one_step offers directly, and that step also keeps the navigation history.
 */
#include "menu/menu_typing.h"

#include <utility>

#include "base/utf8.h"
#include "settings/admin.h"
#include "menu/menu_navigation.h"
#include "menu/menu_page.h"
#include "menu/pages/school_editor.h"
#include "menu/press_hooks.h"
#include "menu/form/report_form.h"
#include "menu/text_box.h"
#include "menu/panel_action.h"

namespace kelvane {

namespace {

using Text = TypedKey::Text;

bool no_info_page(const MenuState& menu) { return menu.settings_page == SettingsPage::Settings; }

bool in_fish_place(const MenuState& menu) {
  return menu.place == Place::Aquarium || menu.place == Place::Collection || menu.place == Place::Items;
}

// The tab the page shows, which is the one that takes the keys: the stored tab may belong to
// another place until the player picks one.
PlaceTab shown_tab(const MenuState& menu) { return open_place_tab(menu, menu.place); }

bool picker_tab(const MenuState& menu) {
  const PlaceTab tab = shown_tab(menu);
  return tab == PlaceTab::School || tab == PlaceTab::Compose;
}

// Search text, an open report or an info page hides the box, and the keys then go on to the later
// tests in type_into_menu.
bool passcode_box_shows(const MenuState& menu, const AdminState* admin) {
  return menu.open && !menu.report.open && no_info_page(menu) && menu.place == Place::Settings &&
         menu.settings_draft.search.empty() && menu.category == Category::Admin && admin && admin->kind == AdminKind::Locked;
}

bool settings_search_takes(const MenuState& menu) {
  return menu.open && !menu.report.open && no_info_page(menu) && menu.place == Place::Settings;
}

bool picker_search_takes(const MenuState& menu) {
  return menu.school.picker_search_focus && menu.open && in_fish_place(menu) && picker_tab(menu) && !menu.card &&
         !menu.report.open;
}

bool dive_search_takes(const MenuState& menu) {
  return menu.dive.filter.search_focused && menu.open && no_info_page(menu) && in_fish_place(menu) &&
         shown_tab(menu) == PlaceTab::Dive && !menu.card && !menu.report.open;
}

// Keyboard focus on one of these boxes leaves typing on; on another control it makes
// menu_has_text_focus answer no, the passcode box excepted.
bool is_text_box_control(ControlId focus) {
  if (control_is<act::Search>(focus) || control_is<act::DiveSearch>(focus)) return true;
  // The picker's search and the report's text: their text forms name no other value.
  static const ControlId picker_search = control_id(act::Picker{{PickerAction::Kind::Search}});
  static const ControlId report_text = control_id(act::Feedback{{FeedbackAction::Kind::Text}});
  return focus == picker_search || focus == report_text;
}

// A line feed can arrive as text instead of as Enter. The passcode, picker, dive and school name
// boxes treat the two alike; the settings search and the report pass it on as text.
bool is_line_feed(const TypedKey& key) {
  const auto* text = std::get_if<Text>(&key.key);
  return text && text->text == "\n";
}

// Only the ASCII capitals of `text` are folded, so `word` must be given in lower case: "HeLLo"
// reads as "hello", while "hello " fails on its length.
bool reads_as(std::string_view text, std::string_view word) {
  if (text.size() != word.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != word[i]) return false;
  }
  return true;
}

// Needs a non-null context.admin, which passcode_box_shows has already tested. The last branch
// expects text, as std::get throws for another kind of key.
MaybeCommand type_passcode(TypedKey& key, TypingContext& context) {
  AdminState& admin = *context.admin;
  if (std::holds_alternative<TypedKey::Backspace>(key.key)) {
    remove_last_char(admin.typed);
  } else if (std::holds_alternative<TypedKey::Enter>(key.key) || is_line_feed(key)) {
    // The check runs away from the frame; its answer unlocks, as the App finds it.
    submit_admin_passcode(admin, context.now);
  } else if (std::holds_alternative<TypedKey::Escape>(key.key)) {
    admin.typed.clear();
  } else {
    append_line_chars(admin.typed, std::get<Text>(key.key).text, admin_passcode_box_limit);
  }
  return std::nullopt;
}

MaybeCommand search_key(MenuState& menu, TypedKey& key, const UnwindHooks& hooks) {
  if (std::holds_alternative<TypedKey::Backspace>(key.key)) {
    remove_last_char(menu.settings_draft.search);
  } else if (std::holds_alternative<TypedKey::Escape>(key.key)) {
    // The first Escape empties the box and only the next one goes back, so a search can be dropped
    // without leaving the page.
    if (!menu.settings_draft.search.empty())
      menu.settings_draft.search.clear();
    else
      go_back_one_step(menu, hooks);
  } else if (const auto* text = std::get_if<Text>(&key.key)) {
    append_line_chars(menu.settings_draft.search, text->text, settings_search_limit);
    // Compared trimmed, kept as typed: a space typed after a word must stay for the next one.
    const std::string_view typed = trim_unicode(menu.settings_draft.search);
    // No Enter is needed: the command goes out with the key that completes the word, and the text
    // stays in the box.
    if (reads_as(typed, "hello")) return command::Show{{ShowFigureKind::Hello, 0}};
    if (reads_as(typed, "heart")) return command::Show{{ShowFigureKind::Heart, 0}};
  }
  return std::nullopt;
}

// The pages cut the rows that the search finds, so they start again when the search text changes
// (and a settings page that scrolls, at its top); an Escape that only unwinds something else
// (Zazirav's bubble) keeps the page.
MaybeCommand type_search(MenuState& menu, TypedKey& key, const UnwindHooks& hooks) {
  // Comparing the text, not the kind of key, keeps the page for a key that changes nothing, such
  // as Enter.
  const std::string before = menu.settings_draft.search;
  MaybeCommand result = search_key(menu, key, hooks);
  if (menu.settings_draft.search != before) {
    menu.page = 0;
    if (menu.place == Place::Settings) reset_scroll(menu);
  }
  return result;
}

// Escape works in two steps, text first and focus second. Enter gives up the focus at once and
// keeps the text, so the search goes on filtering.
void type_picker_search(MenuState& menu, TypedKey& key) {
  if (std::holds_alternative<TypedKey::Backspace>(key.key)) {
    remove_last_char(menu.school.picker_search);
  } else if (std::holds_alternative<TypedKey::Escape>(key.key)) {
    if (!menu.school.picker_search.empty())
      menu.school.picker_search.clear();
    else
      menu.school.picker_search_focus = false;
  } else if (std::holds_alternative<TypedKey::Enter>(key.key) || is_line_feed(key)) {
    menu.school.picker_search_focus = false;
  } else {
    append_name_chars(menu.school.picker_search, std::get<Text>(key.key).text, name_box_limit);
  }
}

// Unlike in the picker's search, Escape here acts as Enter does: the focus goes and the text
// stays.
void type_dive_search(MenuState& menu, TypedKey& key) {
  CollectionFilter& filter = menu.dive.filter;
  if (std::holds_alternative<TypedKey::Backspace>(key.key)) {
    remove_last_char(filter.search);
  } else if (std::holds_alternative<TypedKey::Enter>(key.key) ||
             std::holds_alternative<TypedKey::Escape>(key.key) || is_line_feed(key)) {
    filter.search_focused = false;
  } else {
    append_name_chars(filter.search, std::get<Text>(key.key).text, name_box_limit);
  }
}

MaybeCommand type_report(MenuState& menu, TypedKey& key) {
  if (std::holds_alternative<TypedKey::Backspace>(key.key)) {
    remove_last_char(menu.report.form.draft.text);
  } else if (std::holds_alternative<TypedKey::Enter>(key.key)) {
    return apply_report_action(menu, {FeedbackAction::Kind::Send});
  } else if (std::holds_alternative<TypedKey::Escape>(key.key)) {
    // Only the form closes; the draft's text is not touched here.
    menu.report.open = false;
  } else {
    append_text_chars(menu.report.form.draft.text, std::get<Text>(key.key).text, report_text_limit);
  }
  return std::nullopt;
}

MaybeCommand type_school_name(MenuState& menu, TypedKey& key, const TypingContext& context) {
  if (std::holds_alternative<TypedKey::Backspace>(key.key)) {
    remove_last_char(menu.school.compose.name);
  } else if (std::holds_alternative<TypedKey::Enter>(key.key) || is_line_feed(key)) {
    // Read before the save, since the history needs the place the menu stood at beforehand. If the
    // save leaves the menu closed, nothing is pushed.
    const Location before = location_of(menu);
    MaybeCommand saved = press_save(menu, context.width, context.height);
    if (menu.open) push_history(menu.history, before, location_of(menu));
    return saved;
  } else if (std::holds_alternative<TypedKey::Escape>(key.key)) {
    menu.school.compose.name_focus = false;
  } else {
    append_plain_chars(menu.school.compose.name, std::get<Text>(key.key).text, name_box_limit);
  }
  return std::nullopt;
}

// Calling an empty std::function throws, so a hook that was not set counts as having nothing to
// unwind.
bool call(const std::function<bool()>& hook) { return hook && hook(); }

// The first thing that unwinds; false when there was none.
bool unwind_one(MenuState& menu, const UnwindHooks& hooks) {
  // The confirmation, the two hooks and the selected fish come before the test for an open menu
  // because they can be unwound over a closed panel too. Each branch returns at once, so one call
  // undoes one thing.
  if (menu.pending) {
    menu.pending.reset();
    return true;
  }
  if (call(hooks.drop_guide_words)) return true;
  if (call(hooks.dismiss_noted_fish)) return true;
  if (menu.selected) {
    menu.selected.reset();
    return true;
  }
  if (!menu.open) return false;
  if (menu.report.open) {
    menu.report.open = false;
    return true;
  }
  if (!no_info_page(menu)) {
    // Credits leads back to About, while About and Prestige lead back to the place beneath, so
    // leaving Credits for the place takes two steps.
    menu.settings_page = menu.settings_page == SettingsPage::Credits ? SettingsPage::About : SettingsPage::Settings;
    menu.page = 0;
    menu.settings_draft.search.clear();
    return true;
  }
  // These places close the menu without looking at the card; only in the Aquarium, Collection and
  // Items does an open card close first.
  if (menu.place == Place::Agents || menu.place == Place::Settings || menu.place == Place::Lab) {
    close_menu(menu);
    return true;
  }
  if (menu.card) {
    menu.card.reset();
    return true;
  }
  close_menu(menu);
  return true;
}

}  // namespace

bool menu_has_text_focus(const MenuState& menu, const AdminState* admin) {
  if (!menu.open) return false;
  // Tested before the keyboard focus, because type_into_menu gives the passcode box its keys
  // whichever control is focused.
  if (passcode_box_shows(menu, admin)) return true;
  if (menu.controls.focus && !is_text_box_control(*menu.controls.focus)) return false;
  if (menu.report.open) return true;
  // The name takes keys only while the school being worked on has fish.
  if (in_fish_place(menu) && shown_tab(menu) == PlaceTab::Compose && menu.school.compose.name_focus &&
      !working_school(menu).empty())
    return true;
  if (menu.place == Place::Settings && no_info_page(menu)) return true;
  if (menu.dive.filter.search_focused && no_info_page(menu) && in_fish_place(menu) &&
      shown_tab(menu) == PlaceTab::Dive && !menu.card)
    return true;
  if (menu.school.picker_search_focus && in_fish_place(menu) && picker_tab(menu)) return !menu.card;
  return false;
}

// Yes only while the search would take the key but holds no text yet. After the first character
// the answer is no, and the key belongs to the search.
bool search_leaves_menu_key(const MenuState& menu, const AdminState* admin) {
  return settings_search_takes(menu) && menu.settings_draft.search.empty() && !menu.controls.focus && !passcode_box_shows(menu, admin);
}

MaybeCommand type_into_menu(MenuState& menu, TypedKey key, TypingContext& context) {
  // Escape with no passcode typed passes the box by. It reaches the settings search, which is
  // empty whenever the box shows, and so goes back one step.
  const bool empty_escape = std::holds_alternative<TypedKey::Escape>(key.key) && context.admin &&
                            context.admin->typed.empty();
  // Must come before the settings search, whose conditions also hold whenever the passcode box
  // shows; the other way round the passcode would land in the search.
  if (passcode_box_shows(menu, context.admin) && !empty_escape) return type_passcode(key, context);
  if (settings_search_takes(menu)) return type_search(menu, key, context.hooks);
  if (picker_search_takes(menu)) {
    type_picker_search(menu, key);
    return std::nullopt;
  }
  if (dive_search_takes(menu)) {
    type_dive_search(menu, key);
    return std::nullopt;
  }
  if (menu.report.open) return type_report(menu, key);
  return type_school_name(menu, key, context);
}

// The history records only moves within an open menu: nothing is pushed if the menu was closed
// before the step or the step closed it.
bool go_back_one_step(MenuState& menu, const UnwindHooks& hooks) {
  std::optional<Location> before;
  if (menu.open) before = location_of(menu);
  const bool changed = unwind_one(menu, hooks);
  if (menu.place != Place::Aquarium) drop_compose_draft(menu);
  if (before && menu.open) push_history(menu.history, *before, location_of(menu));
  return changed;
}

}  // namespace kelvane
