#pragma once
// A small JSON document written in one fixed form, for output whose bytes must not depend on a
// library's layout: pretty (two spaces of indent a level, one member or element a line, ": " after a
// key, one newline at the end) or compact (no space at all); either way the members of every object
// in byte order of their keys.

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace kelvane {

struct JsonMember;

// A value of the document: a boolean, a whole number, a string, an array, an object (members in
// any order; the writer sorts them) or null.
struct JsonValue {
  std::variant<bool, std::uint64_t, std::string, std::vector<JsonValue>, std::vector<JsonMember>, std::monostate> value;
};

struct JsonMember {
  std::string key;
  JsonValue value;
};

inline JsonValue json_bool(bool value) { return {value}; }
inline JsonValue json_number(std::uint64_t value) { return {value}; }
inline JsonValue json_string(std::string_view text) { return {std::string(text)}; }
inline JsonValue json_array(std::vector<JsonValue> items) { return {std::move(items)}; }
inline JsonValue json_object(std::vector<JsonMember> members) { return {std::move(members)}; }
inline JsonValue json_null() { return {std::monostate{}}; }

// The whole document in the pretty form; strings through json_escape. An empty array or object
// is written "[]" or "{}". Members with the same key keep their order.
std::string pretty_json(const JsonValue& document);

// The whole document with no space between its tokens and no newline after it.
std::string compact_json_text(const JsonValue& document);

}  // namespace kelvane
