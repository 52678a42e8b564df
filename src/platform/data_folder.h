#pragma once
// The data folder: every file the player owns lives here.
//   test mode with KELVANE_STATE set (non-empty): that folder, unchanged;
//   else $XDG_DATA_HOME/kelvane, or $HOME/.local/share/kelvane when XDG_DATA_HOME is unset, empty or
//   not an absolute path (…/quorl instead when this run's move of the older folder failed);
//   else none (HOME unset, empty or not an absolute path).

#include <cstdint>
#include <filesystem>
#include <optional>

#include "base/error.h"

namespace kelvane {

// What the start-up's move of the older "quorl" folder came to. The run keeps it and finds its data
// folder with it.
enum class OldFolderMove : std::uint8_t {
  NothingToMove,  // a test folder, no folder at all, "kelvane" already there or no "quorl" beside it
  Copied,         // "quorl" was copied over to "kelvane" (by this run or, at the same moment, another)
  Failed,         // the copy failed: this run keeps its files in "quorl"
};

std::optional<std::filesystem::path> settings_folder(OldFolderMove move = OldFolderMove::NothingToMove);

// In test mode, a relative KELVANE_STATE (or QUORL_STATE, when that is the one read) is made
// absolute from the working folder, once: the variable is set again to the absolute path, so the
// data folder stays where it was named whatever folder the run or its children later work in.
// Fails only when the working folder cannot be found. Called at start-up before any thread exists.
Status settle_state_folder();

// Copies an older "quorl" data folder to "kelvane" once, when only the older one exists. Called
// once at start-up, before any other thread exists. A failure is one line on standard error, and
// the run then keeps using the older folder.
[[nodiscard]] OldFolderMove move_old_data_folder();

// Copies a folder tree; at the top level the files only a running copy of the older version wrote
// are skipped; symbolic links and what is neither a file nor a folder (a pipe, a socket, a device)
// are skipped at any depth, each with one line that names it. Stops at the first error.
Status copy_tree(const std::filesystem::path& from, const std::filesystem::path& to, bool top_level);

}  // namespace kelvane
