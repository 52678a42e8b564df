// The session lock as logind tells it, with a stand-in logind on a private bus named as the system bus.
#include "platform/session_lock.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <atomic>
#include <cstring>
#include <string>

#include "platform/private_bus.h"

namespace kelvane::test {
namespace {

constexpr const char* session_path = "/org/freedesktop/login1/session/c7";

// org.freedesktop.login1 with one session, "c7", whose LockedHint the test sets.
class FakeLogind {
 public:
  explicit FakeLogind(const PrivateBus& bus) : bus_(bus.connect()) {
    if (!bus_) return;
    if (sd_bus_add_object_vtable(bus_, nullptr, "/org/freedesktop/login1", "org.freedesktop.login1.Manager",
                                 manager_vtable, this) < 0 ||
        sd_bus_add_object_vtable(bus_, nullptr, session_path, "org.freedesktop.login1.Session", session_vtable,
                                 this) < 0 ||
        sd_bus_request_name(bus_, "org.freedesktop.login1", 0) < 0) {
      bus_ = sd_bus_flush_close_unref(bus_);
      return;
    }
    thread_ = std::jthread([this](std::stop_token stop) {
      while (!stop.stop_requested()) {
        while (sd_bus_process(bus_, nullptr) > 0) {
        }
        if (changed_.exchange(false))
          (void)sd_bus_emit_properties_changed(bus_, session_path, "org.freedesktop.login1.Session", "LockedHint",
                                               nullptr);
        (void)sd_bus_wait(bus_, 10'000);
      }
    });
  }
  ~FakeLogind() {
    thread_ = {};
    if (bus_) sd_bus_flush_close_unref(bus_);
  }
  FakeLogind(const FakeLogind&) = delete;
  FakeLogind& operator=(const FakeLogind&) = delete;

  bool ok() const { return bus_ != nullptr; }
  void lock(bool locked) {
    locked_ = locked;
    changed_ = true;
  }
  std::atomic<int> asked_by_id = 0;
  std::atomic<int> asked_by_pid = 0;

 private:
  static int get_session(sd_bus_message* m, void* self, sd_bus_error* error) {
    const char* id = nullptr;
    if (sd_bus_message_read(m, "s", &id) < 0) return -EINVAL;
    static_cast<FakeLogind*>(self)->asked_by_id++;
    if (std::strcmp(id, "c7") != 0) return sd_bus_error_set(error, "org.freedesktop.login1.NoSuchSession", "none");
    return sd_bus_reply_method_return(m, "o", session_path);
  }
  static int get_session_by_pid(sd_bus_message* m, void* self, sd_bus_error*) {
    static_cast<FakeLogind*>(self)->asked_by_pid++;
    return sd_bus_reply_method_return(m, "o", session_path);
  }
  static int get_locked(sd_bus*, const char*, const char*, const char*, sd_bus_message* reply, void* self,
                        sd_bus_error*) {
    return sd_bus_message_append(reply, "b", int(static_cast<FakeLogind*>(self)->locked_.load()));
  }

  static constexpr sd_bus_vtable manager_vtable[] = {
      SD_BUS_VTABLE_START(0),
      SD_BUS_METHOD("GetSession", "s", "o", get_session, SD_BUS_VTABLE_UNPRIVILEGED),
      SD_BUS_METHOD("GetSessionByPID", "u", "o", get_session_by_pid, SD_BUS_VTABLE_UNPRIVILEGED),
      SD_BUS_VTABLE_END,
  };
  static constexpr sd_bus_vtable session_vtable[] = {
      SD_BUS_VTABLE_START(0),
      SD_BUS_PROPERTY("LockedHint", "b", get_locked, 0, SD_BUS_VTABLE_PROPERTY_EMITS_CHANGE),
      SD_BUS_VTABLE_END,
  };

  sd_bus* bus_ = nullptr;
  std::atomic<bool> locked_ = false;
  std::atomic<bool> changed_ = false;
  std::jthread thread_;
};

TEST(SessionLockWatch, FollowsLogindsLockedHintOfTheNamedSession) {
  PrivateBus bus;
  ASSERT_TRUE(bus.ok());
  FakeLogind logind(bus);
  ASSERT_TRUE(logind.ok());
  ::setenv("DBUS_SYSTEM_BUS_ADDRESS", bus.address().c_str(), 1);
  ::setenv("XDG_SESSION_ID", "c7", 1);
  logind.lock(true);
  SessionLockWatch watch;
  EXPECT_TRUE(eventually([&] { return watch.locked(); }));
  logind.lock(false);
  EXPECT_TRUE(eventually([&] { return !watch.locked(); }));
  logind.lock(true);
  EXPECT_TRUE(eventually([&] { return watch.locked(); }));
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
  logind.lock(true);
  ::setenv("DBUS_SYSTEM_BUS_ADDRESS", bus.address().c_str(), 1);
  ::setenv("XDG_SESSION_ID", "other", 1);
  SessionLockWatch watch;
  ASSERT_TRUE(eventually([&] { return logind.asked_by_id.load() == 1; }));
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_FALSE(watch.locked());
}

}  // namespace
}  // namespace kelvane::test
