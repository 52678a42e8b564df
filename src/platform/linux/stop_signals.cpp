/*
 * Turns SIGINT and SIGTERM into one call of a callback on an ordinary thread, where it is free to
 * do what a signal handler may not. The handler writes a byte to one pipe, and a watcher thread
 * polls that pipe together with a second one, which the destructor uses to end it. The callback
 * runs at most once, after which the watcher finishes.
 */
#include "platform/stop_signals.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <thread>

#include "platform/process.h"

namespace kelvane {

namespace {

// The handler may only write(2): it hands the signal to the watching thread through a pipe.
std::atomic<int> signal_pipe{-1};

void on_signal(int) {
  // The interrupted code may be about to read errno, so the write must not change it.
  const int saved = errno;
  const int fd = signal_pipe.load();
  if (fd >= 0) {
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = ::write(fd, &byte, 1);
  }
  errno = saved;
}

}  // namespace

struct StopSignals::State {
  int pipe_fds[2] = {-1, -1};
  int quit_fds[2] = {-1, -1};
  struct sigaction old_int {};
  struct sigaction old_term {};
  bool installed = false;
  std::jthread watcher;
};

StopSignals::StopSignals(std::function<void()> on_stop) : state_(std::make_unique<State>()) {
  State& s = *state_;
  // Non-blocking, so the handler cannot hang on a full pipe and the watcher's drain loop stops
  // once the pipe is empty.
  if (::pipe2(s.pipe_fds, O_CLOEXEC | O_NONBLOCK) != 0) return;
  if (::pipe2(s.quit_fds, O_CLOEXEC) != 0) return;
  signal_pipe.store(s.pipe_fds[1]);
  struct sigaction action {};
  action.sa_handler = on_signal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  ::sigaction(SIGINT, &action, &s.old_int);
  ::sigaction(SIGTERM, &action, &s.old_term);
  s.installed = true;
  const int signalled = s.pipe_fds[0];
  const int quit = s.quit_fds[0];
  s.watcher = std::jthread([signalled, quit, on_stop = std::move(on_stop)] {
    set_thread_name("stop signals");
    pollfd fds[2] = {{signalled, POLLIN, 0}, {quit, POLLIN, 0}};
    for (;;) {
      if (::poll(fds, 2, -1) < 0) {
        if (errno == EINTR) continue;
        return;
      }
      // Quit is looked at first, so a signal pending during destruction no longer starts the
      // callback.
      if (fds[1].revents != 0) return;
      if (fds[0].revents != 0) {
        char drain[16];
        while (::read(signalled, drain, sizeof drain) > 0) {
        }
        if (on_stop) on_stop();
        return;
      }
    }
  });
}

StopSignals::~StopSignals() {
  State& s = *state_;
  if (s.installed) {
    ::sigaction(SIGINT, &s.old_int, nullptr);
    ::sigaction(SIGTERM, &s.old_term, nullptr);
    signal_pipe.store(-1);
  }
  if (s.quit_fds[1] >= 0) {
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = ::write(s.quit_fds[1], &byte, 1);
  }
  // The watcher must be gone before its descriptors are closed. The destructor therefore waits for
  // a running callback to return.
  if (s.watcher.joinable()) s.watcher.join();
  for (int fd : {s.pipe_fds[0], s.pipe_fds[1], s.quit_fds[0], s.quit_fds[1]})
    if (fd >= 0) ::close(fd);
}

}  // namespace kelvane
