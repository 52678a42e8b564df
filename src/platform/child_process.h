#pragma once
// The one way the game starts another program: found on PATH, given an argument vector (never a
// shell line, so no text the program passes on can change what runs), and waited for.

#include <span>
#include <string>

#include "base/error.h"

namespace kelvane {

// Runs argv[0] with the arguments and waits for it to end: its exit status (128 and the signal
// when a signal ended it). The error is the system's text for why it could not start or be waited
// for.
Result<int> run_program(std::span<const std::string> argv);

}  // namespace kelvane

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace kelvane {

// How a program ended: its exit code, or the signal that ended it.
struct ChildEnd {
  bool by_signal = false;
  int number = 0;
};

// What one read of a child's output came to.
enum class OutputRead : std::uint8_t { Data, Ended, Waiting, Failed };

// A program started with its standard output piped here, standard input and error on /dev/null, in a
// process group of its own so a forced stop reaches whatever it started. Move-only; dropping one that
// is still running stops its group and waits for it.
class PipedChild {
 public:
  PipedChild() = default;
  PipedChild(PipedChild&& other) noexcept;
  PipedChild& operator=(PipedChild&& other) noexcept;
  PipedChild(const PipedChild&) = delete;
  PipedChild& operator=(const PipedChild&) = delete;
  ~PipedChild();

  // argv[0] found on PATH; the error is the system's text.
  static Result<PipedChild> start(std::span<const std::string> argv);

  // Reads what has come, waiting at most `wait`; `count` bytes when Data, the system's text when Failed.
  OutputRead read_output(std::span<char> into, std::chrono::milliseconds wait, std::size_t& count,
                         std::string& error) const;
  // Closes this end of the pipe.
  void close_output();
  // None while the program runs.
  Result<std::optional<ChildEnd>> poll_end();
  // SIGKILL to the whole process group.
  void kill_group();

 private:
  int pid_ = -1;
  int output_ = -1;
  bool reaped_ = true;
};

}  // namespace kelvane
