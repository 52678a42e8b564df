#pragma once
// The game with its menu open on the Aquarium place, in a window of its own on a display of its own,
// played with xdotool as a player's mouse and keys: clicks that wait until the session record has
// them, typing, and screenshots of the window that wait for the frame that shows a change.

#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <thread>

#include "collection/collection_file.h"
#include "render/png_frame.h"
#include "window/window_picture.h"
#include "settings/settings.h"
#include "settings_file.h"
#include "temp_folder.h"
#include "window/x_display.h"

namespace kelvane::test {

struct AquariumPlaytest {
  static constexpr std::uint32_t width = 1100;
  static constexpr std::uint32_t height = 700;
  XDisplay display{false, "1280x800x24"};
  TempFolder home;
  TempFolder state;
  std::optional<GameRun> game;
  std::optional<std::string> id;
  int shots = 0;

  AquariumPlaytest(const Settings& settings, const Collection& collection) {
    if (!display.ok()) return;
    write_file_bytes(state.path() / "settings", settings_text(settings));
    write_file_bytes(state.path() / std::string(collection_file_name), collection_text(collection));
    game.emplace(display, std::vector<std::string>{"--size", "1100x700", "--panel"}, home.path(),
                 std::vector<std::string>{"KELVANE_PLAYTEST=1", "KELVANE_STATE=" + state.path().string()});
    id = display.wait_for_window();
  }

  bool ready() const { return display.ok() && id.has_value(); }
  std::string err() const { return game ? game->err() : std::string(); }

  // The window as it shows now, as raw 8-bit RGBA; kept as a PNG under KELVANE_SHOTS (a folder)
  // when that is set.
  Picture shot(const std::string& name = {}) {
    return window_shot(display, *id, home.path() / ("shot" + std::to_string(shots++) + ".rgba"), width, height, name);
  }

  // A screenshot once `done` holds of it in two shots in a row taken a moment apart, within two
  // minutes; none when it never did.
  std::optional<Picture> shot_when(const std::function<bool(const Picture&)>& done, const std::string& name = {}) {
    int held = 0;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (std::chrono::steady_clock::now() < end) {
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
      Picture now = shot(name);
      held = done(now) ? held + 1 : 0;
      if (held >= 2) return now;
    }
    return std::nullopt;
  }

  // The number of session-record clicks at a point of the window.
  int clicks_at(int x, int y) const { return int(clicks_did_at(state.path(), x, y).size()); }

  // The pointer to a point of the window, as a hand moves the mouse.
  void move(int x, int y) {
    display.tool({"xdotool", "mousemove", "--window", *id, "--sync", std::to_string(x), std::to_string(y)});
  }

  // A click at a point of the window, waited for until the session record has it (the game takes
  // the press at its next frame). The pointer stays there: moving it off a confirmation drops it.
  bool click(int x, int y) {
    const int before = clicks_at(x, y);
    display.tool({"xdotool", "mousemove", "--window", *id, "--sync", std::to_string(x), std::to_string(y), "click", "1"});
    return comes_within([&] { return clicks_at(x, y) > before; }, std::chrono::seconds(60),
                        std::chrono::milliseconds(100));
  }

  void type(const std::string& text) { display.tool({"xdotool", "type", "--delay", "60", text}); }
  void key(const std::string& name) { display.tool({"xdotool", "key", name}); }

  Settings saved() const { return read_settings(state.path() / "settings"); }

  // Whether the saved settings come to satisfy `done` within a minute.
  bool saved_when(const std::function<bool(const Settings&)>& done) const {
    return comes_within([&] { return done(saved()); }, std::chrono::seconds(60), std::chrono::milliseconds(100));
  }
};

}  // namespace kelvane::test
