/*
 * Starts the daemon as a child process, reads its address from a pipe and opens connections to
 * that address instead of the user's own bus. FakeWatcher answers on a thread of its own and
 * shares its list with the test under a mutex, while the free functions play the desktop's part:
 * they read a menu, click an item and list bus names. Setup failures do not throw, so check ok()
 * before going on. The bus has to outlive whatever is connected to it.
 */
#pragma once
// A D-Bus session bus of the test's own (dbus-daemon, stopped when the test ends), a client
// connection to it, and a stand-in for the desktop's StatusNotifierWatcher that notes each item
// registered with it.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <systemd/sd-bus.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace kelvane::test {

// Owns the daemon from fork to waitpid; a copy would signal and reap the same process twice.
class PrivateBus {
 public:
  PrivateBus() {
    int ends[2];
    if (::pipe(ends) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::dup2(ends[1], 1);
      // Only stdout stays on the pipe, since --print-address=1 writes the address there. The
      // process group of its own keeps a Ctrl+C in the terminal from reaching the daemon.
      const int null = ::open("/dev/null", O_RDWR);
      ::dup2(null, 0);
      ::dup2(null, 2);
      ::setpgid(0, 0);
      ::execlp("dbus-daemon", "dbus-daemon", "--session", "--nofork", "--print-address=1", nullptr);
      ::_exit(127);
    }
    ::close(ends[1]);
    // Reads up to the newline and so waits until the daemon has printed its address. The parent's
    // write end is closed first: if exec fails, the read then sees the end of the pipe, and the
    // address stays empty.
    char c = 0;
    while (::read(ends[0], &c, 1) == 1 && c != '\n') address_ += c;
    ::close(ends[0]);
  }
  ~PrivateBus() {
    // pid_ is -1 when the pipe or the fork failed, and kill(-1) would signal every process the
    // user may signal.
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    ::waitpid(pid_, nullptr, 0);
  }
  PrivateBus(const PrivateBus&) = delete;
  PrivateBus& operator=(const PrivateBus&) = delete;

  bool ok() const { return !address_.empty(); }
  const std::string& address() const { return address_; }

  // A new client connection; null when it cannot be had.
  sd_bus* connect() const {
    // The caller owns the connection and has to unref it. Address and client mode must be set
    // before the start, which then introduces the client to the bus.
    sd_bus* bus = nullptr;
    if (sd_bus_new(&bus) < 0) return nullptr;
    if (sd_bus_set_address(bus, address_.c_str()) < 0 || sd_bus_set_bus_client(bus, 1) < 0 || sd_bus_start(bus) < 0) {
      sd_bus_unref(bus);
      return nullptr;
    }
    return bus;
  }

 private:
  pid_t pid_ = -1;
  std::string address_;
};

// Serves org.kde.StatusNotifierWatcher on its own connection and thread until dropped.
class FakeWatcher {
 public:
  explicit FakeWatcher(const PrivateBus& bus) : bus_(bus.connect()) {
    if (!bus_) return;
    // The object is added before the name is requested, so whoever sees the name finds the method
    // behind it. The thread starts last and from then on is the only one to use the connection.
    if (sd_bus_add_object_vtable(bus_, nullptr, "/StatusNotifierWatcher", "org.kde.StatusNotifierWatcher", vtable,
                                 this) < 0 ||
        sd_bus_request_name(bus_, "org.kde.StatusNotifierWatcher", 0) < 0) {
      bus_ = sd_bus_flush_close_unref(bus_);
      return;
    }
    thread_ = std::jthread([this](std::stop_token stop) {
      // Handles what is queued, then sleeps for at most 20,000 microseconds, so a stop is noticed
      // after about 20 ms.
      while (!stop.stop_requested()) {
        while (sd_bus_process(bus_, nullptr) > 0) {
        }
        (void)sd_bus_wait(bus_, 20'000);
      }
    });
  }
  ~FakeWatcher() {
    // Assigning an empty jthread asks the old one to stop and joins it, which must happen before
    // the connection it uses is freed.
    thread_ = {};
    if (bus_) sd_bus_flush_close_unref(bus_);
  }
  FakeWatcher(const FakeWatcher&) = delete;
  FakeWatcher& operator=(const FakeWatcher&) = delete;

  bool ok() const { return bus_ != nullptr; }
  // Returns a copy, because the thread may append while the caller reads.
  std::vector<std::string> registered() {
    std::lock_guard lock(mutex_);
    return registered_;
  }

 private:
  // Runs on the watcher's thread. The text belongs to the message, so it is copied into the list;
  // a negative return reaches the caller as an error reply.
  static int on_register(sd_bus_message* m, void* self, sd_bus_error*) {
    const char* service = nullptr;
    if (sd_bus_message_read(m, "s", &service) < 0) return -EINVAL;
    auto* watcher = static_cast<FakeWatcher*>(self);
    {
      std::lock_guard lock(watcher->mutex_);
      watcher->registered_.emplace_back(service);
    }
    return sd_bus_reply_method_return(m, "");
  }

  static constexpr sd_bus_vtable vtable[] = {
      SD_BUS_VTABLE_START(0),
      SD_BUS_METHOD("RegisterStatusNotifierItem", "s", "", on_register, SD_BUS_VTABLE_UNPRIVILEGED),
      SD_BUS_VTABLE_END,
  };

  sd_bus* bus_ = nullptr;
  std::mutex mutex_;
  std::vector<std::string> registered_;
  std::jthread thread_;
};

// Polls `done` every 10 ms for up to `limit`.
inline bool eventually(const std::function<bool()>& done, std::chrono::seconds limit = std::chrono::seconds(20)) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < end) {
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  // One last look, for a condition that came true during the final sleep.
  return done();
}

