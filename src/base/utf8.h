#pragma once
// UTF-8 and text helpers.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace kelvane {

bool is_valid_utf8(std::string_view text);

// Decodes one code point at `pos`, advancing it; nothing on a malformed sequence (pos unchanged).
std::optional<char32_t> decode_utf8(std::string_view text, std::size_t& pos);
void append_utf8(std::string& out, char32_t cp);

// Number of code points of valid UTF-8; of other text, the bytes that are not continuation bytes.
std::size_t utf8_length(std::string_view text);
// The first `count` characters (code points) of valid text; of other text, as many bytes.
std::string_view first_characters(std::string_view text, std::size_t count);

// Unicode White_Space property.
bool is_unicode_space(char32_t cp);

// A letter or a number in the Unicode sense (general categories L* and N*).
bool is_letter_or_digit(char32_t cp);

// Trims leading and trailing Unicode white space from valid UTF-8 text.
std::string_view trim_unicode(std::string_view text);
// Trims ASCII white space only (space, tab, line feed, vertical tab, form feed, carriage return).
std::string_view trim_ascii(std::string_view text);

std::string ascii_lower(std::string_view text);
// Each code point by its Unicode simple lower-case mapping (so "É" gives "é"); a byte that is not
// part of valid UTF-8 is kept as it is.
std::string unicode_lower(std::string_view text);

// Appends the upper case of `cp`: its full mapping, so a character whose upper case is several
// characters (ß, the ﬁ ligature) appends all of them.
void append_upper(std::string& out, char32_t cp);
bool equals_ignore_ascii_case(std::string_view a, std::string_view b);

// Strips a leading UTF-8 byte-order mark.
std::string_view skip_bom(std::string_view text);

}  // namespace kelvane
