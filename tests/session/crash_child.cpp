// A small program for the crash tests: starts a session record in the folder it is given, records on
// several threads, then dies the way it is told: "exception", "fatal" or "segv".

#include <atomic>
#include <cstdio>
#include <stdexcept>
#include <string_view>
#include <thread>
#include <vector>

#include "base/error.h"
#include "platform/process.h"
#include "session/panic_record.h"
#include "session/session_record.h"
#include "session/session_recorder.h"

using namespace kelvane;

// In a sanitized build the crash stays the program's own to handle, as in the game: the address
// sanitizer leaves SIGSEGV alone, and the null write below is not reported as undefined behaviour
// first (it is the point).
extern "C" const char* __asan_default_options() { return "handle_segv=0"; }

namespace {

[[noreturn]] __attribute__((no_sanitize_undefined)) void die(std::string_view how) {
  if (how == "exception") throw std::runtime_error("the tank sprang a leak\nin /home/" "someone/aquarium");
  if (how == "fatal") fatal("broken built-in data: assets/wild.pool");
  volatile int* volatile nowhere = nullptr;
  *nowhere = 1;
  std::abort();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  install_panic_hooks();
  SessionHeader header = check_header();
  header.species = {"tuna", "clownfish"};  // real slugs: the record check knows the species
  // The process's recorder: the crash hooks write the panic line into it.
  SessionRecorder& recorder = process_recorder();
  if (!start_session_record(recorder, argv[1], header)) return 3;
  std::atomic<bool> go_on{true};
  std::vector<std::jthread> recorders;
  for (int i = 0; i < 3; ++i) {
    recorders.emplace_back([&, i] {
      set_thread_name("recorder-" + std::to_string(i));
      for (std::uint16_t n = 0; go_on; ++n) {
        recorder.record(ClickEvent{n, static_cast<std::uint16_t>(i), 18});
        if (n % 64 == 0) recorder.record(SpawnEvent{std::uint64_t(n % 3), 1});  // 2 is past the list: "unknown"
        std::this_thread::yield();
      }
    });
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(300));  // a beat or so of the flusher
  const std::string how = argv[2];
  std::thread crasher([&] {
    set_thread_name("kelvane-crasher");
    die(how);
  });
  crasher.join();
  return 0;
}
