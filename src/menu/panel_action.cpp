/*
 * Keeps one record of a closed list in raw bytes, with `index_` telling which, and turns it into
 * the toolkit's control. Copy, move, compare and destroy go through function tables picked by that
 * number, so bytes and number must change together. The control carries the action along with its
 * id and rules, and `game_action` reads it back.
 */
#include "menu/panel_action.h"

#include <cstdlib>
#include <utility>

#include "base/hash.h"
#include "menu/rest_press.h"
#include "ui/canvas.h"

namespace kelvane {
namespace {
constexpr const auto& tables = RecordOps<PanelActionRecords>::tables;
}  // namespace

// Starts as record 0, so the destructor has a live record to end.
PanelAction::PanelAction() : index_(0) { ::new (static_cast<void*>(bytes_)) action_record_t<0>(); }

PanelAction::PanelAction(const PanelAction& other) : index_(other.index_) {
  tables.copy[index_](bytes_, other.bytes_);
}

PanelAction::PanelAction(PanelAction&& other) noexcept : index_(other.index_) {
  tables.move[index_](bytes_, other.bytes_);
}

PanelAction& PanelAction::operator=(const PanelAction& other) {
  if (this != &other) {
    // Copied before the old record is destroyed, so a copy that throws leaves this action as it
    // was.
    PanelAction copy(other);
    *this = std::move(copy);
  }
  return *this;
}

PanelAction& PanelAction::operator=(PanelAction&& other) noexcept {
  if (this != &other) {
    // The old record must be destroyed under its own number, before `index_` changes.
    tables.destroy[index_](bytes_);
    index_ = other.index_;
    tables.move[index_](bytes_, other.bytes_);
  }
  return *this;
}

PanelAction::~PanelAction() { tables.destroy[index_](bytes_); }

bool PanelAction::operator==(const PanelAction& other) const {
  // The numbers are compared first, since `equal` reads both sides as the same record type.
  return index_ == other.index_ && tables.equal[index_](bytes_, other.bytes_);
}

ControlId control_id(const PanelAction& action) {
  return {fnv1a64(action_text(action)), static_cast<std::uint8_t>(action.index())};
}

ControlRules control_rules(const PanelAction& action) {
  ControlRules rules;
  rules.click_passes = action_is<act::Help>(action);
  rules.light_passes = action_is<act::Panel>(action);
  const auto* power = action.get_if<act::Power>();
  rules.rest_light = hover_presses(action).presses && (!power || power->action == PowerAction::Fit);
  const auto* confirm = action.get_if<act::Confirm>();
  rules.accent_rim = confirm && confirm->choice == ConfirmChoice::Yes;
  if (action_is<act::Picker>(action)) rules.change_seconds = 0.98f;
  return rules;
}

PanelAction::operator UiAction() const& { return UiAction{control_id(*this), control_rules(*this), GameAction(*this)}; }

PanelAction::operator UiAction() && {
  // The id and the rules read the record, so they are made before it is moved from.
  const ControlId id = control_id(*this);
  const ControlRules rules = control_rules(*this);
  return UiAction{id, rules, GameAction(std::move(*this))};
}

void hover_glow(Canvas& canvas, const PanelAction& action, const PanelRect& rect, float radius) {
  if (!canvas.frame.rest && canvas.frame.hover_amounts.empty()) return;
  hover_glow(canvas, UiAction(action), rect, radius);
}

bool operator==(const UiAction& action, const PanelAction& other) { return game_action(action) == other; }

const PanelAction& game_action(const UiAction& action) {
  const PanelAction* own = action.game.get<PanelAction>();
  if (!own) std::abort();  // every region the menu reads was made by the menu
  return *own;
}

}  // namespace kelvane
