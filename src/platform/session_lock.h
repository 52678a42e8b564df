#pragma once
// Whether the desktop session this program runs in is locked, as the login manager tells it. The
// answer is kept up to date by a thread of its own, so asking never waits on the system.

#include <atomic>
#include <memory>

namespace kelvane {

class BusThread;

class SessionLockWatch {
 public:
  // Reaches the login manager on the system bus; with no system bus or no session of this
  // process there, the session never counts as locked.
  SessionLockWatch();
  ~SessionLockWatch();
  SessionLockWatch(const SessionLockWatch&) = delete;
  SessionLockWatch& operator=(const SessionLockWatch&) = delete;

  bool locked() const { return locked_.load(std::memory_order_relaxed); }

 private:
  std::atomic<bool> locked_{false};
  std::unique_ptr<BusThread> thread_;
};

}  // namespace kelvane
