/*
 * Keeps one of several record types in raw bytes, with index_ naming the live one and choosing its
 * copy, move, destroy and equality functions from shared tables. index_ and the bytes must
 * therefore change together.
 */
#include "ui/panel_action.h"

#include <utility>

#include "base/hash.h"

namespace kelvane {
namespace {
constexpr const auto& tables = RecordOps<PanelActionRecords>::tables;
}  // namespace

PanelAction::PanelAction() : index_(0) { ::new (static_cast<void*>(bytes_)) action_record_t<0>(); }

PanelAction::PanelAction(const PanelAction& other) : index_(other.index_) {
  tables.copy[index_](bytes_, other.bytes_);
}

PanelAction::PanelAction(PanelAction&& other) noexcept : index_(other.index_) {
  tables.move[index_](bytes_, other.bytes_);
}

PanelAction& PanelAction::operator=(const PanelAction& other) {
  if (this != &other) {
    // Copying aside first means a copy that throws leaves the old record intact.
    PanelAction copy(other);
    *this = std::move(copy);
  }
  return *this;
}

PanelAction& PanelAction::operator=(PanelAction&& other) noexcept {
  if (this != &other) {
    // Must run before index_ changes, because the old index picks the right destructor.
    tables.destroy[index_](bytes_);
    index_ = other.index_;
    tables.move[index_](bytes_, other.bytes_);
  }
  return *this;
}

PanelAction::~PanelAction() { tables.destroy[index_](bytes_); }

bool PanelAction::operator==(const PanelAction& other) const {
  // Indexes are compared first, so the table function only sees two records of one type.
  return index_ == other.index_ && tables.equal[index_](bytes_, other.bytes_);
}

ControlId control_id(const PanelAction& action) {
  // The index keeps actions of different types apart even when their text is equal.
  return {fnv1a64(action_text(action)), static_cast<std::uint8_t>(action.index())};
}

}  // namespace kelvane
