#pragma once
// Zazirav's lines: every word the guide fish says or shows, read from the built-in
// "assets/ui/zazirav.txt" into a table from key to text on first use, then only read. Callers ask
// by key and fill the placeholders themselves; nobody keeps a copy of the wording.

#include <map>
#include <string>
#include <string_view>

namespace kelvane {

using GuideLines = std::map<std::string, std::string, std::less<>>;

// The lines file's table: "[key]" lines start an entry (a key given again starts over), "#" lines
// are notes, every other line (blank ones too) joins the latest entry with a line feed; each text
// is trimmed at the end. Lines before the first key are dropped.
GuideLines parse_guide_lines(std::string_view text);
// The built-in file's table.
GuideLines parse_guide_lines();

// The text under the key, from the built-in table (built once, whichever thread asks first). A key
// the file lacks is a programming error: "assets/ui/zazirav.txt has no [key]".
std::string_view guide_line(std::string_view key);

// Every occurrence of the placeholder (braces included) replaced by the value, plainly.
std::string fill_placeholder(std::string_view text, std::string_view placeholder, std::string_view value);

}  // namespace kelvane
