#include "base/text_line.h"

#include "base/utf8.h"

namespace kelvane {

std::optional<NumberedLine> next_text_line(std::string_view& rest, std::uint32_t& line) {
  // A text ending in "\n" has no further (empty) line after it.
  while (!rest.empty()) {
    std::size_t end = rest.find('\n');
    std::string_view raw = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    if (end != std::string_view::npos && raw.ends_with('\r')) raw.remove_suffix(1);
    ++line;
    std::string_view text = trim_unicode(raw);
    if (!text.empty()) return NumberedLine{text, line};
  }
  return std::nullopt;
}

}  // namespace kelvane
