#pragma once
// The kinds of worm in the can, and their words.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace kelvane {

enum class WormKind : std::uint8_t { Plain, Reef, River, Coast, Ocean, Glow, Golden };

inline constexpr std::size_t worm_kind_count = 7;

std::optional<WormKind> parse_worm_kind(std::string_view text);
std::string_view word(WormKind value);

}  // namespace kelvane
