/*
 * Looks one key up in a call's arguments and gives one of three outcomes: the value, an empty
 * optional, or a BadArgs error naming the key.
 */
#include "remote/tool_args.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace kelvane {

bool is_whole_number(const nlohmann::json& value) {
  // Parsed text holds 7 as unsigned, but json built from a signed int 7 is signed; the second test
  // admits that one and still refuses -3.
  return value.is_number_unsigned() || (value.is_number_integer() && value.get<std::int64_t>() >= 0);
}

std::expected<std::optional<std::string>, LinkError> string_arg(const nlohmann::json& args, const char* key) {
  const auto found = args.find(key);
  if (found == args.end() || found->is_null()) return std::nullopt;
  if (!found->is_string()) return std::unexpected(LinkError{fmt::format("{} is a string", key), ErrorCode::BadArgs});
  return found->get<std::string>();
}

std::expected<std::optional<std::uint64_t>, LinkError> whole_arg(const nlohmann::json& args, const char* key) {
  const auto found = args.find(key);
  if (found == args.end() || found->is_null()) return std::nullopt;
  if (!is_whole_number(*found)) {
    return std::unexpected(LinkError{fmt::format("{} is a whole number", key), ErrorCode::BadArgs});
  }
  return found->get<std::uint64_t>();
}

}  // namespace kelvane
