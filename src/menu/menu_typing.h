#pragma once
// Typed text in the menu and the Escape key: which of the six text boxes takes the keyboard, what a
// key does to it, and Escape unwinding the menu one step at a time (from the most passing thing, a
// confirmation bubble, to the most lasting, the open menu).
//
// The boxes: the admin passcode (`AdminState::typed`, 128 characters), the settings search
// (`search_text`, 40), the picker's FIND (`picker_search`, 24), the dive search
// (`dive_filter.search`, 24), the report form's text (`report.draft.text`, 4000) and the name of the
// school being composed (`compose.name`, 24).

#include <functional>
#include <string>
#include <variant>

#include "menu/command.h"
#include "menu/menu_state.h"
#include "settings/admin_state.h"

namespace kelvane {

// A key press as the window hands it on. A plain Enter arrives as the text "\n"; `Enter` is Enter
// with Ctrl (or the Windows key) held, and keys pressed with those held give no text. `Escape` is
// Escape with no modifier.
struct TypedKey {
  struct Text {
    std::string text;
  };
  struct Backspace {};
  struct Enter {};
  struct Escape {};
  std::variant<Text, Backspace, Enter, Escape> key;
};

// What passes in the tank that the menu's Escape also unwinds, kept by Zazirav's bubble and the
// visitor cues: each hook drops its thing and tells whether there was one. An empty hook has none.
struct UnwindHooks {
  std::function<bool()> drop_guide_words;    // Zazirav's line, shown or waiting
  std::function<bool()> dismiss_noted_fish;  // the noted fish, not noted again for 3 s
};

// What typing reads and changes beyond the menu state: the admin state whose box takes the passcode
// (none: no passcode box) with the time a submission is tried at, and the unwind hooks.
struct TypingContext {
  AdminState* admin = nullptr;
  AdminClock::time_point now{};
  UnwindHooks hooks;
  float width = 0.0f;  // the tank in points, where a refusal's note stands
  float height = 0.0f;
};

// Whether key presses go to `type_into_menu` rather than to the window's shortcuts.
bool menu_has_text_focus(const MenuState& menu, const AdminState* admin);

// Whether the settings search, though it takes the keys, leaves the menu's own key to the menu:
// it is empty, the player has not chosen the box (no keyboard focus) and no passcode box shows.
bool search_leaves_menu_key(const MenuState& menu, const AdminState* admin);

// The key into the first box that takes it. Gives Show (the settings search reads "hello" or
// "heart"), Report (the form sent), or none; a passcode submitted waits in the admin state for its check. The caller types only while
// `menu_has_text_focus` holds; the school name takes every key that reaches it.
MaybeCommand type_into_menu(MenuState& menu, TypedKey key, TypingContext& context);

// Unwinds one thing; false when nothing was left to unwind (the window then closes).
bool go_back_one_step(MenuState& menu, const UnwindHooks& hooks);

}  // namespace kelvane
