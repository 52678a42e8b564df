/*
 * Counts characters by their first bytes and cuts just before the 81st.
 */
#include "base/capped_value.h"

namespace kelvane {

namespace {

// UTF-8 continuation bytes have the form 10xxxxxx: 0xA9 & 0xC0 is 0x80, while 'A' (0x41) gives
// 0x40.
bool continues_a_character(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

}  // namespace

std::string capped_value(std::string_view text) {
  std::size_t characters = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (continues_a_character(text[i])) continue;
    if (characters == capped_value_characters) return std::string(text.substr(0, i)) + "...";
    ++characters;
  }
  return std::string(text);
}

}  // namespace kelvane
