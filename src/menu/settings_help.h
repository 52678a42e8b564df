#pragma once
// The settings rows' help texts: one per label that has one, shown in the help bubble over the
// label's dotted underline, and searched with the label so a row is found by what it does as well
// as by what it is called.

#include <optional>
#include <string_view>

namespace kelvane {

struct HelpEntry {
  std::string_view label;
  std::string_view text;
};

// The help text of the first entry whose label is byte for byte the given one.
std::optional<std::string_view> help_text_for(std::string_view label);

// Whether every word of the search (split at Unicode white space, compared in Unicode lower case)
// occurs somewhere in the label or its help text. A search of no words matches every row.
bool row_matches_search(std::string_view label, std::string_view search);

}  // namespace kelvane
