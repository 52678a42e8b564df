#pragma once
// A window manager on a test's own display: openbox, which carries out the move and resize that
// the game's window asks for when a press lands on its top strip or an edge (_NET_WM_MOVERESIZE).
// A bare Xvfb has none, so without it such a press does nothing.

#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

#include "temp_folder.h"
#include "window/x_display.h"

namespace kelvane::test {

class WindowManager {
 public:
  explicit WindowManager(const XDisplay& display) {
    if (!display.ok()) return;
    std::vector<std::string> env = display.environment();
    env.push_back("HOME=" + home_.path().string());
    pid_ = spawn_with({"openbox", "--sm-disable"}, env, home_.path() / "openbox.out", home_.path() / "openbox.err");
    // It manages the display once it has named itself on the root window.
    ok_ = comes_within([&] {
      return display.tool({"xprop", "-root", "_NET_SUPPORTING_WM_CHECK"}).find("window id") != std::string::npos;
    });
  }
  ~WindowManager() { stop_child(pid_); }
  WindowManager(const WindowManager&) = delete;
  WindowManager& operator=(const WindowManager&) = delete;

  bool ok() const { return ok_; }
  std::string err() const { return file_bytes(home_.path() / "openbox.err"); }

 private:
  TempFolder home_;
  pid_t pid_ = -1;
  bool ok_ = false;
};

}  // namespace kelvane::test
