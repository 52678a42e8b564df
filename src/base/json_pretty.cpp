/*
 * Walks a document recursively and appends its text to one string. The depth handed down also
 * chooses the form: a level number for pretty text, or the marker `compact`, which travels
 * unchanged so that the whole tree keeps one form. write_value picks the writer by the value's
 * type, and the array and object writers call back into it for their contents.
 */
#include "base/json_pretty.h"

#include <algorithm>
#include <type_traits>

#include "base/json_text.h"

namespace kelvane {

namespace {

// The depth of a pretty document's value; compact documents have none.
constexpr std::size_t compact = static_cast<std::size_t>(-1);

void write_value(std::string& out, const JsonValue& value, std::size_t depth);

void new_line(std::string& out, std::size_t depth) {
  if (depth == compact) return;
  out += '\n';
  out.append(2 * depth, ' ');
}

// The marker is the largest size_t, so adding 1 would wrap it to 0 and turn everything nested
// pretty.
std::size_t inner(std::size_t depth) { return depth == compact ? compact : depth + 1; }

void write_array(std::string& out, const std::vector<JsonValue>& items, std::size_t depth) {
  if (items.empty()) {
    out += "[]";
    return;
  }
  out += '[';
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i > 0) out += ',';
    new_line(out, inner(depth));
    write_value(out, items[i], inner(depth));
  }
  // The closing bracket lines up with the container itself, one level out from its items.
  new_line(out, depth);
  out += ']';
}

void write_object(std::string& out, const std::vector<JsonMember>& members, std::size_t depth) {
  if (members.empty()) {
    out += "{}";
    return;
  }
  // The order is the keys' bytes, whatever order the members were built in.
  std::vector<const JsonMember*> sorted;
  // Pointers are sorted rather than members, so the document stays untouched and no subtree is
  // copied.
  sorted.reserve(members.size());
  for (const JsonMember& member : members) sorted.push_back(&member);
  std::ranges::stable_sort(sorted, [](const JsonMember* a, const JsonMember* b) {
    // string_view compares chars as unsigned bytes: "Z" comes before "a", and keys starting with a
    // non-ASCII character come after both.
    return std::string_view(a->key) < std::string_view(b->key);
  });
  out += '{';
  for (std::size_t i = 0; i < sorted.size(); ++i) {
    if (i > 0) out += ',';
    new_line(out, inner(depth));
    json_escape(out, sorted[i]->key);
    out += depth == compact ? ":" : ": ";
    write_value(out, sorted[i]->value, inner(depth));
  }
  new_line(out, depth);
  out += '}';
}

void write_value(std::string& out, const JsonValue& value, std::size_t depth) {
  std::visit(
      [&](const auto& v) {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, bool>) {
          out += v ? "true" : "false";
        } else if constexpr (std::is_same_v<T, std::uint64_t>) {
          out += std::to_string(v);
        } else if constexpr (std::is_same_v<T, std::string>) {
          json_escape(out, v);
        } else if constexpr (std::is_same_v<T, std::monostate>) {
          out += "null";
        } else if constexpr (std::is_same_v<T, std::vector<JsonValue>>) {
          write_array(out, v, depth);
        } else {
          // The member list is the one type left, so a new alternative in the variant needs its
          // own branch above.
          write_object(out, v, depth);
        }
      },
      value.value);
}

}  // namespace

std::string pretty_json(const JsonValue& document) {
  std::string out;
  write_value(out, document, 0);
  out += '\n';
  return out;
}

std::string compact_json_text(const JsonValue& document) {
  std::string out;
  write_value(out, document, compact);
  return out;
}

}  // namespace kelvane
