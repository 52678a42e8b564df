#pragma once
// How the read tools take their optional arguments: absent or null is not given; a value of the
// wrong type is refused with "{key} is a string" or "{key} is a whole number".

#include <cstdint>
#include <expected>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "remote/link_tools.h"

namespace kelvane {

// Written without fraction or exponent and not negative (10.0, 1e2 and -3 are not).
bool is_whole_number(const nlohmann::json& value);

std::expected<std::optional<std::string>, LinkError> string_arg(const nlohmann::json& args, const char* key);
std::expected<std::optional<std::uint64_t>, LinkError> whole_arg(const nlohmann::json& args, const char* key);

}  // namespace kelvane
