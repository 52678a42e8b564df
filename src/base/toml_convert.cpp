/*
 * Copies the node tree toml++ parsed into the plain TomlValue tree that the record readers walk.
 * Control enters at tree_of and descends as convert_table and convert call each other, down to the
 * leaves. Each value and key takes its source place on the way, and `above` goes down unchanged,
 * because an integer's place is what finds its true value there.
 */
#include "base/toml_tree.h"

#include <algorithm>
#include <sstream>

#include <toml++/toml.h>

// The tree of what toml++ read, apart from its parse in toml_tree.cpp: each is seconds of compiling.

namespace kelvane::toml_detail {

namespace {

TomlPlace place_of(const toml::source_region& region) {
  return TomlPlace{region.begin.line, region.begin.column, region.end.line, region.end.column};
}

template <class T>
std::string spelled(const T& value) {
  std::ostringstream out;
  out << value;
  return out.str();
}

TomlValue convert(const toml::node& node, std::span<const AboveI64> above);

// Sets kind and place itself, so convert can return its result directly.
TomlValue convert_table(const toml::table& table, std::span<const AboveI64> above) {
  TomlValue out;
  out.kind = TomlKind::Table;
  out.place = place_of(table.source());
  out.entries.reserve(table.size());
  for (auto&& [key, value] : table) {
    // The key is copied, so the tree does not depend on the toml++ table. It keeps its own place,
    // so that a fault about a key puts the carets under the key and not under its value.
    out.entries.push_back(TomlEntry{std::string(key.str()), place_of(key.source()), convert(value, above)});
  }
  // toml++ keeps its keys ordered already; sorting here makes the byte order a fact of this tree.
  std::sort(out.entries.begin(), out.entries.end(),
            [](const TomlEntry& a, const TomlEntry& b) { return a.key < b.key; });
  return out;
}

TomlValue convert(const toml::node& node, std::span<const AboveI64> above) {
  TomlValue out;
  out.place = place_of(node.source());
  switch (node.type()) {
    case toml::node_type::table:
      return convert_table(*node.as_table(), above);
    case toml::node_type::array:
      out.kind = TomlKind::Array;
      for (const toml::node& item : *node.as_array()) out.items.push_back(convert(item, above));
      break;
    case toml::node_type::string:
      out.kind = TomlKind::String;
      out.text = node.as_string()->get();
      break;
    case toml::node_type::integer:
      out.kind = TomlKind::Integer;
      out.integer = node.as_integer()->get();
      // hold_above_i64 wrote a hex zero of the same length over each such number, so the start
      // place still matches. For 9223372036854775808, toml++ hands over 0; here above_i64 becomes
      // that number and integer becomes 9223372036854775807.
      for (const AboveI64& held : above) {
        if (held.line == out.place.line && held.column == out.place.column) {
          out.above_i64 = held.value;
          out.integer = std::numeric_limits<std::int64_t>::max();
        }
      }
      break;
    case toml::node_type::floating_point:
      out.kind = TomlKind::Float;
      out.floating = node.as_floating_point()->get();
      break;
    case toml::node_type::boolean:
      out.kind = TomlKind::Boolean;
      out.boolean = node.as_boolean()->get();
      break;
    case toml::node_type::date:
      out.kind = TomlKind::DateTime;
      out.text = spelled(node.as_date()->get());
      break;
    case toml::node_type::time:
      out.kind = TomlKind::DateTime;
      out.text = spelled(node.as_time()->get());
      break;
    case toml::node_type::date_time:
      out.kind = TomlKind::DateTime;
      out.text = spelled(node.as_date_time()->get());
      break;
    // Leaves the defaults: an empty Table.
    case toml::node_type::none:
      break;
  }
  return out;
}

}  // namespace

TomlValue tree_of(const toml::table& table, std::span<const AboveI64> above) { return convert_table(table, above); }

}  // namespace kelvane::toml_detail
