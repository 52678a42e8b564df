/*
 * Keeps an atomic flag in step with the LockedHint of a login session, as systemd-logind reports
 * it over the system bus. The constructor opens the bus and hands it to a BusThread with a
 * callback that finds the session's object, subscribes to its property changes and then reads the
 * current value. After that, the signal handler updates the flag.
 */
#include "platform/session_lock.h"

#include <systemd/sd-bus.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include <fmt/format.h>

#include "platform/linux/bus_thread.h"

namespace kelvane {

namespace {

constexpr const char* login1 = "org.freedesktop.login1";
constexpr const char* session_interface = "org.freedesktop.login1.Session";

// The session's object: the one XDG_SESSION_ID names, else the one this process belongs to.
std::string session_path(sd_bus* bus) {
  sd_bus_error error = SD_BUS_ERROR_NULL;
  sd_bus_message* reply = nullptr;
  int r = 0;
  const char* id = std::getenv("XDG_SESSION_ID");
  if (id && *id) {
    r = sd_bus_call_method(bus, login1, "/org/freedesktop/login1", "org.freedesktop.login1.Manager", "GetSession",
                           &error, &reply, "s", id);
  } else {
    r = sd_bus_call_method(bus, login1, "/org/freedesktop/login1", "org.freedesktop.login1.Manager",
                           "GetSessionByPID", &error, &reply, "u", std::uint32_t(::getpid()));
  }
  std::string path;
  const char* found = nullptr;
  // The string found points to belongs to the reply, so it is copied before the reply is released.
  // Any failure leaves the path empty, which the caller takes as no session.
  if (r >= 0 && sd_bus_message_read(reply, "o", &found) >= 0 && found) path = found;
  sd_bus_message_unref(reply);
  sd_bus_error_free(&error);
  return path;
}

bool read_locked_hint(sd_bus* bus, const std::string& path) {
  sd_bus_error error = SD_BUS_ERROR_NULL;
  int value = 0;
  const int r =
      sd_bus_get_property_trivial(bus, login1, path.c_str(), session_interface, "LockedHint", &error, 'b', &value);
  sd_bus_error_free(&error);
  return r >= 0 && value != 0;
}

// A PropertiesChanged of the session: LockedHint when it carries it.
int on_changed(sd_bus_message* m, void* flag, sd_bus_error*) {
  const char* interface = nullptr;
  if (sd_bus_message_read(m, "s", &interface) < 0 || std::strcmp(interface, session_interface) != 0) return 0;
  if (sd_bus_message_enter_container(m, 'a', "{sv}") < 0) return 0;
  while (sd_bus_message_enter_container(m, 'e', "sv") > 0) {
    const char* name = nullptr;
    if (sd_bus_message_read(m, "s", &name) < 0) return 0;
    if (std::strcmp(name, "LockedHint") == 0) {
      // sd-bus writes a boolean as a whole int, so a bool here would be too small for it.
      int value = 0;
      if (sd_bus_message_read(m, "v", "b", &value) < 0) return 0;
      // Relaxed order is enough because the flag stands alone and publishes no other data.
      static_cast<std::atomic<bool>*>(flag)->store(value != 0, std::memory_order_relaxed);
    } else if (sd_bus_message_skip(m, "v") < 0) {
      return 0;
    }
    if (sd_bus_message_exit_container(m) < 0) return 0;
  }
  return 0;
}

}  // namespace

SessionLockWatch::SessionLockWatch() {
  sd_bus* bus = nullptr;
  // Without a system bus no thread is started and the flag keeps its initial value. The timeout
  // set next is in microseconds, so each method call gives up after 2 seconds.
  if (sd_bus_open_system(&bus) < 0) return;
  // A login manager that does not answer soon is taken as none: the game's end joins this thread.
  (void)sd_bus_set_method_call_timeout(bus, 2'000'000);
  thread_ = std::make_unique<BusThread>(
      bus, "kelvane-lock",
      [this](sd_bus* b) {
        const std::string path = session_path(b);
        if (path.empty()) return;
        const std::string rule = fmt::format(
            "type='signal',sender='{}',path='{}',interface='org.freedesktop.DBus.Properties',"
            "member='PropertiesChanged',arg0='{}'",
            login1, path, session_interface);
        (void)sd_bus_add_match(b, nullptr, rule.c_str(), on_changed, &locked_);
        // Read only after the match is added: in the other order, a change between the two steps
        // would be missed and the flag would stay stale.
        locked_.store(read_locked_hint(b, path), std::memory_order_relaxed);
      },
      [](sd_bus*) {});
}

SessionLockWatch::~SessionLockWatch() = default;

}  // namespace kelvane
