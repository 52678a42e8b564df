#pragma once
// Linux only: an owned file descriptor and the one way the platform opens a file it reads or locks.

#include <sys/types.h>

#include <expected>
#include <filesystem>
#include <string>

namespace kelvane {

class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  Fd(Fd&& other) noexcept : fd_(other.release()) {}
  Fd& operator=(Fd&&) = delete;
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  ~Fd() { close(); }
  int get() const { return fd_; }
  // Hands the descriptor over; this object no longer closes it.
  int release() {
    int fd = fd_;
    fd_ = -1;
    return fd;
  }
  int close();

 private:
  int fd_;
};

// Opens a regular file (close-on-exec) without ever waiting: an ordinary open of a FIFO blocks until
// someone opens its other end, which would hang the start-up for good, so the open does not block
// and anything but a regular file is refused before it is read or locked. On failure the system's
// error number: EISDIR for a folder, ENXIO for anything else that is not a regular file.
std::expected<Fd, int> open_regular(const std::filesystem::path& path, int flags, mode_t mode = 0);

// The sentence for an error number of open_regular: "not a regular file" for ENXIO, otherwise the
// system's description.
std::string open_error_text(int error_number);

}  // namespace kelvane
