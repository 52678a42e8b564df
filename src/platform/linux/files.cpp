#include "platform/files.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <limits>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <system_error>

#include <fmt/format.h>

#include "platform/linux/open_file.h"
#include "platform/own_folder.h"

namespace kelvane {

namespace fs = std::filesystem;

std::string describe_os_error(int error_number) {
  return std::error_code(error_number, std::generic_category()).message();
}

std::uint32_t process_id() { return static_cast<std::uint32_t>(::getpid()); }

int Fd::close() {
  int r = 0;
  if (fd_ >= 0) r = ::close(fd_);
  fd_ = -1;
  return r;
}

std::expected<Fd, int> open_regular(const fs::path& path, int flags, mode_t mode) {
  Fd fd(::open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC, mode));
  if (fd.get() < 0) return std::unexpected(errno);
  struct stat st;
  if (::fstat(fd.get(), &st) != 0) return std::unexpected(errno);
  if (S_ISDIR(st.st_mode)) return std::unexpected(EISDIR);
  if (!S_ISREG(st.st_mode)) return std::unexpected(ENXIO);
  // Reads of a regular file never wait anyway; the flag goes so the descriptor is an ordinary one.
  int status = ::fcntl(fd.get(), F_GETFL);
  if (status < 0 || ::fcntl(fd.get(), F_SETFL, status & ~O_NONBLOCK) != 0) return std::unexpected(errno);
  return fd;
}

std::string open_error_text(int error_number) {
  // An open refuses a FIFO or socket with nobody at the other end, and a missing device, with ENXIO:
  // every way to get it names something that is not a regular file.
  if (error_number == ENXIO) return "not a regular file";
  return describe_os_error(error_number);
}

fs::path with_extension(const fs::path& path, std::string_view extension) {
  fs::path out = path;
  out.replace_extension(fs::path(std::string(extension)));
  // replace_extension treats a leading dot ("settings" vs ".hidden") as no extension, as we want.
  return out;
}

namespace {

std::unexpected<Error> os_fail(int error_number) { return fail(describe_os_error(error_number)); }

Status write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return os_fail(errno);
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return {};
}

// The temporary name is guessable, so whatever stands there (a stale file, or a link planted by
// someone who can write the folder) is removed and the file is made new: nothing planted gets the bytes.
Status write_temp(const fs::path& temp, std::string_view bytes) {
  if (::unlink(temp.c_str()) != 0 && errno != ENOENT) return os_fail(errno);
  Fd fd(::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
  if (fd.get() < 0) return os_fail(errno);
  if (auto written = write_all(fd.get(), bytes); !written) return written;
  if (::fsync(fd.get()) != 0) return os_fail(errno);
  if (fd.close() != 0) return os_fail(errno);
  return {};
}

// A save killed between writing its temporary file and the rename leaves "NAME.tmp-PID" behind.
// The next save clears those of processes that are gone, so they never pile up.
void clear_dead_temps(const fs::path& path) {
  const std::string prefix = with_extension(path, "tmp-").filename().string();
  std::error_code ec;
  const fs::path folder = path.parent_path().empty() ? fs::path(".") : path.parent_path();
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (!name.starts_with(prefix)) continue;
    const std::string_view digits = std::string_view(name).substr(prefix.size());
    if (digits.empty() || !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
      continue;
    }
    const long pid = std::strtol(std::string(digits).c_str(), nullptr, 10);
    if (pid <= 0 || pid == static_cast<long>(process_id())) continue;
    if (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH) ::unlink(it->path().c_str());
  }
}

void sync_folder(const fs::path& folder) {
  // A folder sync makes the rename itself durable; a failure here loses nothing already written.
  int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
}

}  // namespace

Status create_private_folders(const fs::path& folder) {
  fs::path built;
  for (const fs::path& part : folder) {
    built /= part;
    if (::mkdir(built.c_str(), 0700) != 0 && errno != EEXIST) return os_fail(errno);
  }
  struct stat st;
  if (::stat(folder.c_str(), &st) != 0) return os_fail(errno);
  if (!S_ISDIR(st.st_mode)) return os_fail(ENOTDIR);
  return check_own_folder(folder);
}

Status check_own_folder(const fs::path& folder) {
  const uid_t me = ::geteuid();
  // "a/b/" names the folder b: its empty last part is not a folder of its own.
  const fs::path named = folder.has_filename() || !folder.has_parent_path() ? folder : folder.parent_path();
  fs::path built;
  for (auto part = named.begin(); part != named.end(); ++part) {
    built /= *part;
    const bool last = std::next(part) == named.end();
    struct stat st;
    if (::stat(built.c_str(), &st) != 0) {
      if (errno == ENOENT) return {};
      return fail("{}: {}", built.string(), describe_os_error(errno));
    }
    const unsigned mode = st.st_mode & 07777;
    if (last) {
      if (st.st_uid != me) return fail("{} belongs to another user (uid {})", built.string(), st.st_uid);
      if ((st.st_mode & (S_IWGRP | S_IWOTH)) != 0)
        return fail("{} may be written by other users (mode {:04o})", built.string(), mode);
      return {};
    }
    // Above it, root's folders are everyone's (/, /home), and a shared sticky one (/tmp) lets nobody
    // move another user's folder; a group-writable home of a user's own group is common and allowed.
    if (st.st_uid != me && st.st_uid != 0)
      return fail("{} belongs to another user (uid {})", built.string(), st.st_uid);
    if ((st.st_mode & S_IWOTH) != 0 && (st.st_mode & S_ISVTX) == 0)
      return fail("{} may be written by every user and is not sticky (mode {:04o})", built.string(), mode);
  }
  return {};
}

