#pragma once
// What record_panel's program tests share: the small run's options and the texts a
// panel draws.

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "json_fields.h"
#include "text_lines.h"

namespace kelvane::test {

inline std::vector<std::string> small(std::vector<std::string> more) {
  std::vector<std::string> args{"--size", "800x720", "--dpr", "1", "--warmup", "0", "--frames", "20"};
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

// The texts frame N's panel draws.
inline std::vector<std::string> panel_texts(const std::string& panel) {
  std::vector<std::string> texts;
  for (const std::string& line : lines_of(panel)) {
    if (auto text = JsonFields(line).text("/text")) texts.push_back(std::move(*text));
  }
  return texts;
}

inline bool has_text(const std::vector<std::string>& texts, std::string_view text) {
  return std::ranges::find(texts, text) != texts.end();
}

}  // namespace kelvane::test
