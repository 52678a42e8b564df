/*
 * Turns the asked menu items into a flat list of rows and answers a tray host's questions from it,
 * without touching the bus. tray_rows builds the list, tray_row resolves a menu id to a row, and
 * the property functions describe that row. Nothing is kept between calls; the caller owns the
 * rows.
 */
#include "platform/tray_menu.h"

#include <algorithm>

namespace kelvane {

TrayRows tray_rows(std::span<const TrayItemSpec> items) {
  TrayRows made;
  for (const TrayItemSpec& spec : items) {
    if (spec.separator_before) {
      TrayRow separator;
      separator.separator = true;
      made.rows.push_back(std::move(separator));
    }
    // Read after the separator is in and before the item is, so the size is the item's own index:
    // A, then B with a separator before it, gives item_rows 0 and 2.
    made.item_rows.push_back(made.rows.size());
    made.rows.push_back(TrayRow{spec.id, spec.label, false, spec.check, spec.enabled, false});
  }
  return made;
}

const TrayRow* tray_row(std::span<const TrayRow> rows, std::int32_t menu_id) {
  // Id 0 would pass the size test and index at -1, so it is refused here.
  if (menu_id < 1 || std::size_t(menu_id) > rows.size()) return nullptr;
  return &rows[std::size_t(menu_id - 1)];
}

// Text values are views into the row, so they must not outlive it.
std::vector<TrayProperty> tray_properties(const TrayRow* row, std::span<const std::string_view> names) {
  std::vector<TrayProperty> all;
  if (!row) {
    all.emplace_back("children-display", std::string_view("submenu"));
  } else if (row->separator) {
    all.emplace_back("type", std::string_view("separator"));
  } else {
    all.emplace_back("label", std::string_view(row->label));
    all.emplace_back("enabled", row->enabled);
    all.emplace_back("visible", true);
    if (row->check) {
      all.emplace_back("toggle-type", std::string_view("checkmark"));
      all.emplace_back("toggle-state", std::int32_t(row->checked ? 1 : 0));
    }
  }
  if (names.empty()) return all;
  std::erase_if(all, [&](const TrayProperty& p) { return std::ranges::find(names, p.first) == names.end(); });
  return all;
}

std::optional<TrayValue> tray_property(const TrayRow* row, std::string_view name) {
  // Any row is visible; the rest only where the row shows it.
  if (name == "visible") return TrayValue(true);
  if (!row) return std::nullopt;
  for (const TrayProperty& p : tray_properties(row, {}))
    if (p.first == name) return p.second;
  return std::nullopt;
}

std::optional<std::string> tray_chosen(std::span<const TrayRow> rows, std::int32_t menu_id, std::string_view event) {
  if (event != "clicked") return std::nullopt;
  const TrayRow* row = tray_row(rows, menu_id);
  if (!row || row->separator || !row->enabled) return std::nullopt;
  return row->id;
}

}  // namespace kelvane
