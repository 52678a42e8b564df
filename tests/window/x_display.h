#pragma once
// A display of the test's own: Xvfb on a free display number (it picks one and says which) and,
// where see-through matters, xcompmgr compositing it; both stopped when the test ends. And the
// game started on it in the background, so the test can look at its window while it runs. The
// bodies are compiled once, in the window tests' support library (x_display.cpp); what the game's
// record says is read through record_lines.h.

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "build_paths.h"
#include "platform/x11_desktop.h"
#include "program_runner.h"
#include "temp_folder.h"
#include "window/record_lines.h"

namespace kelvane::test {

// Whether `done` comes to hold before the limit, asked every `every`: how a test waits for what the
// game does, however slowly a loaded machine gets there.
bool comes_within(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(60),
                  std::chrono::milliseconds every = std::chrono::milliseconds(50));

// Starts `argv` (looked up in PATH) with exactly `env`, its output to `out` and `err`, in a process
// group of its own that dies with the test; `keep_fd` stays open in it.
pid_t spawn_with(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                 const std::filesystem::path& out, const std::filesystem::path& err, int keep_fd = -1);

// SIGTERM, a short wait, then SIGKILL.
void stop_child(pid_t pid);

class XDisplay {
 public:
  explicit XDisplay(bool compositor, const std::string& screen = "1280x720x24");
  ~XDisplay();
  XDisplay(const XDisplay&) = delete;
  XDisplay& operator=(const XDisplay&) = delete;

  bool ok() const { return !name_.empty(); }
  const std::string& name() const { return name_; }
  std::vector<std::string> environment() const;

  // A tool run on this display; its standard output.
  std::string tool(const std::vector<std::string>& argv) const;

  // The game's window id, once a window named "Kelvane" is mapped (none within the limit).
  std::optional<std::string> wait_for_window(std::chrono::seconds limit = std::chrono::seconds(60)) const;

 private:
  bool wait_for_compositor();

  TempFolder folder_;
  std::string name_;
  pid_t xvfb_ = -1;
  pid_t xcompmgr_ = -1;
};

// The game running in the background on a display; SIGTERM and the exit status at `finish`.
class GameRun {
 public:
  GameRun(const XDisplay& display, const std::vector<std::string>& args, const std::filesystem::path& home,
          std::vector<std::string> env = {});
  ~GameRun();
  std::string err() const;
  // Whether the game has not ended yet; an ended game is left for `finish` to collect, with its exit status.
  bool running() const;
  pid_t pid() const { return pid_; }

  // Sends the signal and waits for the end: the exit code, or -1 when it did not end in time.
  int finish(int signal = SIGTERM, std::chrono::seconds limit = std::chrono::seconds(60));

 private:
  std::filesystem::path home_;
  pid_t pid_ = -1;
};

// Whether the game's standard error comes to hold `text` at least `times` times.
bool err_comes(const GameRun& game, const std::string& text, int times = 1,
               std::chrono::milliseconds limit = std::chrono::seconds(60));

}  // namespace kelvane::test
