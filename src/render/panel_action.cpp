#include "render/panel_action.h"

#include <memory>
#include <utility>

namespace kelvane {

PanelAction::PanelAction() = default;
PanelAction::PanelAction(const PanelAction& other) = default;
PanelAction::PanelAction(PanelAction&& other) noexcept = default;

// The variant's own assignments handle every pair of alternatives (one destroy visit inlined into each
// of the 84 branches); a copy then a move keeps it to one visit each.
PanelAction& PanelAction::operator=(const PanelAction& other) {
  if (this != &other) {
    PanelAction copy(other);
    *this = std::move(copy);
  }
  return *this;
}

PanelAction& PanelAction::operator=(PanelAction&& other) noexcept {
  if (this != &other) {
    std::destroy_at(&value_);
    std::construct_at(&value_, std::move(other.value_));
  }
  return *this;
}

PanelAction::~PanelAction() = default;

bool PanelAction::operator==(const PanelAction& other) const { return value_ == other.value_; }

bool same_action(const PanelAction& a, const PanelAction& b) { return a == b; }

PanelAction copy_panel_action(const PanelAction& action) { return action; }

}  // namespace kelvane
