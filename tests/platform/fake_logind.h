/*
 * Answers session lookups and reads of LockedHint from a thread of its own, which does the bus
 * work once the constructor is done. lock() only sets two atomics; the thread's loop notices the
 * change, emits the signal and reads the new value for it. The two public counters tell a test
 * which kind of lookup its client made. Check ok() first, since a failed setup leaves no
 * connection and no thread.
 */
#pragma once
// A stand-in for logind on a private bus: org.freedesktop.login1 with one session, "c7", whose
// LockedHint the test sets (its change signalled as logind signals it).

#include <atomic>
#include <cstring>
#include <thread>

#include "platform/private_bus.h"

namespace kelvane::test {

inline constexpr const char* session_path = "/org/freedesktop/login1/session/c7";

class FakeLogind {
 public:
  explicit FakeLogind(const PrivateBus& bus) : bus_(bus.connect()) {
    if (!bus_) return;
    // The objects are added before the name is requested, so a client that finds the name finds
    // them too. The last argument comes back to the callbacks as self.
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
        // Handles messages until none is left, since one call deals with at most one step of work.
        while (sd_bus_process(bus_, nullptr) > 0) {
        }
        // Signals are sent from this thread alone, so the connection is not shared. The wait below
        // lasts at most 10 milliseconds, which bounds how late a lock() or a stop is noticed. Two
        // quick lock() calls may end in one signal.
        if (changed_.exchange(false))
          (void)sd_bus_emit_properties_changed(bus_, session_path, "org.freedesktop.login1.Session", "LockedHint",
                                               nullptr);
        (void)sd_bus_wait(bus_, 10'000);
      }
    });
  }
  ~FakeLogind() {
    // Assigning an empty jthread stops and joins the running one. This has to come before the
    // connection is closed, because the loop still uses it.
    thread_ = {};
    if (bus_) sd_bus_flush_close_unref(bus_);
  }
  FakeLogind(const FakeLogind&) = delete;
  FakeLogind& operator=(const FakeLogind&) = delete;

  bool ok() const { return bus_ != nullptr; }
  void lock(bool locked) {
    // Set before changed_, so the loop cannot see the change and then send the old value.
    locked_ = locked;
    changed_ = true;
  }
  std::atomic<int> asked_by_id = 0;
  std::atomic<int> asked_by_pid = 0;

 private:
  static int get_session(sd_bus_message* m, void* self, sd_bus_error* error) {
    const char* id = nullptr;
    if (sd_bus_message_read(m, "s", &id) < 0) return -EINVAL;
    // Counted before the id is checked, so a lookup of an unknown session counts too.
    static_cast<FakeLogind*>(self)->asked_by_id++;
    if (std::strcmp(id, "c7") != 0) return sd_bus_error_set(error, "org.freedesktop.login1.NoSuchSession", "none");
    return sd_bus_reply_method_return(m, "o", session_path);
  }
  // The process id is not read: whichever is asked for, the answer is c7.
  static int get_session_by_pid(sd_bus_message* m, void* self, sd_bus_error*) {
    static_cast<FakeLogind*>(self)->asked_by_pid++;
    return sd_bus_reply_method_return(m, "o", session_path);
  }
  static int get_locked(sd_bus*, const char*, const char*, const char*, sd_bus_message* reply, void* self,
                        sd_bus_error*) {
    // sd-bus takes a boolean as an int in its variable arguments, hence the cast.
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

}  // namespace kelvane::test
