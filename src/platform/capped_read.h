#pragma once
// Reading the start of a small file without taking in more than a cap, for the readers of the
// player's files: a file grown far past its cap is never read whole into memory.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

#include "base/error.h"

namespace kelvane {

// Reads at most `max_bytes` bytes from the start of the file. Nothing when the file does not exist
// (a missing file is not an error for these readers); otherwise the error text is the system's.
Result<std::optional<std::string>> read_file_capped(const std::filesystem::path& path,
                                                    std::size_t max_bytes);

}  // namespace kelvane
