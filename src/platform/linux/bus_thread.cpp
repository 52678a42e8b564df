/*
 * Runs one sd-bus connection on a dedicated thread. Each turn of the loop handles what is pending
 * on the bus, then sleeps in poll until the bus, a wake or a stop needs it. Other threads reach
 * the loop through two eventfds. Destruction signals the stop, joins the thread, then closes the
 * bus and the descriptors.
 */
#include "platform/linux/bus_thread.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <systemd/sd-bus.h>
#include <time.h>
#include <unistd.h>

#include <array>
#include <cstdint>

#include "platform/process.h"

namespace kelvane {

namespace {

// One read takes the eventfd's whole count and resets it, so several wakes before it become one
// call of `woken`.
void drain(int fd) {
  std::uint64_t count = 0;
  (void)!::read(fd, &count, sizeof count);
}

// The bus's next deadline as a poll timeout in milliseconds; -1 for none.
int poll_timeout(sd_bus* bus) {
  std::uint64_t until = 0;
  if (sd_bus_get_timeout(bus, &until) < 0 || until == UINT64_MAX) return -1;
  timespec now{};
  ::clock_gettime(CLOCK_MONOTONIC, &now);
  const std::uint64_t now_us = std::uint64_t(now.tv_sec) * 1'000'000u + std::uint64_t(now.tv_nsec) / 1000u;
  if (until <= now_us) return 0;
  // Rounded up, so that poll does not return just short of the deadline and spin: 1,500 us left
  // gives (1500 + 999) / 1000 = 2 ms.
  const std::uint64_t ms = (until - now_us + 999) / 1000;
  return ms > 60'000 ? 60'000 : int(ms);
}

}  // namespace

BusThread::BusThread(sd_bus* bus, std::string_view name, std::function<void(sd_bus*)> start,
                     std::function<void(sd_bus*)> woken)
    : bus_(bus),
      stop_fd_(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)),
      wake_fd_(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {
  thread_ = std::jthread(
      [this, name = std::string(name), start = std::move(start), woken = std::move(woken)]() mutable {
        set_thread_name(name);
        run(std::move(start), std::move(woken));
      });
}

BusThread::~BusThread() {
  const std::uint64_t one = 1;
  (void)!::write(stop_fd_, &one, sizeof one);
  if (thread_.joinable()) thread_.join();
  // Only after the join, since the loop uses the bus and both eventfds until it returns.
  sd_bus_flush_close_unref(bus_);
  if (stop_fd_ >= 0) ::close(stop_fd_);
  if (wake_fd_ >= 0) ::close(wake_fd_);
}

void BusThread::wake() {
  const std::uint64_t one = 1;
  (void)!::write(wake_fd_, &one, sizeof one);
}

void BusThread::run(std::function<void(sd_bus*)> start, std::function<void(sd_bus*)> woken) {
  if (stop_fd_ < 0 || wake_fd_ < 0) return;
  start(bus_);
  for (;;) {
    int processed = 0;
    while ((processed = sd_bus_process(bus_, nullptr)) > 0) {
    }
    if (processed < 0) return;  // the bus went away: the icon is gone, the game goes on
    const int fd = sd_bus_get_fd(bus_);
    const int events = sd_bus_get_events(bus_);
    if (fd < 0 || events < 0) return;
    std::array<pollfd, 3> fds{pollfd{fd, short(events), 0}, pollfd{stop_fd_, POLLIN, 0}, pollfd{wake_fd_, POLLIN, 0}};
    if (::poll(fds.data(), fds.size(), poll_timeout(bus_)) < 0) continue;
    if (fds[1].revents & POLLIN) return;
    if (fds[2].revents & POLLIN) {
      // Emptied before `woken` runs, so a wake that arrives during that work stays pending for the
      // next poll.
      drain(wake_fd_);
      woken(bus_);
    }
  }
}

}  // namespace kelvane
