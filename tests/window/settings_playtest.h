// The real game in a test's own home: a plain run, and a playtest with the menu open where the
// given settings remember it. The bodies are compiled once, in the window tests' support library
// (settings_playtest.cpp).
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

  PlainGame();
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

  explicit SettingsPlaytest(const Settings& settings);

  // The same, with more of the game's environment (an admin passcode, a lab).
  SettingsPlaytest(const Settings& settings, std::vector<std::string> env);

  Settings saved() const { return read_settings(state.path() / "settings"); }

  // Whether the saved settings come to satisfy `done` within the limit.
  bool saved_when(const std::function<bool(const Settings&)>& done,
                  std::chrono::seconds limit = std::chrono::seconds(30)) const;
};

}  // namespace kelvane::test
