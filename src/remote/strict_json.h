#pragma once
// Internal to src/remote: the one strict JSON reader and compact writer behind the JSON-RPC handler
// and the catch levers. Only nlohmann's forward declarations are seen here; the .cpp files that
// use these include the library itself.

#include <cstddef>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace kelvane {

// The deepest nesting of arrays and objects a JSON text may have.
inline constexpr std::size_t json_max_depth = 127;

// One JSON value with white space around it and nothing else, nested at most `json_max_depth`
// deep, no byte-order mark. False leaves `out` unspecified.
bool parse_strict_json(std::string_view text, nlohmann::json& out);

// Compact text, keys in byte order; bytes that are not UTF-8 in a string (a path, say) are written
// as U+FFFD rather than failing the answer.
std::string compact_json(const nlohmann::json& value);

}  // namespace kelvane
