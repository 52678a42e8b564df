#pragma once
// The settings rows' builder and the helpers their categories share: settings_rows.cpp makes the
// rows of Window, Appearance and School, settings_rows_lower.cpp those from Murmurations down (one
// unit took as long to compile as any in the build).

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "menu/menu_state.h"
#include "menu/page_items.h"
#include "menu/settings_rows.h"
#include "settings/step.h"
#include "text/text_layout.h"
#include "ui/canvas.h"
#include "menu/panel_action.h"

namespace kelvane::settings_row {

using K = PageItemKind;
using Words = std::span<const std::string_view>;

constexpr std::string_view frantic = "frantic";

// A button of a row of buttons as the rows make it, before its action goes into the table.
struct ButtonWord {
  std::string label;
  PanelAction action;
};

struct Builder {
  std::vector<PageItem>& out;
  PageActions& actions;
  const Canvas& canvas;
  float width;

  float measure(std::string_view text) const { return text_width(canvas.fonts, canvas.look, text, BODY); }

  // The widest of the words and "frantic".
  std::string widest_of(std::span<const std::string> words) const {
    std::string best(frantic);
    float best_width = measure(best);
    for (const std::string& w : words) {
      const float wide = measure(w);
      if (wide > best_width) {
        best = w;
        best_width = wide;
      }
    }
    return best;
  }

  void heading(std::string text) {
    PageItem item;
    item.kind = K::Heading;
    item.text = std::move(text);
    out.push_back(std::move(item));
  }

  void toggle(Switch which, bool on) {
    PageItem item;
    item.kind = K::SwitchRow;
    item.flag = on;
    item.action = add_action(actions, act::Switch{which});
    out.push_back(std::move(item));
  }

  void note(std::string_view text) {
    for (std::string& line : wrap_text(canvas.fonts, canvas.look, text, BODY, width, no_line_limit)) {
      PageItem item;
      item.kind = K::Note;
      item.text = std::move(line);
      out.push_back(std::move(item));
    }
  }

  void line(std::string text, bool flag) {
    PageItem item;
    item.kind = K::Line;
    item.text = std::move(text);
    item.flag = flag;
    out.push_back(std::move(item));
  }

  void stepper(std::string label, std::string value, std::span<const std::string> words,
               std::optional<PanelAction> back, std::optional<PanelAction> next) {
    PageItem item;
    item.kind = K::Stepper;
    item.text = std::move(label);
    item.widest = widest_of(words);
    item.word = std::move(value);
    if (back) item.back = add_action(actions, std::move(*back));
    if (next) item.next = add_action(actions, std::move(*next));
    out.push_back(std::move(item));
  }

  void button(std::string label, std::string text, PanelAction action) {
    out.push_back(button_item(actions, std::move(label), std::move(text), std::move(action)));
  }

  void pill(std::string label, std::string value, PanelAction action) {
    PageItem item;
    item.kind = K::Pill;
    item.text = std::move(label);
    item.word = std::move(value);
    item.action = add_action(actions, std::move(action));
    out.push_back(std::move(item));
  }

  void buttons(std::string label, std::vector<ButtonWord> list) {
    PageItem item;
    item.kind = K::ButtonPair;
    item.text = std::move(label);
    for (ButtonWord& button : list)
      item.tabs.push_back({std::move(button.label), add_action(actions, std::move(button.action))});
    out.push_back(std::move(item));
  }

  void keys(std::string label, std::optional<std::vector<std::string>> names, PanelAction action) {
    PageItem item;
    item.kind = K::Keys;
    item.text = std::move(label);
    item.keys = std::move(names);
    item.action = add_action(actions, std::move(action));
    out.push_back(std::move(item));
  }
};

std::vector<std::string> as_strings(Words words);

// The word at a position of a list, the first when the position lies past it.
std::string word_at(Words words, std::size_t index);

// A list's arrows, each running the step command C one way: stopping at both ends, or always live for
// lists that wrap or flip.
template <command_record C>
void list_arrows(std::size_t index, std::size_t count, bool stops, std::optional<PanelAction>& back,
                 std::optional<PanelAction>& next) {
  if (!stops || index > 0) back = act::Run{C{Step::Back}};
  if (!stops || index + 1 < count) next = act::Run{C{Step::Next}};
}

template <command_record C>
void list_stepper(Builder& b, std::string label, Words words, std::size_t index, bool stops) {
  std::optional<PanelAction> back;
  std::optional<PanelAction> next;
  list_arrows<C>(index, words.size(), stops, back, next);
  b.stepper(std::move(label), word_at(words, index), as_strings(words), back, next);
}

// A stepper's whole list, walked with its own step from the far back end to the far next end.
template <class T, class StepFn>
std::vector<T> walk_list(T from, StepFn step) {
  for (T back = step(from, Step::Back); !(back == from); back = step(from, Step::Back)) from = back;
  std::vector<T> list{from};
  for (T next = step(from, Step::Next); !(next == from); next = step(from, Step::Next)) {
    from = next;
    list.push_back(from);
  }
  return list;
}

// The note under a row whose keys are being captured: the capture's refusal, or how to cancel it.
std::string_view capture_note(const MenuState& menu);

// The categories from Murmurations down (settings_rows_lower.cpp).
void murmuration_rows(Builder& b, const SettingsRowsInput& app);
void catching_rows(Builder& b, const SettingsRowsInput& app, const PanelInputs& in);
void focus_rows(Builder& b, const SettingsRowsInput& app, const MenuState& menu, const PanelInputs& in);
void zazirav_rows(Builder& b, const SettingsRowsInput& app);
void performance_rows(Builder& b, const SettingsRowsInput& app);
void advanced_rows(Builder& b, const SettingsRowsInput& app);
void admin_rows(Builder& b, const SettingsRowsInput& app, const PanelInputs& in);

}  // namespace kelvane::settings_row
