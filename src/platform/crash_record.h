#pragma once
// What a record that must survive a crash needs of the system: a file appended to in whole lines
// (from any thread, and from a fatal-signal handler), the fatal signals themselves, the name of the
// crashing thread, and a private temporary folder.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "base/error.h"

namespace kelvane {

// A file opened for appending; each write_all call is one write, so whole lines stay whole.
class AppendFile {
 public:
  AppendFile() = default;
  // Creates the file (readable by this user only), truncating one of that name.
  static Result<AppendFile> create(const std::filesystem::path& path);
  AppendFile(AppendFile&& other) noexcept;
  AppendFile& operator=(AppendFile&& other) noexcept;
  AppendFile(const AppendFile&) = delete;
  AppendFile& operator=(const AppendFile&) = delete;
  ~AppendFile();

  Status write_all(std::string_view bytes);
  bool is_open() const { return handle_ >= 0; }
  // The system's handle, for write_in_signal; -1 when closed.
  int handle() const { return handle_; }

 private:
  int handle_ = -1;
};

// Flushes standard error, then makes the process's standard error write into the file (the file keeps
// its own handle, so it may be closed later without closing standard error).
void point_stderr_at(const AppendFile& file);

// Async-signal-safe: writes the bytes to the handle with write(2) alone; errors are dropped.
void write_in_signal(int handle, const char* bytes, std::size_t size) noexcept;
// The same onto standard error.
void write_stderr_in_signal(const char* bytes, std::size_t size) noexcept;

// Runs `on_signal` once on a fatal signal (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT), on an alternate
// stack for the installing thread, then lets the signal's default action end the process. The callback
// must be async-signal-safe. `signal_name` is "SIGSEGV" and so on.
using CrashSignalCallback = void (*)(const char* signal_name) noexcept;
void install_crash_signals(CrashSignalCallback on_signal);

// The calling thread's name: "main" for the first thread, nothing for a thread that was never named
// (it still carries the program's name). Writes at most 15 bytes and a zero into `out`; returns the
// length, 0 for an unnamed thread. Async-signal-safe.
std::size_t crash_thread_name(char (&out)[16]) noexcept;
std::optional<std::string> current_thread_name();

// A new folder "<prefix>XXXXXX" under the system's temporary folder, made with a random ending and
// readable by this user only.
Result<std::filesystem::path> make_private_temp_folder(std::string_view prefix);

}  // namespace kelvane
