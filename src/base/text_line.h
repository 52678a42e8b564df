#pragma once
// The line rule of the player's record files (catch log, prestige): lines end at "\n" with a "\r"
// before it dropped, each line is trimmed of white space, and blank lines are skipped but still
// counted, the first line being line 1.

#include <cstdint>
#include <optional>
#include <string_view>

namespace kelvane {

struct NumberedLine {
  std::string_view text;  // trimmed, never empty
  std::uint32_t number;   // 1 for the file's first line
};

// Takes the next non-blank line off the front of `rest`; `line` counts every line taken, blank or
// not. `rest` must be valid UTF-8. Nothing at the end of the text.
std::optional<NumberedLine> next_text_line(std::string_view& rest, std::uint32_t& line);

}  // namespace kelvane
