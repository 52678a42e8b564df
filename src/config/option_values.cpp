/*
 * Cuts text at a separator into views of the caller's text, which must outlive them; no characters
 * are copied or trimmed.
 */
#include "config/option_values.h"


namespace kelvane {

std::vector<std::string_view> split_all(std::string_view text, char separator) {
  std::vector<std::string_view> pieces;
  std::size_t start = 0;
  while (true) {
    const std::size_t at = text.find(separator, start);
    if (at == std::string_view::npos) {
      pieces.push_back(text.substr(start));
      return pieces;
    }
    pieces.push_back(text.substr(start, at - start));
    // After a trailing separator start equals text.size(), which substr accepts, so "a," ends with
    // an empty piece; empty text gives one empty piece.
    start = at + 1;
  }
}

std::optional<std::pair<std::string_view, std::string_view>> cut_first(std::string_view text,
                                                                       char separator) {
  const std::size_t at = text.find(separator);
  if (at == std::string_view::npos) return std::nullopt;
  return std::pair{text.substr(0, at), text.substr(at + 1)};
}

std::optional<std::pair<std::string_view, std::string_view>> cut_last(std::string_view text,
                                                                      char separator) {
  // Searching from the end keeps earlier separators in the first half: "a:b:c" gives "a:b" and
  // "c".
  const std::size_t at = text.rfind(separator);
  if (at == std::string_view::npos) return std::nullopt;
  return std::pair{text.substr(0, at), text.substr(at + 1)};
}

}  // namespace kelvane
