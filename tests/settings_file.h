#pragma once
// The settings file a test reads back after the game wrote it, through the game's own reader (a
// file that is not there reads as an empty one).

#include <filesystem>

#include "settings/settings.h"
#include "temp_folder.h"

namespace kelvane {

inline Settings read_settings(const std::filesystem::path& path) { return parse_settings(file_bytes(path)); }

}  // namespace kelvane
