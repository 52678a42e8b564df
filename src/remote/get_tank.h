#pragma once
// get_tank, the overview an agent asks for first, and the conventions every read tool's answer
// follows: numbers rounded through double with halves away from zero, non-finite numbers as null,
// the word tables (the tempo is the school's own, school/tempo.h).

#include <cstdint>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "remote/link_tools.h"

namespace kelvane {

// The value widened to double, times 10^decimals, rounded half away from zero, divided back; null
// when it is not finite.
nlohmann::json rounded(float value, int decimals);

std::string_view fish_kind_word(std::uint8_t kind);
std::string_view visitor_variant_word(std::uint8_t variant);  // "normal" past 5

ToolAnswer get_tank(const ToolCall& call);

}  // namespace kelvane
