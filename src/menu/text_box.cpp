/*
 * Filters typed text into the menu's boxes and takes characters off their end, working on whole
 * UTF-8 sequences. The append functions share one loop and differ only in the test they hand it.
 */
#include "menu/text_box.h"

#include "base/utf8.h"

namespace kelvane {

namespace {

template <class Keep>
void append_filtered(std::string& box, std::string_view typed, std::size_t limit, Keep keep) {
  std::size_t length = utf8_length(box);
  std::size_t pos = 0;
  // Decoding moves `pos` on even for a character the box refuses, so refused ones cost no length.
  // Text that does not decode ends the append, and what was added before it stays.
  while (length < limit && pos < typed.size()) {
    auto cp = decode_utf8(typed, pos);
    if (!cp) return;
    if (!keep(*cp)) continue;
    append_utf8(box, *cp);
    ++length;
  }
}

bool is_line_char(char32_t cp) { return cp >= 0x20 && !(cp >= 0x7F && cp <= 0x9F); }

}  // namespace

void append_name_chars(std::string& box, std::string_view typed, std::size_t limit) {
  append_filtered(box, typed, limit, [](char32_t cp) {
    return is_letter_or_digit(cp) || cp == U' ' || cp == U'\'' || cp == U'-' || cp == U'.';
  });
}

void append_line_chars(std::string& box, std::string_view typed, std::size_t limit) {
  append_filtered(box, typed, limit, is_line_char);
}

void append_text_chars(std::string& box, std::string_view typed, std::size_t limit) {
  append_filtered(box, typed, limit, [](char32_t cp) { return cp == U'\n' || is_line_char(cp); });
}

void append_plain_chars(std::string& box, std::string_view typed, std::size_t limit) {
  append_filtered(box, typed, limit, [](char32_t cp) {
    return (cp >= U'a' && cp <= U'z') || (cp >= U'A' && cp <= U'Z') || (cp >= U'0' && cp <= U'9') || cp == U'-' ||
           cp == U' ';
  });
}

// Steps back over continuation bytes to the lead byte: "é" is C3 A9, so both go. An empty box
// stays empty.
void remove_last_char(std::string& box) {
  std::size_t end = box.size();
  while (end > 0) {
    --end;
    if ((static_cast<unsigned char>(box[end]) & 0xC0) != 0x80) break;
  }
  box.resize(end);
}

}  // namespace kelvane
