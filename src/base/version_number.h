#pragma once
// Version numbers "x.y.z": read from the update answer, the settings' last announced version and
// the command line.

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kelvane {

struct VersionNumber {
  std::uint32_t major = 0;
  std::uint32_t minor = 0;
  std::uint32_t patch = 0;
  // Major, then minor, then patch: the first difference decides.
  friend auto operator<=>(const VersionNumber&, const VersionNumber&) = default;
};

// Trimmed of white space, one leading lower-case "v" dropped, then exactly three dot-separated
// whole numbers, each an optional "+" and digits that fit in 32 bits. Anything else gives nothing.
std::optional<VersionNumber> parse_version(std::string_view text);

// "1.2.3".
std::string version_text(const VersionNumber& version);

}  // namespace kelvane
