#pragma once
// The name a file added to a report shows in the form and is sent under.

#include <filesystem>
#include <string>

namespace kelvane {

// The path's last part with invalid UTF-8 made U+FFFD, controls and slashes dropped, and a name over
// 80 characters cut keeping its extension (the first 79 - e characters, ".", and the e after the
// last dot).
std::string attachment_name(const std::filesystem::path& path);

}  // namespace kelvane
