#pragma once
// Folders only this user can change: the data folder the run keeps its files in, and every folder
// the program writes a kept file into.

#include <filesystem>

#include "base/error.h"
#include "platform/data_folder.h"

namespace kelvane {

// Refuses a folder another user could change under the program: the folder must belong to this user
// and be writable by nobody else, and every folder above it must belong to this user or to root,
// with none that every user may write unless it is sticky (as /tmp is), so nobody else can swap a
// folder in on the way. What does not exist yet passes (the program makes it itself); the error is
// one sentence naming the folder at fault. create_private_folders checks every folder it makes or
// finds with it, so a folder someone else planted is never written in.
Status check_own_folder(const std::filesystem::path& folder);

// Refuses to use a data folder that another user owns or may write, or that another user could swap
// (check_own_folder): "not using the data folder: " and the reason. Test mode's KELVANE_STATE and a
// misconfigured XDG_DATA_HOME are checked like any other. No data folder, or none made yet, passes.
Status check_data_folder(OldFolderMove move);

}  // namespace kelvane
