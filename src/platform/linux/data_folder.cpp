#include "platform/data_folder.h"

#include <atomic>
#include <cstdio>
#include <string>
#include <system_error>

#include "platform/env.h"
#include "platform/files.h"

namespace kelvane {

namespace fs = std::filesystem;

namespace {

std::atomic<bool> old_folder_in_use{false};

// The user's application-data folder: XDG_DATA_HOME, else HOME/.local/share.
std::optional<fs::path> app_data_folder() {
  if (auto xdg = read_env_exact("XDG_DATA_HOME"); xdg && !xdg->empty()) return fs::path(*xdg);
  if (auto home = read_env_exact("HOME"); home && !home->empty()) return fs::path(*home) / ".local" / "share";
  return std::nullopt;
}

std::optional<fs::path> test_folder() {
  if (!test_mode()) return std::nullopt;
  auto state = read_env("STATE");
  if (!state || state->empty()) return std::nullopt;
  return fs::path(*state);
}

}  // namespace

bool using_old_folder() { return old_folder_in_use.load(std::memory_order_relaxed); }

std::optional<fs::path> settings_folder() {
  if (auto folder = test_folder()) return folder;
  auto base = app_data_folder();
  if (!base) return std::nullopt;
  return *base / (using_old_folder() ? "quorl" : "kelvane");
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
    if (fs::is_symlink(status)) continue;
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

void move_old_data_folder() {
  if (test_folder()) return;
  auto base = app_data_folder();
  if (!base) return;
  fs::path current = *base / "kelvane";
  fs::path old = *base / "quorl";
  if (!path_is_missing(current)) return;
  std::error_code ec;
  if (!fs::is_directory(old, ec)) return;
  fs::path temp = with_extension(current, "copying-" + std::to_string(process_id()));
  Status moved = copy_tree(old, temp, true);
  if (moved) {
    fs::rename(temp, current, ec);
    if (ec) moved = fail(ec.message());
  }
  if (moved) return;
  fs::remove_all(temp, ec);
  if (fs::is_directory(current, ec)) return;  // another copy of the program finished the move first
  std::fprintf(stderr, "kelvane: could not copy %s to %s, so this run uses the old one: %s\n", "quorl",
               "kelvane", moved.error().message.c_str());
  old_folder_in_use.store(true, std::memory_order_relaxed);
}

}  // namespace kelvane
