#pragma once
// A window manager on a test's own display: openbox, which carries out the move and resize that
// the game's window asks for when a press lands on its top strip or an edge (_NET_WM_MOVERESIZE).
// A bare Xvfb has none, so without it such a press does nothing.

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "temp_folder.h"
#include "window/screen_shot.h"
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

// A click on a caption button at (x, y) of the window (x counted from its right edge), once the bar
// has faded in under the pointer: a click before it shows lands on the tank, so the pointer comes
// again and clicks until the record in `data` says a click did "caption".
inline bool click_caption(const XDisplay& display, const std::string& id, const std::filesystem::path& data,
                          int from_right, int y) {
  const auto clicks = [&] {
    std::vector<std::string> did;
    for (const auto& line : record_lines(data))
      if (line.is_object() && line.value("k", "") == "click") did.push_back(line.value("did", ""));
    return did;
  };
  return comes_within([&] {
    const Geometry g = geometry_of(display, id);
    const int x = g.x + g.width - from_right;
    const std::size_t before = clicks().size();
    display.tool({"xdotool", "mousemove", "--sync", std::to_string(x - 1), std::to_string(g.y + y)});
    display.tool({"xdotool", "mousemove", "--sync", std::to_string(x), std::to_string(g.y + y), "click", "1"});
    std::string did;
    comes_within([&] {
      const std::vector<std::string> now = clicks();
      if (now.size() > before) did = now[before];
      return !did.empty();
    }, std::chrono::seconds(30));
    return did == "caption";
  }, std::chrono::seconds(120), std::chrono::milliseconds(200));
}

}  // namespace kelvane::test
