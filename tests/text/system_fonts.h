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

// The process's font set with the system fonts; call before the first text operation of a test.
inline void use_system_fonts() { set_system_font_reader(read_font_file); }

}  // namespace kelvane
