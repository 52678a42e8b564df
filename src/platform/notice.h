#pragma once
// Notices for the person who started the program.

#include <string_view>

namespace kelvane {

// Shows a message box with the title and text, but only when nobody would see a line on standard
// error: standard error is neither a terminal, a regular file nor a pipe, and a display exists.
// Failures of the box itself are ignored.
void show_notice(std::string_view title, std::string_view text);

}  // namespace kelvane
