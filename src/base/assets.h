#pragma once
// Built-in data files (assets/, tools/, steam/) embedded at build time, looked up by their path
// relative to the project root, for example "assets/species/art/tuna.txt".

#include <optional>
#include <string_view>
#include <vector>

namespace kelvane {

// The file's exact bytes, or nothing when no such file was built in.
std::optional<std::string_view> find_asset(std::string_view path);

// A built-in file that must exist: a missing one is broken built-in data and stops the program.
std::string_view builtin_asset(std::string_view path);

// Paths of every built-in file starting with the prefix, in byte order.
std::vector<std::string_view> asset_paths(std::string_view prefix);

}  // namespace kelvane
