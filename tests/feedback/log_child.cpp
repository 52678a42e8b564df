// A small program for the log tests: opens the window run's log in the folder it is given, then does
// what it is told: "open" exits with 1 when the run before crashed, else 0; "keep BYTES" fills the log
// to BYTES bytes and lets a quick keeper wake a few times; "fatal", "exception" and "segv" die so.

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>

#include "base/error.h"
#include "feedback/log_file.h"
#include "platform/process.h"
#include "session/panic_record.h"

using namespace kelvane;

extern "C" const char* __asan_default_options() { return "handle_segv=0"; }

namespace {

[[noreturn]] __attribute__((no_sanitize_undefined)) void die(std::string_view how) {
  if (how == "exception") throw std::runtime_error("the filter\nstopped");
  if (how == "fatal") fatal("broken built-in data: assets/wild.pool");
  volatile int* volatile nowhere = nullptr;
  *nowhere = 1;
  std::abort();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return 2;
  const std::filesystem::path folder = argv[1];
  const std::string how = argv[2];
  install_panic_hooks();
  if (how == "open") return open_log(folder).crashed ? 1 : 0;
  if (how == "keep" && argc == 4) {
    OpenedLog log = open_log(folder, std::chrono::milliseconds(40));
    const std::uintmax_t want = std::stoull(argv[3]);
    const std::uintmax_t have = std::filesystem::file_size(folder / log_file_name);
    const std::string fill(want - have - 1, 'x');
    std::fprintf(stderr, "%s\n", fill.c_str());
    std::fflush(stderr);
    // A log over the limit is moved at the keeper's next look (every 40 ms): wait for the move. One at
    // the limit stays; ten looks of the keeper show that.
    const auto start = std::chrono::steady_clock::now();
    const auto end = start + (want > log_move_limit ? std::chrono::seconds(60) : std::chrono::milliseconds(400));
    while (std::chrono::steady_clock::now() < end && !std::filesystem::exists(folder / previous_log_file_name))
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return 0;
  }
  OpenedLog log = start_window_log(folder);
  std::thread crasher([&] {
    set_thread_name("kelvane-crasher");
    die(how);
  });
  crasher.join();
  return 0;
}
