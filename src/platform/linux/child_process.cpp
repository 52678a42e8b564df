/*
 * Starts programs with posix_spawnp, looked up on PATH, in two ways. One call blocks until the
 * program ends and returns its exit code. The other gives a handle that owns the child and the
 * read end of a pipe on its standard output; the owner polls output and end separately, and
 * destroying the handle kills and reaps a child not yet reaped.
 */
#include "platform/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <unistd.h>
#include <csignal>
#include <utility>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <vector>

extern char** environ;

namespace kelvane {

Result<int> run_program(std::span<const std::string> argv) {
  if (argv.empty()) return fail("no program given");
  std::vector<char*> args;
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  // The argument array must end in a null pointer. The others point into `argv`, which outlives
  // the spawn.
  args.push_back(nullptr);
  pid_t pid = 0;
  // posix_spawnp returns its error number instead of setting errno.
  if (const int failed = ::posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ); failed != 0)
    return fail(std::strerror(failed));
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return fail(std::strerror(errno));
  }
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  // The shell's convention for death by signal: SIGKILL, number 9, gives 137.
  return 128 + WTERMSIG(status);
}

}  // namespace kelvane

namespace kelvane {

// The source is left with no pid, no pipe and `reaped_` true, so its destructor neither kills nor
// waits for the child that moved.
PipedChild::PipedChild(PipedChild&& other) noexcept
    : pid_(std::exchange(other.pid_, -1)), output_(std::exchange(other.output_, -1)),
      reaped_(std::exchange(other.reaped_, true)) {}

PipedChild& PipedChild::operator=(PipedChild&& other) noexcept {
  if (this != &other) {
    this->~PipedChild();
    pid_ = std::exchange(other.pid_, -1);
    output_ = std::exchange(other.output_, -1);
    reaped_ = std::exchange(other.reaped_, true);
  }
  return *this;
}

// Kills before waiting, so the wait does not depend on the program choosing to end; the wait then
// keeps it from staying a zombie.
PipedChild::~PipedChild() {
  close_output();
  if (!reaped_ && pid_ > 0) {
    kill_group();
    int status = 0;
    while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
  }
  reaped_ = true;
  pid_ = -1;
}

// The child leads a process group of its own, so one kill can also reach what it starts. Its input
// and errors go to /dev/null and its output to the pipe. The parent closes its write end after the
// spawn; while it held one open, the reader would never see the end of output.
Result<PipedChild> PipedChild::start(std::span<const std::string> argv) {
  if (argv.empty()) return fail("no program given");
  int pipe_ends[2];
  // Close-on-exec keeps both ends out of other programs spawned meanwhile; the dup2 onto
  // descriptor 1 gives the child a copy without that flag.
  if (::pipe2(pipe_ends, O_CLOEXEC) != 0) return fail(std::strerror(errno));
  posix_spawn_file_actions_t actions;
  posix_spawnattr_t attributes;
  ::posix_spawn_file_actions_init(&actions);
  ::posix_spawnattr_init(&attributes);
  ::posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  ::posix_spawn_file_actions_adddup2(&actions, pipe_ends[1], 1);
  ::posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  ::posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
  ::posix_spawnattr_setpgroup(&attributes, 0);
  std::vector<char*> args;
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  pid_t pid = 0;
  const int failed = ::posix_spawnp(&pid, args[0], &actions, &attributes, args.data(), environ);
  ::posix_spawn_file_actions_destroy(&actions);
  ::posix_spawnattr_destroy(&attributes);
  ::close(pipe_ends[1]);
  if (failed != 0) {
    ::close(pipe_ends[0]);
    return fail(std::strerror(failed));
  }
  PipedChild child;
  child.pid_ = pid;
  child.output_ = pipe_ends[0];
  child.reaped_ = false;
  return child;
}

// Waits at most `wait` for output, then does a single read, so `count` may be less than the span's
// size. A timeout or an interrupted call is Waiting, and the caller just asks again.
OutputRead PipedChild::read_output(std::span<char> into, std::chrono::milliseconds wait, std::size_t& count,
                                   std::string& error) const {
  count = 0;
  pollfd waiting{output_, POLLIN, 0};
  const int ready = ::poll(&waiting, 1, static_cast<int>(wait.count()));
  if (ready < 0) {
    if (errno == EINTR) return OutputRead::Waiting;
    error = std::strerror(errno);
    return OutputRead::Failed;
  }
  if (ready == 0) return OutputRead::Waiting;
  const ssize_t got = ::read(output_, into.data(), into.size());
  if (got < 0) {
    if (errno == EINTR || errno == EAGAIN) return OutputRead::Waiting;
    error = std::strerror(errno);
    return OutputRead::Failed;
  }
  // Zero bytes means every write end of the pipe is closed, which can come before or after the
  // child itself ends.
  if (got == 0) return OutputRead::Ended;
  count = static_cast<std::size_t>(got);
  return OutputRead::Data;
}

void PipedChild::close_output() {
  if (output_ >= 0) ::close(output_);
  output_ = -1;
}

// Asks without blocking; an empty optional means still running. The end is reported once: waitpid
// has then released the child, so a later call is an error.
Result<std::optional<ChildEnd>> PipedChild::poll_end() {
  if (reaped_) return fail("no program is running");
  int status = 0;
  const pid_t done = ::waitpid(pid_, &status, WNOHANG);
  if (done < 0) {
    if (errno == EINTR) return std::optional<ChildEnd>();
    return fail(std::strerror(errno));
  }
  if (done == 0) return std::optional<ChildEnd>();
  reaped_ = true;
  if (WIFSIGNALED(status)) return std::optional<ChildEnd>(ChildEnd{true, WTERMSIG(status)});
  return std::optional<ChildEnd>(ChildEnd{false, WEXITSTATUS(status)});
}

void PipedChild::kill_group() {
  // A negative pid addresses the whole process group, whose id equals the child's pid because of
  // the spawn attributes.
  if (pid_ > 0) (void)::kill(-pid_, SIGKILL);
}

}  // namespace kelvane
