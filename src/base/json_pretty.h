#pragma once
// A small JSON document written in one fixed pretty form, for output whose bytes must not depend on
// a library's layout: two spaces of indent a level, one member or element a line, ": " after a key,
// the members of every object in byte order of their keys, one newline at the end.

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace kelvane {

struct JsonMember;

// A value of the document: a boolean, a whole number, a string, an array or an object (members in
// any order; the writer sorts them).
struct JsonValue {
  std::variant<bool, std::uint64_t, std::string, std::vector<JsonValue>, std::vector<JsonMember>> value;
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

// The whole document in the pretty form; strings through json_escape. An empty array or object
// is written "[]" or "{}". Members with the same key keep their order.
std::string pretty_json(const JsonValue& document);

}  // namespace kelvane
