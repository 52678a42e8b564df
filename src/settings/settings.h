#pragma once
// The player's preferences in the settings file, plain "key=value" lines in the data folder (the
// `Settings` record and the file's text are settings/settings_record.h). Reading never fails: a
// missing, oversized or unreadable file gives built-in values, and a value that does not read gives
// that key's fallback. Writing is a whole-file save.
//
// Start-up: `settings_for_run()` (first-run values without a file), then
// `show_admin_tab_for_option(...)` once the admin state is known.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "settings/settings_record.h"
#include "base/error.h"
#include "platform/data_folder.h"

namespace kelvane {

// The data folder's "settings" (the older folder when `move` failed), or nothing without a data folder.
std::optional<std::filesystem::path> settings_file_path(OldFolderMove move = OldFolderMove::NothingToMove);

// Saves the whole file; the error is "{path}: {system's text}".
Status write_settings(const std::filesystem::path& path, const Settings& settings);

// The game's save after a change: nothing without a path; a failure prints
// "kelvane: could not save the settings: {error}" and answers false (the caller records the
// session event; the record in memory stays as changed).
bool save_settings(const std::optional<std::filesystem::path>& path, const Settings& settings);

struct SettingsForRun {
  Settings settings;
  // Where this run saves the settings: none without a data folder, or when a file that could not
  // be read could not be set aside either.
  std::optional<std::filesystem::path> path;
  bool first_run = false;  // a known path whose file does not exist yet
};

// The start-up's settings: no path gives the first-run values; a missing file gives them too and
// marks a first run; otherwise the file is read. A file that exists but cannot be read, is over
// 16,384 bytes or is not UTF-8 text is set aside
// (`set_aside_unreadable` with the stamp) and the run starts from the values of an empty file,
// printing "kelvane: {path}: {reason}: kept as {new path}, starting from the defaults"; when it
// cannot be set aside, the run keeps no path and prints "kelvane: {path}: {reason}: could not set
// it aside ({error}): the settings are not saved this run".
SettingsForRun settings_for_run(const std::optional<std::filesystem::path>& path, std::uint64_t stamp);
// The data folder's settings, stamped with the time now.
SettingsForRun settings_for_run();

// With --admin, the Admin tab is shown from now on: turns `admin` on and, when it was off and the
// path is known, saves at once. A failure prints "kelvane: could not save the Admin tab as shown:
// {error}" and start-up goes on.
void show_admin_tab_for_option(SettingsForRun& run, bool admin_option);

}  // namespace kelvane
