#pragma once
// Internal to src/base: toml++'s parse (toml_tree.cpp, the one unit that builds toml++'s parser)
// and the plain tree made of what it read (toml_convert.cpp), seconds of compiling apiece.

#include <cstdint>
#include <expected>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "base/toml_record.h"

// toml++ 3's table, named without its header (a toml++ that names it otherwise fails to compile
// here, it cannot be mistaken).
namespace toml {
inline namespace v3 {
class table;
}  // namespace v3
}  // namespace toml

namespace kelvane::toml_detail {

// A whole number from 2^63 to 2^64 - 1 that the text holds where the parsed copy has a stand-in.
struct AboveI64 {
  std::uint32_t line = 0;
  std::uint32_t column = 0;  // of its first character
  std::uint64_t value = 0;
};

// Where toml++ stopped on a fault of the text, and its words for it.
struct TomlStop {
  std::string description;
  std::uint32_t line = 0;
  std::uint32_t column = 0;
};

// Any other exception that came out of the parse or the tree: its what().
struct TomlFailure {
  std::string what;
};

// The plain tree of a table toml++ read (toml_convert.cpp), each integer placed where `above`
// notes one held apart.
TomlValue tree_of(const toml::table& table, std::span<const AboveI64> above);

// The text's tree, each integer placed where `above` notes one held apart, or why there is none.
std::expected<TomlValue, std::variant<TomlStop, TomlFailure>> toml_tree(std::string_view text,
                                                                       std::span<const AboveI64> above);

}  // namespace kelvane::toml_detail
