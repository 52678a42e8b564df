#pragma once
// A walk through the menu's pages in the real window: the game on a display of its own, in test
// mode over a data folder of the test's own (settings and whatever other player files the walk
// starts from), clicks sent by xdotool and waited for in the session record, screenshots of the
// window read back as RGBA (and kept as PNGs under KELVANE_SHOTS, a folder, when that is set).

#include <array>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "render/png_frame.h"
#include "settings/settings.h"
#include "settings_file.h"
#include "temp_folder.h"
#include "window/x_display.h"

namespace kelvane::test {

// A rectangle of the window in points (one point a pixel at this scale).
struct Area {
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;
};

// The mean difference of two pictures' colour channels over an area (0 for pictures that differ in size).
inline double area_difference(const Picture& a, const Picture& b, Area area) {
  if (a.width != b.width || a.height != b.height || a.rgba.size() != b.rgba.size() ||
      std::size_t(area.y + area.h) * a.width * 4 > a.rgba.size())
    return 0.0;
  double total = 0.0;
  std::size_t n = 0;
  for (int y = area.y; y < area.y + area.h; ++y)
    for (int x = area.x; x < area.x + area.w; ++x) {
      const std::size_t i = (std::size_t(y) * a.width + std::size_t(x)) * 4;
      for (int c = 0; c < 3; ++c) total += std::abs(int(a.rgba[i + c]) - int(b.rgba[i + c]));
      n += 3;
    }
  return n ? total / double(n) : 0.0;
}

// How many pixels of an area are lit like the panel's text (bright on the dark glass).
inline int bright_pixels(const Picture& p, Area area) {
  int n = 0;
  for (int y = area.y; y < area.y + area.h; ++y)
    for (int x = area.x; x < area.x + area.w; ++x) {
      const std::size_t i = (std::size_t(y) * p.width + std::size_t(x)) * 4;
      if (i + 2 < p.rgba.size() && p.rgba[i] + p.rgba[i + 1] + p.rgba[i + 2] > 450) ++n;
    }
  return n;
}

// How many pixels of an area lie within `tolerance` (the sum of the channels' distances) of a colour:
// the panel's text colours pick out words where fish of every colour swim.
inline int pixels_near(const Picture& p, Area area, std::array<int, 3> colour, int tolerance) {
  int n = 0;
  for (int y = area.y; y < area.y + area.h; ++y)
    for (int x = area.x; x < area.x + area.w; ++x) {
      const std::size_t i = (std::size_t(y) * p.width + std::size_t(x)) * 4;
      if (i + 2 >= p.rgba.size()) continue;
      int d = 0;
      for (int c = 0; c < 3; ++c) d += std::abs(int(p.rgba[i + c]) - colour[c]);
      if (d < tolerance) ++n;
    }
  return n;
}

struct PageWalk {
  XDisplay display{false, "1280x1100x24"};
  TempFolder home;
  TempFolder state;
  std::optional<GameRun> game;
  std::optional<std::string> id;
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  int shots = 0;

  // `files` are further player files by name (collection, bait ...), written beside the settings.
  PageWalk(const Settings& settings, std::uint32_t w, std::uint32_t h,
           const std::map<std::string, std::string>& files = {}, std::vector<std::string> args = {"--panel"})
      : width(w), height(h) {
    if (!display.ok()) return;
    write_file_bytes(state.path() / "settings", settings_text(settings));
    for (const auto& [name, bytes] : files) write_file_bytes(state.path() / name, bytes);
    args.insert(args.begin(), {"--size", std::to_string(w) + "x" + std::to_string(h)});
    game.emplace(display, args, home.path(),
                 std::vector<std::string>{"KELVANE_PLAYTEST=1", "KELVANE_STATE=" + state.path().string()});
    id = display.wait_for_window();
  }

  bool ready() const { return display.ok() && id.has_value(); }

  // The window as it shows now, 8-bit RGBA.
  Picture shot(const std::string& name = {}) {
    const std::filesystem::path file = home.path() / ("walk" + std::to_string(shots++) + ".rgba");
    display.tool({"import", "-window", *id, "-depth", "8", "RGBA:" + file.string()});
    if (const char* keep = std::getenv("KELVANE_SHOTS"); keep && !name.empty())
      display.tool({"import", "-window", *id, (std::filesystem::path(keep) / (name + ".png")).string()});
    const std::string bytes = file_bytes(file);
    Picture picture{width, height, std::vector<std::uint8_t>(bytes.begin(), bytes.end())};
    if (picture.rgba.size() != std::size_t(width) * height * 4) picture.rgba.assign(std::size_t(width) * height * 4, 0);
    return picture;
  }

  // A screenshot once `done` holds of it and the window has settled (three shots alike in a row;
  // with `settle` false, the first shot of which it holds: a swimming tank never settles), within a
  // minute; none when it never did.
  std::optional<Picture> shot_when(const std::function<bool(const Picture&)>& done, const std::string& name = {},
                                   bool settle = true) {
    using namespace std::chrono_literals;
    std::optional<Picture> last;
    int settled = 0;
    const auto end = std::chrono::steady_clock::now() + 60s;
    while (std::chrono::steady_clock::now() < end) {
      std::this_thread::sleep_for(150ms);
      Picture now = shot(name);
      if (!settle && done(now)) return now;
      const bool steady = last && area_difference(now, *last, {0, 0, int(width), int(height)}) < 0.5;
      settled = steady && done(now) ? settled + 1 : 0;
      if (settled >= 2) return now;
      last = std::move(now);
    }
    return std::nullopt;
  }

  // How many clicks at (x, y) the session record holds.
  int clicks_at(int x, int y) const { return int(clicks_did_at(state.path(), x, y).size()); }

  // A click at a point of the window, held there until the session record has it; then the pointer
  // goes to rest where nothing presses. Whether the game took the click.
  bool click(int x, int y, int rest_x, int rest_y) {
    const int before = clicks_at(x, y);
    display.tool({"xdotool", "mousemove", "--window", *id, "--sync", std::to_string(x), std::to_string(y), "click", "1"});
    const bool taken = comes_within([&] { return clicks_at(x, y) > before; }, std::chrono::seconds(60),
                                    std::chrono::milliseconds(100));
    display.tool({"xdotool", "mousemove", "--window", *id, std::to_string(rest_x), std::to_string(rest_y)});
    return taken;
  }

  Settings saved() const { return read_settings(state.path() / "settings"); }

  // Whether the saved settings come to satisfy `done` within a minute.
  bool saved_when(const std::function<bool(const Settings&)>& done) const {
    return comes_within([&] { return done(saved()); }, std::chrono::seconds(60), std::chrono::milliseconds(100));
  }

  // Whether a player file's bytes come to satisfy `done` within a minute.
  bool file_when(const std::string& name, const std::function<bool(const std::string&)>& done) const {
    return comes_within([&] { return done(file_bytes(state.path() / name)); }, std::chrono::seconds(60),
                        std::chrono::milliseconds(100));
  }
};

}  // namespace kelvane::test
