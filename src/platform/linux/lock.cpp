#include "platform/lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

#include "platform/data_folder.h"
#include "platform/files.h"
#include "platform/linux/open_file.h"

namespace kelvane {

HeldLock& HeldLock::operator=(HeldLock&& other) noexcept {
  if (this != &other) {
    if (handle_ >= 0) ::close(handle_);
    handle_ = other.handle_;
    other.handle_ = -1;
  }
  return *this;
}

HeldLock::~HeldLock() {
  if (handle_ >= 0) ::close(handle_);
}

std::optional<std::filesystem::path> lock_path(OldFolderMove move) {
  auto folder = settings_folder(move);
  if (!folder) return std::nullopt;
  return *folder / "running.lock";
}

LockOutcome take_lock(const std::filesystem::path& path) {
  auto failed = [&](std::string text) { return Error{path.string() + ": " + text}; };
  std::filesystem::path folder = path.parent_path();
  if (!folder.empty())
    if (auto made = create_private_folders(folder); !made) return failed(made.error().message);
  // Close-on-exec (open_regular always sets it): a child (a file explorer we start) must not inherit
  // the handle and keep the lock alive after we end.
  // A link in the lock file's place is not followed: a dangling one would have the open make a file
  // wherever it points.
  auto opened = open_regular(path, O_WRONLY | O_CREAT | O_NOFOLLOW, 0600);
  if (!opened)
    return failed(opened.error() == ELOOP ? "a symbolic link, not followed" : open_error_text(opened.error()));
  // flock locks belong to the open file description, so another open of the same file, even in
  // this process, is refused as a second copy would be.
  int result;
  do {
    result = ::flock(opened->get(), LOCK_EX | LOCK_NB);
  } while (result != 0 && errno == EINTR);
  if (result == 0) return HeldLock(opened->release());
  int error = errno;
  if (error == EWOULDBLOCK) return LockBusy{};
  return failed(describe_os_error(error));
}

}  // namespace kelvane
