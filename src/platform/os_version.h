#pragma once
// The system's version line for the session record and the report: PRETTY_NAME of /etc/os-release
// (else /usr/lib/os-release), else "Linux" and the kernel release.

#include <optional>
#include <string>
#include <string_view>

namespace kelvane {

// PRETTY_NAME's value in an os-release text, its quotes and backslash escapes undone; none when the
// key is missing or its value is empty.
std::optional<std::string> os_release_pretty_name(std::string_view text);

// The line from the two files' texts (none: unreadable) and the kernel release.
std::string os_version_line(const std::optional<std::string>& etc_text, const std::optional<std::string>& lib_text,
                            std::string_view kernel_release);

// The running system's line.
std::string os_version_text();

}  // namespace kelvane
