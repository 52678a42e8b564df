/*
 * Reads a file from its start into a string until it ends or the cap is reached; a missing file is
 * an empty optional, not an error.
 */
#include "platform/capped_read.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "platform/files.h"

namespace kelvane {

Result<std::optional<std::string>> read_file_capped(const std::filesystem::path& path,
                                                    std::size_t max_bytes) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) return std::optional<std::string>();
    return fail(describe_os_error(errno));
  }
  std::string out;
  char buffer[65536];
  while (out.size() < max_bytes) {
    // Never asks past the cap: with 100,000 allowed, the first read wants 65,536 bytes and, if
    // filled, the next wants 34,464.
    std::size_t want = std::min(sizeof buffer, max_bytes - out.size());
    ssize_t n = ::read(fd, buffer, want);
    if (n < 0) {
      if (errno == EINTR) continue;
      // Saved first, because close may overwrite errno.
      int error = errno;
      ::close(fd);
      return fail(describe_os_error(error));
    }
    if (n == 0) break;
    out.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return std::optional<std::string>(std::move(out));
}

}  // namespace kelvane
