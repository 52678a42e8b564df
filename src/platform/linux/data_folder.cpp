#include "platform/data_folder.h"

#include <cerrno>
#include <cstdlib>
#include <string>
#include <system_error>

#include <fmt/format.h>

#include "base/capped_value.h"
#include "base/program_line.h"
#include "platform/env.h"
#include "platform/files.h"
#include "platform/own_folder.h"

namespace kelvane {

namespace fs = std::filesystem;

namespace {

// A variable that names a folder, when it holds an absolute path. A relative one would put the
// player's files under whatever folder the program happens to start in, so the XDG rules say to
// ignore it.
std::optional<fs::path> absolute_folder_env(std::string_view name) {
  auto value = read_env_exact(name);
  if (!value || value->empty() || !fs::path(*value).is_absolute()) return std::nullopt;
  return fs::path(*value);
}

// The user's application-data folder: XDG_DATA_HOME, else HOME/.local/share.
std::optional<fs::path> app_data_folder() {
  if (auto xdg = absolute_folder_env("XDG_DATA_HOME")) return xdg;
  if (auto home = absolute_folder_env("HOME")) return *home / ".local" / "share";
  return std::nullopt;
}

std::optional<fs::path> test_folder() {
  if (!test_mode()) return std::nullopt;
  auto state = read_env("STATE");
  if (!state || state->empty()) return std::nullopt;
  return fs::path(*state);
}

}  // namespace

Status settle_state_folder() {
  if (!test_mode()) return {};
  // The name read_env takes the value from: the older one only when the current one is unset.
  const char* name = read_env_exact("KELVANE_STATE") ? "KELVANE_STATE" : "QUORL_STATE";
  const std::optional<std::string> value = read_env_exact(name);
  if (!value || value->empty() || fs::path(*value).is_absolute()) return {};
  std::error_code ec;
  const fs::path here = fs::current_path(ec);
  if (ec) {
    return fail("{}={} is a relative path, and the working folder it starts from cannot be found: {}", name,
                capped_value(*value), ec.message());
  }
  const fs::path absolute = (here / *value).lexically_normal();
  if (::setenv(name, absolute.c_str(), 1) != 0) return fail("{}: {}", name, describe_os_error(errno));
  return {};
}

std::optional<fs::path> settings_folder(OldFolderMove move) {
  if (auto folder = test_folder()) return folder;
  auto base = app_data_folder();
  if (!base) return std::nullopt;
  return *base / (move == OldFolderMove::Failed ? "quorl" : "kelvane");
}

Status check_data_folder(OldFolderMove move) {
  const std::optional<fs::path> folder = settings_folder(move);
  if (!folder) return {};
  if (Status own = check_own_folder(*folder); !own)
    return fail("not using the data folder: {}", own.error().message);
  return {};
}

Status copy_tree(const fs::path& from, const fs::path& to, bool top_level) {
  if (auto made = create_private_folders(to); !made) return made;
  std::error_code ec;
  fs::directory_iterator it(from, ec);
  if (ec) return fail(ec.message());
  for (fs::directory_iterator end; it != end; it.increment(ec)) {
    if (ec) return fail(ec.message());
    const fs::directory_entry& entry = *it;
    std::string name = entry.path().filename().string();
    if (top_level && (name == "schools" || name == "mcp.json" || name == "quorl.log" ||
                      name == "running.lock" || name == "quorl.prev.log"))
      continue;
    auto status = entry.symlink_status(ec);
    if (ec) return fail(ec.message());
    // What is not a plain file or folder is left behind, named, so that it neither blocks the move
    // on every start (a pipe or a device cannot be copied) nor goes missing without a word.
    if (fs::is_symlink(status)) {
      write_program_line(fmt::format("left {} out of the copy to kelvane: a symbolic link is not followed",
                                     entry.path().string()));
      continue;
    }
    if (!fs::is_directory(status) && !fs::is_regular_file(status)) {
      write_program_line(fmt::format("left {} out of the copy to kelvane: not a file or a folder",
                                     entry.path().string()));
      continue;
    }
    if (fs::is_directory(status)) {
      if (auto copied = copy_tree(entry.path(), to / name, false); !copied) return copied;
    } else {
      fs::copy_file(entry.path(), to / name, fs::copy_options::overwrite_existing, ec);
      if (ec) return fail(ec.message());
    }
  }
  if (ec) return fail(ec.message());
  return {};
}

OldFolderMove move_old_data_folder() {
  if (test_folder()) return OldFolderMove::NothingToMove;
  auto base = app_data_folder();
  if (!base) return OldFolderMove::NothingToMove;
  fs::path current = *base / "kelvane";
  fs::path old = *base / "quorl";
  if (!path_is_missing(current)) return OldFolderMove::NothingToMove;
  std::error_code ec;
  if (!fs::is_directory(old, ec)) return OldFolderMove::NothingToMove;
  fs::path temp = with_extension(current, "copying-" + std::to_string(process_id()));
  Status moved = copy_tree(old, temp, true);
  if (moved) {
    fs::rename(temp, current, ec);
    if (ec) moved = fail(ec.message());
  }
  if (moved) return OldFolderMove::Copied;
  fs::remove_all(temp, ec);
  // Another copy of the program finished the move first.
  if (fs::is_directory(current, ec)) return OldFolderMove::Copied;
  write_program_line(fmt::format("could not copy {} to {}, so this run uses the old one: {}", "quorl",
                                 "kelvane", moved.error().message));
  return OldFolderMove::Failed;
}

}  // namespace kelvane
