#pragma once
// The data folder: every file the player owns lives here.
//   test mode with KELVANE_STATE set (non-empty): that folder, unchanged;
//   else $XDG_DATA_HOME/kelvane, or $HOME/.local/share/kelvane when XDG_DATA_HOME is unset or empty
//   (…/quorl instead while this run keeps using the older folder);
//   else none.

#include <filesystem>
#include <optional>

#include "base/error.h"

namespace kelvane {

std::optional<std::filesystem::path> settings_folder();

// Copies an older "quorl" data folder to "kelvane" once, when only the older one exists. Called
// once at start-up before any other thread exists. On failure the run keeps using the older folder.
void move_old_data_folder();

// Copies a folder tree; at the top level the files only a running copy of the older version wrote
// are skipped; symbolic links are skipped at any depth. Stops at the first error.
Status copy_tree(const std::filesystem::path& from, const std::filesystem::path& to, bool top_level);

// Whether this run keeps its files in the older folder (a failed move).
bool using_old_folder();

}  // namespace kelvane
