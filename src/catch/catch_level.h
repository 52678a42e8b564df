#pragma once
// The catch level and its words.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace kelvane {

// How hard a catch is: easy, normal, hard.
enum class CatchLevel : std::uint8_t { Easy, Normal, Hard };

std::optional<CatchLevel> parse_catch_level(std::string_view text);
std::string_view word(CatchLevel value);

}  // namespace kelvane
