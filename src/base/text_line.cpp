/*
 * Cuts text into lines, words and separated pieces without copying: the pieces are views into the
 * caller's text and live no longer than it does. next_line and next_word shorten the caller's view
 * on each call until it is empty; split_lines, split_words and next_text_line loop over them.
 * lower_hex builds a new string instead.
 */
#include "base/text_line.h"

#include "base/utf8.h"

namespace kelvane {

std::optional<NumberedLine> next_line(std::string_view& rest, std::uint32_t& line) {
  // A final line feed opens no further line: "a\n" gives one line, "a\n\n" two, the second empty.
  if (rest.empty()) return std::nullopt;
  const std::size_t end = rest.find('\n');
  std::string_view raw = rest.substr(0, end);
  rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
  // Only a carriage return right before a line feed is dropped; one that ends unterminated text
  // stays.
  if (end != std::string_view::npos && raw.ends_with('\r')) raw.remove_suffix(1);
  return NumberedLine{raw, ++line};
}

std::vector<std::string_view> split_lines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::uint32_t number = 0;
  while (auto line = next_line(text, number)) lines.push_back(line->text);
  return lines;
}

std::optional<NumberedLine> next_text_line(std::string_view& rest, std::uint32_t& line) {
  while (auto raw = next_line(rest, line)) {
    const std::string_view text = trim_unicode(raw->text);
    // The number is the raw line's, so skipped blank lines still count.
    if (!text.empty()) return NumberedLine{text, raw->number};
  }
  return std::nullopt;
}

namespace {

// The length of the white space (Unicode) that starts `text`, 0 when it does not start with any.
// A byte that does not decode counts as a word's byte.
std::size_t space_at(std::string_view text) {
  std::size_t pos = 0;
  const auto cp = decode_utf8(text, pos);
  return cp && is_unicode_space(*cp) ? pos : 0;
}

}  // namespace

std::optional<std::string_view> next_word(std::string_view& rest) {
  while (!rest.empty()) {
    const std::size_t space = space_at(rest);
    if (space == 0) break;
    rest.remove_prefix(space);
  }
  if (rest.empty()) return std::nullopt;
  // Goes byte by byte: inside a multi-byte character the rest does not decode, so space_at gives 0
  // and the word goes on.
  std::size_t end = 0;
  while (end < rest.size() && space_at(rest.substr(end)) == 0) ++end;
  const std::string_view word = rest.substr(0, end);
  rest.remove_prefix(end);
  return word;
}

std::vector<std::string_view> split_words(std::string_view text) {
  std::vector<std::string_view> words;
  while (auto word = next_word(text)) words.push_back(*word);
  return words;
}

std::vector<std::string_view> split_at(std::string_view text, char separator) {
  std::vector<std::string_view> pieces;
  for (;;) {
    const std::size_t at = text.find(separator);
    pieces.push_back(text.substr(0, at));
    // A separator at the end leaves an empty last piece: "a,b," gives "a", "b" and "". Empty text
    // gives one empty piece.
    if (at == std::string_view::npos) return pieces;
    text.remove_prefix(at + 1);
  }
}

std::optional<std::pair<std::string_view, std::string_view>> cut_first(std::string_view text,
                                                                       char separator) {
  const std::size_t at = text.find(separator);
  if (at == std::string_view::npos) return std::nullopt;
  return std::pair{text.substr(0, at), text.substr(at + 1)};
}

std::optional<std::pair<std::string_view, std::string_view>> cut_last(std::string_view text,
                                                                      char separator) {
  // At '.', "a.b.c" gives "a.b" and "c", where cut_first gives "a" and "b.c".
  const std::size_t at = text.rfind(separator);
  if (at == std::string_view::npos) return std::nullopt;
  return std::pair{text.substr(0, at), text.substr(at + 1)};
}

std::string lower_hex(std::string_view bytes) {
  static constexpr char digits[] = "0123456789abcdef";
  std::string out;
  out.reserve(bytes.size() * 2);
  // Unsigned, so a byte from 0x80 up cannot shift to a negative index; 0xAF gives "af".
  for (const unsigned char b : bytes) {
    out.push_back(digits[b >> 4]);
    out.push_back(digits[b & 15]);
  }
  return out;
}

}  // namespace kelvane
