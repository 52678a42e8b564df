// The real game in a test's own home: a plain run, and a playtest with the menu open where the
// given settings remember it.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>

#include "settings/settings.h"
#include "temp_folder.h"
#include "window/x_display.h"
#include "settings_file.h"

namespace kelvane::test {

// The real game on an 800 x 600 tank of 20 made-up fish, with a plain settings file in the data
// folder of its own home.
struct PlainGame {
  XDisplay display{false};
  TempFolder home;
  std::filesystem::path data = home.path() / ".local/share/kelvane";
  std::optional<GameRun> game;
  std::optional<std::string> id;  // the game's window, once it shows

  PlainGame() {
    if (!display.ok()) return;
    std::filesystem::create_directories(data);
    write_file_bytes(data / "settings", "");
    game.emplace(display, std::vector<std::string>{"--size", "800x600", "--demo", "20"}, home.path());
    id = display.wait_for_window();
  }
};

// A playtest on an 800 x 1000 tank with the menu open where the given settings remember it
// (Settings and a category), its data in a folder of the test's own.
struct SettingsPlaytest {
  XDisplay display{false, "1280x1100x24"};
  TempFolder home;
  TempFolder state;
  std::optional<GameRun> game;
  std::optional<std::string> id;  // the game's window, once it shows
  bool panel_drawn = false;       // a frame with the menu open has been drawn

  explicit SettingsPlaytest(const Settings& settings) {
    if (!display.ok()) return;
    write_file_bytes(state.path() / "settings", settings_text(settings));
    game.emplace(display, std::vector<std::string>{"--size", "800x1000", "--demo", "20", "--panel"}, home.path(),
                 std::vector<std::string>{"KELVANE_PLAYTEST=1", "KELVANE_STATE=" + state.path().string()});
    id = display.wait_for_window();
    // The first frame that shows the menu open is in the record: from then on it takes clicks.
    if (id) panel_drawn = record_comes(state.path(), "panel", "open", true);
  }

  // The same, with more of the game's environment (an admin passcode, a lab).
  SettingsPlaytest(const Settings& settings, std::vector<std::string> env) {
    if (!display.ok()) return;
    write_file_bytes(state.path() / "settings", settings_text(settings));
    env.insert(env.begin(), {"KELVANE_PLAYTEST=1", "KELVANE_STATE=" + state.path().string()});
    game.emplace(display, std::vector<std::string>{"--size", "800x1000", "--demo", "20", "--panel"}, home.path(),
                 std::move(env));
    id = display.wait_for_window();
    if (id) panel_drawn = record_comes(state.path(), "panel", "open", true);
  }

  Settings saved() const { return read_settings(state.path() / "settings"); }

  // Whether the saved settings come to satisfy `done` within the limit.
  bool saved_when(const std::function<bool(const Settings&)>& done,
                  std::chrono::seconds limit = std::chrono::seconds(30)) const {
    return comes_within([&] { return done(saved()); }, limit, std::chrono::milliseconds(100));
  }
};

}  // namespace kelvane::test
