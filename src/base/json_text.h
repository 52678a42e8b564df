#pragma once
// JSON strings written by hand where the output's bytes are fixed.

#include <string>
#include <string_view>

namespace kelvane {

// Appends the text as one JSON string: quotation marks and backslashes escaped, characters below
// U+0020 as \u and four lower-case hex digits (no short forms), everything else as its bytes.
void json_escape(std::string& out, std::string_view text);

}  // namespace kelvane
