/*
 * Reads a three-part version into numbers and writes it back in plain form, so a leading "v" or
 * surrounding white space does not return.
 */
#include "base/version_number.h"

#include <array>

#include <fmt/format.h>

#include "base/decimal.h"
#include "base/utf8.h"

namespace kelvane {

std::optional<VersionNumber> parse_version(std::string_view text) {
  text = trim_unicode(text);
  if (!text.empty() && text.front() == 'v') text.remove_prefix(1);
  std::array<std::uint32_t, 3> parts{};
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const std::size_t dot = text.find('.');
    const bool last = i + 1 == parts.size();
    if (last != (dot == std::string_view::npos)) return std::nullopt;
    const std::optional<std::uint32_t> part = read_whole_u32(text.substr(0, dot));
    if (!part) return std::nullopt;
    parts[i] = *part;
    if (!last) text.remove_prefix(dot + 1);
  }
  return VersionNumber{parts[0], parts[1], parts[2]};
}

std::string version_text(const VersionNumber& version) {
  return fmt::format("{}.{}.{}", version.major, version.minor, version.patch);
}

}  // namespace kelvane
