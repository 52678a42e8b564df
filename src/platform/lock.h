#pragma once
// The one-at-a-time lock: an exclusive, non-waiting lock on a file, held by this process for as long
// as the lock object lives. The operating system drops it when the process ends, even by a crash,
// so a lock file left behind never blocks a later start.

#include <filesystem>
#include <optional>
#include <variant>

#include "base/error.h"
#include "platform/data_folder.h"

namespace kelvane {

// The held lock: the open lock file. Closing it (destroying the object) releases the lock.
class HeldLock {
 public:
  explicit HeldLock(int handle) : handle_(handle) {}
  HeldLock(HeldLock&& other) noexcept : handle_(other.handle_) { other.handle_ = -1; }
  HeldLock& operator=(HeldLock&& other) noexcept;
  HeldLock(const HeldLock&) = delete;
  HeldLock& operator=(const HeldLock&) = delete;
  ~HeldLock();

 private:
  int handle_;
};

// Another process holds the lock.
struct LockBusy {};

// Held, busy, or failed with "{path}: {system's error text}" ("{path}: not a regular file" for a FIFO,
// device or socket at the path).
using LockOutcome = std::variant<HeldLock, LockBusy, Error>;

// "running.lock" in the run's data folder, or nothing when there is no data folder.
std::optional<std::filesystem::path> lock_path(OldFolderMove move);

// Creates the lock file's folder (and ancestors) when missing, opens the file without truncating it
// and without waiting, and tries to lock it exclusively without waiting. The file's contents are
// never read or written. A symbolic link in the file's place is not followed: failed, with "{path}:
// a symbolic link, not followed".
LockOutcome take_lock(const std::filesystem::path& path);

}  // namespace kelvane
