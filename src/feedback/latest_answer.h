#pragma once
// The relay's answers, read as JSON here alone: the update check's, the newest version the report
// endpoint names, with its release note folded to one drawable line and this platform's download
// link, kept only when it is newer; and a posted report's confirmation.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "base/version_number.h"

namespace kelvane {

inline constexpr std::size_t latest_note_characters = 80;
inline constexpr std::size_t latest_link_bytes = 300;

struct LatestVersion {
  std::string note;                 // at most 80 characters, one line
  std::optional<std::string> link;  // an https:// address
  VersionNumber version;
  bool operator==(const LatestVersion&) const = default;
};

// Whether the note's font draws the character, itself or through its fallback.
using GlyphTest = std::function<bool(char32_t)>;

// A newer version than `running` that the answer names, with its note and this platform's link.
std::optional<LatestVersion> read_latest(std::string_view body, const VersionNumber& running,
                                         std::string_view platform, const GlyphTest& drawn);

// Whether the answer to a posted report is a JSON object whose "ok" is true and whose "id" is the
// report's.
bool answer_confirms(std::string_view body, std::string_view id);

}  // namespace kelvane
