#include "menu/form/attachment_name.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "base/utf8.h"
#include "menu/form/attachment.h"

namespace kelvane {

namespace fs = std::filesystem;

namespace {

bool dropped_from_name(char32_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == U'/' || c == U'\\'; }

// The characters of the file name the form shows: invalid bytes become U+FFFD, controls and
// separators go.
std::vector<char32_t> cleaned_name(const fs::path& path) {
  const std::string bytes = path.filename().string();
  std::vector<char32_t> name;
  for (std::size_t at = 0; at < bytes.size();) {
    const std::optional<char32_t> c = decode_utf8(bytes, at);
    if (!c) ++at;
    const char32_t kept = c.value_or(U'\uFFFD');
    if (!dropped_from_name(kept)) name.push_back(kept);
  }
  return name;
}

// Long names keep their extension: the first 79 - e characters, ".", and the e after the last dot.
std::string shortened_name(const std::vector<char32_t>& name) {
  std::vector<char32_t> kept = name;
  if (name.size() > max_attachment_name_characters) {
    const auto dot = std::find(name.rbegin(), name.rend(), U'.');
    const std::size_t e = dot == name.rend() ? 0 : std::size_t(dot - name.rbegin());
    const std::size_t head = e >= max_attachment_name_characters - 1 ? 0 : max_attachment_name_characters - 1 - e;
    kept.assign(name.begin(), name.begin() + std::ptrdiff_t(head));
    kept.push_back(U'.');
    kept.insert(kept.end(), name.end() - std::ptrdiff_t(e), name.end());
  }
  std::string text;
  for (char32_t c : kept) append_utf8(text, c);
  return text;
}

}  // namespace

std::string attachment_name(const fs::path& path) { return shortened_name(cleaned_name(path)); }

}  // namespace kelvane
