#pragma once
// What a driver adds to a scene's start beside its description, each at its own point of the
// set-up's order: a recording opens its panel, its forms and Zazirav's words there and walks the
// menu. The window adds nothing.

#include <optional>
#include <string>

#include "base/error.h"

namespace kelvane {

struct Scene;
struct SceneMenu;

struct SceneOpenings {
  virtual ~SceneOpenings() = default;
  // After the window chrome.
  virtual void chrome(SceneMenu&) {}
  // After the menu's set-up and the Admin state.
  virtual void menu(Scene&) {}
  // After Zazirav's defaults, before his mode is worked out: the selection, his words, the forms.
  virtual Status guide(Scene&) { return {}; }
  // After the props, before the panel's collection is refreshed for the walk.
  virtual void before_walk(Scene&) {}
  // Then, the panel's collection refreshed, before the schools' lists.
  virtual Status walk(Scene&) { return {}; }
  // Last, after the schools' lists; `visitor` is the first visitor brought, if any.
  virtual void schools(Scene&, const std::optional<std::string>& /*visitor*/) {}
};

}  // namespace kelvane
