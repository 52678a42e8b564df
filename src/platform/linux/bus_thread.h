#pragma once
// Linux only: one D-Bus connection served by a thread of its own. The thread polls the bus beside
// two eventfds: a wake that runs the owner's work on the thread (sd-bus is not to be used from two
// threads), and the stop that ends it. Dropping it stops, joins and closes the connection.

#include <functional>
#include <string>
#include <string_view>
#include <thread>

struct sd_bus;

namespace kelvane {

class BusThread {
 public:
  // `start` runs first on the thread, `woken` after each wake; both may use the bus. The thread's
  // name (under 16 bytes) is what a crash record calls it.
  BusThread(sd_bus* bus, std::string_view name, std::function<void(sd_bus*)> start,
            std::function<void(sd_bus*)> woken);
  ~BusThread();
  BusThread(const BusThread&) = delete;
  BusThread& operator=(const BusThread&) = delete;

  // Safe from any thread.
  void wake();

 private:
  void run(std::function<void(sd_bus*)> start, std::function<void(sd_bus*)> woken);

  sd_bus* bus_;
  int stop_fd_ = -1;
  int wake_fd_ = -1;
  std::jthread thread_;
};

}  // namespace kelvane
