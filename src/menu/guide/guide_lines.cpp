/*
 * Turns the built-in wording file into a key-to-text map and answers lookups from it. The first
 * guide_line call parses the asset into a function-local static; later calls only search that map,
 * so the views handed out stay valid until statics are destroyed. A missing file or key ends in
 * fatal.
 */
#include "menu/guide/guide_lines.h"

#include <optional>

#include "base/assets.h"
#include "base/error.h"
#include "base/text_line.h"
#include "base/utf8.h"

namespace kelvane {

namespace {

constexpr std::string_view lines_file = "assets/ui/zazirav.txt";

}  // namespace

GuideLines parse_guide_lines(std::string_view text) {
  GuideLines table;
  std::string* current = nullptr;
  for (std::string_view raw : split_lines(text)) {
    const std::string_view line = trim_unicode(raw);
    if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
      std::string& entry = table[std::string(line.substr(1, line.size() - 2))];
      entry.clear();
      // std::map never moves its nodes, so this pointer stays good while later keys are added.
      current = &entry;
      continue;
    }
    if (line.starts_with('#') || current == nullptr) continue;
    current->append(line);
    current->push_back('\n');
  }
  for (auto& [key, entry] : table) entry = std::string(trim_unicode(entry));
  return table;
}

GuideLines parse_guide_lines() {
  const std::optional<std::string_view> file = find_asset(lines_file);
  if (!file) fatal("assets/ui/zazirav.txt is not built in");
  return parse_guide_lines(*file);
}

std::string_view guide_line(std::string_view key) {
  static const GuideLines table = parse_guide_lines();
  const auto found = table.find(key);
  if (found == table.end()) fatal("assets/ui/zazirav.txt has no [" + std::string(key) + "]");
  return found->second;
}

std::string fill_placeholder(std::string_view text, std::string_view placeholder, std::string_view value) {
  std::string out;
  // An empty placeholder would match at the same spot forever, as the search position would never
  // advance.
  if (placeholder.empty()) return std::string(text);
  std::size_t from = 0;
  for (std::size_t at = text.find(placeholder); at != std::string_view::npos; at = text.find(placeholder, from)) {
    out.append(text.substr(from, at - from));
    out.append(value);
    // The search resumes in the source text, so a placeholder inside the inserted value is not
    // expanded again.
    from = at + placeholder.size();
  }
  out.append(text.substr(from));
  return out;
}

}  // namespace kelvane
