#pragma once
// The menu's text boxes: how long each may grow and which typed characters each keeps. Lengths
// are in characters (code points), not bytes.

#include <cstddef>
#include <string>
#include <string_view>

namespace kelvane {

inline constexpr std::size_t admin_passcode_box_limit = 128;
inline constexpr std::size_t settings_search_limit = 40;
inline constexpr std::size_t report_text_limit = 4000;
inline constexpr std::size_t name_box_limit = 24;  // the school name, the dive and picker searches

// Text box filters: append what the box keeps of `typed` while the box holds fewer than `limit`
// characters.
// Letters and digits of any script, space, apostrophe, "-" and ".": name boxes (24).
void append_name_chars(std::string& box, std::string_view typed, std::size_t limit);
// Every character from U+0020 on except U+007F to U+009F: one-line boxes (passcode 128, others 40).
void append_line_chars(std::string& box, std::string_view typed, std::size_t limit);
// As append_line_chars, and the line feed: the many-line report text (4000).
void append_text_chars(std::string& box, std::string_view typed, std::size_t limit);
// ASCII letters and digits, "-" and space: the school name (24).
void append_plain_chars(std::string& box, std::string_view typed, std::size_t limit);

// Backspace: the last character goes, its whole UTF-8 sequence.
void remove_last_char(std::string& box);

}  // namespace kelvane
