#pragma once
// Controls for the toolkit's tests, made as the game makes its own: an id hashed from a name, and
// the rules of the kind of control it stands for.

#include <string>
#include <string_view>

#include "base/hash.h"
#include "ui/ui_action.h"

namespace kelvane::test {

inline ControlId id_of(std::string_view name) { return {fnv1a64(name), 0}; }

// A control that presses on a rest and so shows the rest light: most of them.
inline ControlRules rested() {
  ControlRules rules;
  rules.rest_light = true;
  return rules;
}

inline UiAction control(std::string_view name, ControlRules rules = rested()) { return {id_of(name), rules, {}}; }

// The panel's own glass: the rest light looks through it.
inline UiAction panel_glass() {
  ControlRules rules;
  rules.light_passes = true;
  return control("Panel", rules);
}

// A help marker: a click goes through it to the row beneath.
inline UiAction help_marker(std::string_view label) {
  ControlRules rules = rested();
  rules.click_passes = true;
  return control("Help(" + std::string(label) + ")", rules);
}

}  // namespace kelvane::test
