/*
 * Supports reporting a crash from inside the signal handler. Installing records the current thread
 * name and the callback, then hooks five fatal signals; on one of them the handler passes its name
 * to the callback and raises it again. The rest serves such a callback and its setup: an
 * append-only file, raw writes that bypass stdio, a thread's name and a private temporary folder.
 */
#include "platform/crash_record.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/env.h"
#include "platform/files.h"

namespace kelvane {

Result<AppendFile> AppendFile::create(const std::filesystem::path& path) {
  // An existing file is emptied, but a symbolic link as the last path component makes the open
  // fail. A newly created file is readable and writable by its owner alone.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_APPEND | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return fail("{}: {}", path.string(), describe_os_error(errno));
  AppendFile file;
  file.handle_ = fd;
  return file;
}

AppendFile::AppendFile(AppendFile&& other) noexcept : handle_(other.handle_) { other.handle_ = -1; }

AppendFile& AppendFile::operator=(AppendFile&& other) noexcept {
  if (this != &other) {
    if (handle_ >= 0) ::close(handle_);
    handle_ = other.handle_;
    other.handle_ = -1;
  }
  return *this;
}

AppendFile::~AppendFile() {
  if (handle_ >= 0) ::close(handle_);
}

Status AppendFile::write_all(std::string_view bytes) {
  // write may take only part of the bytes, so the loop drops what was taken and goes on with the
  // rest.
  while (!bytes.empty()) {
    const ssize_t n = ::write(handle_, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return fail("{}", describe_os_error(errno));
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return {};
}

void write_stderr_in_signal(const char* bytes, std::size_t size) noexcept {
  write_in_signal(STDERR_FILENO, bytes, size);
}

void point_stderr_at(const AppendFile& file) {
  // Flushed first, so text already buffered goes to the old stderr and not into the file.
  std::fflush(stderr);
  // The duplicate stays open on its own, so stderr keeps writing to the file after `file` is
  // closed.
  if (file.handle() >= 0) ::dup2(file.handle(), STDERR_FILENO);
}

void write_in_signal(int handle, const char* bytes, std::size_t size) noexcept {
  // The interrupted code may be about to read errno, so it is put back once the writes are done.
  const int saved = errno;
  while (handle >= 0 && size > 0) {
    const ssize_t n = ::write(handle, bytes, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    bytes += n;
    size -= static_cast<std::size_t>(n);
  }
  errno = saved;
}

namespace {

std::atomic<CrashSignalCallback> crash_callback{nullptr};
char main_name[16] = {};  // the name every unnamed thread inherits

constexpr std::array<int, 5> crash_signals = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

const char* signal_word(int number) {
  switch (number) {
    case SIGSEGV: return "SIGSEGV";
    case SIGBUS: return "SIGBUS";
    case SIGFPE: return "SIGFPE";
    case SIGILL: return "SIGILL";
    case SIGABRT: return "SIGABRT";
    default: return "signal";
  }
}

void on_crash_signal(int number) {
  // SA_RESETHAND has put the default action back; the signal raised again (blocked until we return)
  // ends the process with its own status, whether it came from a fault, abort or another process.
  if (CrashSignalCallback callback = crash_callback.load()) callback(signal_word(number));
  ::raise(number);
}

}  // namespace

void install_crash_signals(CrashSignalCallback on_signal) {
  ::prctl(PR_GET_NAME, main_name, 0, 0, 0);
  // Stored before the handlers are installed, so a signal arriving right after finds the callback.
  crash_callback.store(on_signal);
  // A stack of its own for the installing thread, so a stack overflow there can still be reported.
  static std::vector<char> alternate(64 * 1024);
  stack_t stack{};
  stack.ss_sp = alternate.data();
  stack.ss_size = alternate.size();
  ::sigaltstack(&stack, nullptr);
  struct sigaction action{};
  action.sa_handler = on_crash_signal;
  // SA_ONSTACK applies to threads that have an alternate stack; sigaltstack sets one for the
  // calling thread alone, and others run the handler on their normal stack.
  action.sa_flags = SA_RESETHAND | SA_ONSTACK;
  ::sigemptyset(&action.sa_mask);
  for (int number : crash_signals) ::sigaction(number, &action, nullptr);
}

// Gives the length without the ending zero, at most 15, or 0 when the thread has no name of its
// own. It uses system calls and fixed buffers, with no allocation.
std::size_t crash_thread_name(char (&out)[16]) noexcept {
  out[0] = 0;
  // On Linux the main thread's id equals the process id.
  if (::syscall(SYS_gettid) == ::getpid()) {
    std::memcpy(out, "main", 5);
    return 4;
  }
  char name[16] = {};
  if (::prctl(PR_GET_NAME, name, 0, 0, 0) != 0) return 0;
  name[15] = 0;
  // A thread starts with its creator's name, so one equal to the name recorded at install tells
  // nothing about the thread.
  if (main_name[0] != 0 && std::strcmp(name, main_name) == 0) return 0;
  const std::size_t length = std::strlen(name);
  std::memcpy(out, name, length + 1);
  return length;
}

std::optional<std::string> current_thread_name() {
  char name[16];
  const std::size_t length = crash_thread_name(name);
  if (length == 0) return std::nullopt;
  return std::string(name, length);
}

Result<std::filesystem::path> make_private_temp_folder(std::string_view prefix) {
  std::filesystem::path base = "/tmp";
  if (auto tmp = read_env_exact("TMPDIR"); tmp && !tmp->empty() && std::filesystem::path(*tmp).is_absolute())
    base = *tmp;
  // mkdtemp replaces the six X's in place, so `pattern` then holds the real path: the prefix
  // "run-" under /tmp starts as /tmp/run-XXXXXX.
  std::string pattern = (base / (std::string(prefix) + "XXXXXX")).string();
  // mkdtemp makes the folder 0700 with an unpredictable name, and never reuses an existing one.
  if (::mkdtemp(pattern.data()) == nullptr) return fail("{}: {}", pattern, describe_os_error(errno));
  return std::filesystem::path(pattern);
}

}  // namespace kelvane
