#pragma once
// The tray icon's popup menu as the desktop's tray host asks for it over the session bus: its rows
// (the asked items with a separator row before those that want one) and what the host's calls read
// of them. A row's menu id is its place in the rows plus 1; 0 is the root.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "platform/tray_icon.h"

namespace kelvane {

struct TrayRow {
  std::string id;
  std::string label;
  bool separator = false;
  bool check = false;
  bool enabled = true;
  bool checked = false;
};

// The rows of the asked items, and each item's row.
struct TrayRows {
  std::vector<TrayRow> rows;
  std::vector<std::size_t> item_rows;
};
TrayRows tray_rows(std::span<const TrayItemSpec> items);

// The row of a menu id; none for the root and for an id past the rows.
const TrayRow* tray_row(std::span<const TrayRow> rows, std::int32_t menu_id);

// A property's value as the bus carries it: text, a flag or a number.
using TrayValue = std::variant<std::string_view, bool, std::int32_t>;
using TrayProperty = std::pair<std::string_view, TrayValue>;

// The properties of a row (none: the root), only those named when names are given.
std::vector<TrayProperty> tray_properties(const TrayRow* row, std::span<const std::string_view> names);

// One property by name; none when the row does not have it.
std::optional<TrayValue> tray_property(const TrayRow* row, std::string_view name);

// The item id an event chooses: a "clicked" on an enabled item's row; none for anything else.
std::optional<std::string> tray_chosen(std::span<const TrayRow> rows, std::int32_t menu_id, std::string_view event);

}  // namespace kelvane
