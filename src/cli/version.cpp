/*
 * Reads and writes three-part version numbers. parse_version trims the text, drops one leading "v"
 * and hands each piece between dots to version_part; one refused piece refuses the whole text.
 */
#include "cli/version.h"

#include <array>
#include <limits>

#include <fmt/format.h>

#include "base/utf8.h"

namespace kelvane {

namespace {

std::optional<std::uint32_t> version_part(std::string_view text) {
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  std::uint64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + static_cast<std::uint64_t>(c - '0');
    // Tested after each digit, so the 64-bit value cannot wrap however many digits follow.
    if (value > std::numeric_limits<std::uint32_t>::max()) return std::nullopt;
  }
  return static_cast<std::uint32_t>(value);
}

}  // namespace

std::optional<VersionNumber> parse_version(std::string_view text) {
  text = trim_unicode(text);
  if (!text.empty() && text.front() == 'v') text.remove_prefix(1);
  std::array<std::uint32_t, 3> parts{};
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const std::size_t dot = text.find('.');
    const bool last = i + 1 == parts.size();
    if (last != (dot == std::string_view::npos)) return std::nullopt;
    const std::optional<std::uint32_t> part = version_part(text.substr(0, dot));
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
