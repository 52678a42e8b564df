#pragma once
// The text toolkit: lines and words. Every reader of line-based text splits it here, so one rule
// decides where a line ends: at "\n", with a "\r" just before it dropped, and a line end after the
// last line does not start a further line. Lines are numbered from 1.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kelvane {

struct NumberedLine {
  std::string_view text;
  std::uint32_t number;  // 1 for the text's first line
};

// Takes the next line, as it stands (not trimmed), off the front of `rest` and counts it in
// `line`. Nothing once `rest` is empty.
std::optional<NumberedLine> next_line(std::string_view& rest, std::uint32_t& line);

// Every line of the text, as next_line gives them. An empty text has no lines.
std::vector<std::string_view> split_lines(std::string_view text);

// The line rule of the player's record files (catch log, prestige): each line trimmed of Unicode
// white space, blank lines skipped but still counted. `rest` must be valid UTF-8.
std::optional<NumberedLine> next_text_line(std::string_view& rest, std::uint32_t& line);

// Words: runs of anything but white space (ASCII or Unicode). Takes the next word off the front of
// `rest`; nothing when only white space is left.
std::optional<std::string_view> next_word(std::string_view& rest);

// Every word of the text, in order.
std::vector<std::string_view> split_words(std::string_view text);

// The pieces between separators: "a,b,,c" split at ',' gives "a", "b", "", "c"; an empty text
// gives one empty piece.
std::vector<std::string_view> split_at(std::string_view text, char separator);

// The text before and after the first (or last) separator; nothing when there is none.
std::optional<std::pair<std::string_view, std::string_view>> cut_first(std::string_view text,
                                                                       char separator);
std::optional<std::pair<std::string_view, std::string_view>> cut_last(std::string_view text,
                                                                      char separator);

// The bytes as lower-case hex digits, two a byte, the high half first.
std::string lower_hex(std::string_view bytes);

}  // namespace kelvane