// One dbusmenu item as GetLayout gives it.
struct MenuRow {
  int id = 0;
  std::string label;
  std::string type;
  std::string toggle_type;
  bool enabled = true;
  // Stays -1 when the item sends no toggle-state.
  int toggle_state = -1;
};

// The properties dictionary the reader stands at, read into `row`.
inline int read_menu_props(sd_bus_message* m, MenuRow& row) {
  // Entering a container gives a positive number, 0 at the end of the array and a negative one on
  // error, so `r` both ends the loop and carries the failure.
  int r = sd_bus_message_enter_container(m, 'a', "{sv}");
  while (r >= 0 && (r = sd_bus_message_enter_container(m, 'e', "sv")) > 0) {
    const char* key = nullptr;
    r = sd_bus_message_read(m, "s", &key);
    if (r < 0) break;
    const std::string name = key;
    const char* text = nullptr;
    int flag = 0;
    std::int32_t number = 0;
    // Each branch must consume the value, even one that is not kept such as children-display, or
    // leaving the entry would fail.
    if (name == "label" || name == "type" || name == "toggle-type" || name == "children-display") {
      r = sd_bus_message_read(m, "v", "s", &text);
      if (name == "label") row.label = text;
      if (name == "type") row.type = text;
      if (name == "toggle-type") row.toggle_type = text;
    } else if (name == "enabled" || name == "visible") {
      r = sd_bus_message_read(m, "v", "b", &flag);
      if (name == "enabled") row.enabled = flag != 0;
    } else if (name == "toggle-state") {
      r = sd_bus_message_read(m, "v", "i", &number);
      row.toggle_state = number;
    } else {
      r = sd_bus_message_skip(m, "v");
    }
    if (r >= 0) r = sd_bus_message_exit_container(m);
  }
  if (r < 0) return r;
  return sd_bus_message_exit_container(m);
}

// The root's children from com.canonical.dbusmenu's GetLayout on `service`; empty on a failure.
inline std::vector<MenuRow> menu_layout(sd_bus* bus, const std::string& service) {
  std::vector<MenuRow> rows;
  sd_bus_message* reply = nullptr;
  sd_bus_error error = SD_BUS_ERROR_NULL;
  // Asks from item 0, the root, with depth -1 for all levels and an empty list of property names,
  // which means all properties.
  int r = sd_bus_call_method(bus, service.c_str(), "/MenuBar", "com.canonical.dbusmenu", "GetLayout", &error, &reply,
                             "iias", 0, -1, 0);
  std::uint32_t revision = 0;
  MenuRow root;
  if (r >= 0) r = sd_bus_message_read(reply, "u", &revision);
  if (r >= 0) r = sd_bus_message_enter_container(reply, 'r', "ia{sv}av");
  if (r >= 0) r = sd_bus_message_read(reply, "i", &root.id);
  if (r >= 0) r = read_menu_props(reply, root);
  if (r >= 0) r = sd_bus_message_enter_container(reply, 'a', "v");
  while (r >= 0 && (r = sd_bus_message_enter_container(reply, 'v', "(ia{sv}av)")) > 0) {
    MenuRow row;
    r = sd_bus_message_enter_container(reply, 'r', "ia{sv}av");
    if (r >= 0) r = sd_bus_message_read(reply, "i", &row.id);
    if (r >= 0) r = read_menu_props(reply, row);
    // Deeper levels are skipped; then the struct and the variant around it are left, the inner one
    // first.
    if (r >= 0) r = sd_bus_message_skip(reply, "av");
    if (r >= 0) r = sd_bus_message_exit_container(reply);
    if (r >= 0) r = sd_bus_message_exit_container(reply);
    if (r >= 0) rows.push_back(row);
  }
  sd_bus_message_unref(reply);
  sd_bus_error_free(&error);
  // A failure halfway drops the rows already read, so no caller sees part of a menu.
  if (r < 0) rows.clear();
  return rows;
}

// A "clicked" event on the menu item `id`.
inline bool click_menu(sd_bus* bus, const std::string& service, int id) {
  sd_bus_error error = SD_BUS_ERROR_NULL;
  // The variant takes two arguments, its type "s" and an empty string; the last 0 is the
  // timestamp.
  const int r = sd_bus_call_method(bus, service.c_str(), "/MenuBar", "com.canonical.dbusmenu", "Event", &error,
                                   nullptr, "isvu", id, "clicked", "s", "", 0u);
  sd_bus_error_free(&error);
  return r >= 0;
}

// The bus names that start with `prefix`.
inline std::vector<std::string> names_with(sd_bus* bus, const std::string& prefix) {
  std::vector<std::string> found;
  char** names = nullptr;
  if (sd_bus_list_names(bus, &names, nullptr) < 0) return found;
  // The list ends with a null pointer, and both the strings and the array are the caller's to
  // free.
  for (char** n = names; n && *n; ++n) {
    if (std::string(*n).starts_with(prefix)) found.emplace_back(*n);
    std::free(*n);
  }
  std::free(names);
  return found;
}

}  // namespace kelvane::test
