#pragma once
// The system font files as the program reads them, for tests (the text folder reads no files).

#include <filesystem>
#include <optional>
#include <string>

#include "temp_folder.h"
#include "text/fonts.h"

namespace kelvane {

inline std::optional<std::string> read_font_file(const std::string& path) {
  if (!std::filesystem::is_regular_file(path)) return std::nullopt;
  return file_bytes(path);
}

// The interface's fonts with the system fonts, as the program builds them.
inline UiFonts system_fonts() { return load_ui_fonts(read_font_file); }

}  // namespace kelvane
