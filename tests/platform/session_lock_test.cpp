// The session lock as logind tells it, with a stand-in logind on a private bus named as the system bus.
#include "platform/session_lock.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <atomic>
#include <cstring>
#include <string>

#include "platform/fake_logind.h"
#include "platform/private_bus.h"

namespace kelvane::test {
namespace {

TEST(SessionLockWatch, FollowsLogindsLockedHintOfTheNamedSession) {
  PrivateBus bus;
  ASSERT_TRUE(bus.ok());
  FakeLogind logind(bus);
  ASSERT_TRUE(logind.ok());
  ::setenv("DBUS_SYSTEM_BUS_ADDRESS", bus.address().c_str(), 1);
  ::setenv("XDG_SESSION_ID", "c7", 1);
  // Set before the watch exists, so the first expectation covers the state found at the start; the
  // two later flips cover changes while it runs.
  logind.lock(true);
  SessionLockWatch watch;
  EXPECT_TRUE(eventually([&] { return watch.locked(); }));
  logind.lock(false);
  EXPECT_TRUE(eventually([&] { return !watch.locked(); }));
  logind.lock(true);
  EXPECT_TRUE(eventually([&] { return watch.locked(); }));
  // Three states were seen with one lookup: the session is resolved once, not again at each
  // change.
  EXPECT_EQ(logind.asked_by_id.load(), 1);
  EXPECT_EQ(logind.asked_by_pid.load(), 0);
}

TEST(SessionLockWatch, WithoutASessionIdTheProcessesOwnSessionIsAsked) {
  PrivateBus bus;
  ASSERT_TRUE(bus.ok());
  FakeLogind logind(bus);
  ASSERT_TRUE(logind.ok());
  ::setenv("DBUS_SYSTEM_BUS_ADDRESS", bus.address().c_str(), 1);
  ::unsetenv("XDG_SESSION_ID");
  SessionLockWatch watch;
  logind.lock(true);
  EXPECT_TRUE(eventually([&] { return watch.locked(); }));
  EXPECT_EQ(logind.asked_by_pid.load(), 1);
}

TEST(SessionLockWatch, NoSystemBusOrNoSuchSessionIsNeverLocked) {
  {
    ::setenv("DBUS_SYSTEM_BUS_ADDRESS", "unix:path=/nonexistent/kelvane-system-bus", 1);
    SessionLockWatch watch;
    EXPECT_FALSE(watch.locked());
  }
  PrivateBus bus;
  ASSERT_TRUE(bus.ok());
  FakeLogind logind(bus);
  ASSERT_TRUE(logind.ok());
  // Locked, so that a watch which took this session in place of "other" would report true and fail
  // the test.
  logind.lock(true);
  ::setenv("DBUS_SYSTEM_BUS_ADDRESS", bus.address().c_str(), 1);
  ::setenv("XDG_SESSION_ID", "other", 1);
  SessionLockWatch watch;
  // Unlocked is also the answer before any reply has come, so the test first waits for the
  // question to arrive, then gives the reply 100 ms to take effect.
  ASSERT_TRUE(eventually([&] { return logind.asked_by_id.load() == 1; }));
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_FALSE(watch.locked());
}

}  // namespace
}  // namespace kelvane::test