namespace {

Status write_in_place(const fs::path& path, std::string_view bytes) {
  Fd fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666));
  if (fd.get() < 0) return os_fail(errno);
  if (auto written = write_all(fd.get(), bytes); !written) return written;
  if (fd.close() != 0) return os_fail(errno);
  return {};
}

}  // namespace

Status save_file(const fs::path& path, std::span<const std::uint8_t> bytes, SaveKind kind) {
  return save_file(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), kind);
}

Status save_file(const fs::path& path, std::string_view bytes, SaveKind kind) {
  if (kind == SaveKind::Output) return write_in_place(path, bytes);
  fs::path parent = path.parent_path();
  if (!parent.empty())
    if (auto made = create_private_folders(parent); !made) return made;
  fs::path temp = with_extension(path, "tmp-" + std::to_string(process_id()));
  Status result = write_temp(temp, bytes);
  if (result && ::rename(temp.c_str(), path.c_str()) != 0) result = os_fail(errno);
  if (!result) {
    ::unlink(temp.c_str());
    return result;
  }
  clear_dead_temps(path);
  sync_folder(parent);
  return {};
}

Result<fs::path> set_aside_unreadable(const fs::path& path, std::uint64_t stamp) {
  std::string base = "unreadable-" + std::to_string(stamp);
  fs::path candidate = with_extension(path, base);
  for (std::uint64_t n = 1; !path_is_missing(candidate); ++n)
    candidate = with_extension(path, base + "-" + std::to_string(n));
  if (::rename(path.c_str(), candidate.c_str()) != 0) return os_fail(errno);
  return candidate;
}

std::uint64_t unix_seconds_now() {
  auto since = std::chrono::system_clock::now().time_since_epoch();
  auto seconds = std::chrono::duration_cast<std::chrono::seconds>(since).count();
  return seconds < 0 ? 0 : static_cast<std::uint64_t>(seconds);
}

bool path_is_missing(const fs::path& path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) != 0;
}

namespace {

// Appends what the file holds, up to `max_bytes` in all.
Status read_into(int fd, std::string& out, std::size_t max_bytes) {
  char buf[65536];
  while (out.size() < max_bytes) {
    ssize_t n = ::read(fd, buf, std::min(sizeof buf, max_bytes - out.size()));
    if (n < 0) {
      if (errno == EINTR) continue;
      return os_fail(errno);
    }
    if (n == 0) break;
    out.append(buf, static_cast<std::size_t>(n));
  }
  return {};
}

}  // namespace

Result<std::string> read_file(const fs::path& path) {
  auto fd = open_regular(path, O_RDONLY);
  if (!fd) return fail(open_error_text(fd.error()));
  std::string out;
  if (auto read = read_into(fd->get(), out, std::numeric_limits<std::size_t>::max()); !read)
    return std::unexpected(read.error());
  return out;
}

Result<std::optional<std::string>> read_file_capped(const fs::path& path, std::size_t max_bytes) {
  auto fd = open_regular(path, O_RDONLY);
  if (!fd) {
    if (fd.error() == ENOENT) return std::optional<std::string>();
    return fail(open_error_text(fd.error()));
  }
  std::string out;
  if (auto read = read_into(fd->get(), out, max_bytes); !read) return std::unexpected(read.error());
  return std::optional<std::string>(std::move(out));
}

Result<std::optional<std::string>> read_own_file(const fs::path& path, std::size_t max_bytes) {
  auto fd = open_regular(path, O_RDONLY | O_NOFOLLOW);
  if (!fd) {
    if (fd.error() == ELOOP) return std::optional<std::string>();
    return fail(open_error_text(fd.error()));
  }
  struct stat st;
  if (::fstat(fd->get(), &st) != 0) return fail(describe_os_error(errno));
  if (st.st_uid != ::geteuid() || (st.st_mode & (S_IWGRP | S_IWOTH)) != 0) return std::optional<std::string>();
  std::string out;
  if (auto read = read_into(fd->get(), out, max_bytes); !read)
    return std::unexpected(read.error());
  return std::optional<std::string>(std::move(out));
}

Status write_output(std::FILE* out, std::string_view text, std::string_view what) {
  errno = 0;
  const bool written = std::fwrite(text.data(), 1, text.size(), out) == text.size();
  // A buffered stream may only find out at the flush that nothing could be written.
  if (std::fflush(out) == 0 && written && !std::ferror(out)) return {};
  return fail("could not write {}: {}", what, describe_os_error(errno != 0 ? errno : EIO));
}

}  // namespace kelvane
