#pragma once
// The one way a line for the person at the terminal is made and written: "kelvane: " and a
// sentence, ended by exactly one line feed, written in a single call so lines from different
// threads never mix.

#include <string>
#include <string_view>

namespace kelvane {

// "kelvane: {sentence}\n".
std::string program_line(std::string_view sentence);

// Writes program_line(sentence) to standard error and flushes it.
void write_program_line(std::string_view sentence);

// Writes a line that is already whole (as program_line made it) to standard error and flushes.
void write_whole_line(std::string_view line);

}  // namespace kelvane
