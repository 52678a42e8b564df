#pragma once
// Internal to src/remote: the one strict JSON reader and compact writer behind the JSON-RPC handler
// and the catch levers. Only nlohmann's forward declarations are seen here; the .cpp files that
// use these include the library itself.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace kelvane {

// The deepest nesting of arrays and objects a JSON text may have.
inline constexpr std::size_t json_max_depth = 127;

// One JSON value with white space around it and nothing else, nested at most `json_max_depth`
// deep, no byte-order mark, no NUL byte anywhere. False leaves `out` unspecified.
bool parse_strict_json(std::string_view text, nlohmann::json& out);

// The value of the last member named `key` at the top level of `text`, exactly as written there;
// none when there is no such member. `text` must be one JSON object that parse_strict_json takes
// (a key written with escapes counts by what it stands for).
std::optional<std::string_view> member_as_written(std::string_view text, std::string_view key);

// The string the member named `key` at the top level of `text` holds, when the text is one JSON
// object that parse_strict_json takes (of members named alike, the last); none otherwise, or when
// there is no such member or it holds no string.
std::optional<std::string> strict_string_member(std::string_view text, std::string_view key);

// JSON text as written, less the white space between its tokens.
std::string without_space(std::string_view text);

// Compact text, keys in byte order; bytes that are not UTF-8 in a string (a path, say) are written
// as U+FFFD rather than failing the answer.
std::string compact_json(const nlohmann::json& value);

}  // namespace kelvane
