#pragma once
// What a refusal shows of the text it was given: a mistyped value is recognised by its start, and
// a huge argument must not make a huge message.

#include <cstddef>
#include <string>
#include <string_view>

namespace kelvane {

constexpr std::size_t capped_value_characters = 80;

// The text whole when it has at most 80 characters, else its first 80 characters and "...". The
// cut falls between UTF-8 characters.
std::string capped_value(std::string_view text);

}  // namespace kelvane
