// The real game as a playtest on an 800 x 1000 tank with the menu open where the given settings
// remember it (Settings and a category), its data in a folder of the test's own.
#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <thread>

#include "settings/settings.h"
#include "temp_folder.h"
#include "window/x_display.h"

namespace kelvane::test {

struct SettingsPlaytest {
  XDisplay display{false, "1280x1100x24"};
  TempFolder home;
  TempFolder state;
  std::optional<GameRun> game;
  std::optional<std::string> id;  // the game's window, once it shows

  explicit SettingsPlaytest(const Settings& settings) {
    if (!display.ok()) return;
    write_file_bytes(state.path() / "settings", settings_text(settings));
    game.emplace(display, std::vector<std::string>{"--size", "800x1000", "--demo", "20", "--panel"}, home.path(),
                 std::vector<std::string>{"KELVANE_PLAYTEST=1", "KELVANE_STATE=" + state.path().string()});
    id = display.wait_for_window();
    std::this_thread::sleep_for(std::chrono::milliseconds(700));
  }

  Settings saved() const { return read_settings(state.path() / "settings"); }

  // Whether the saved settings come to satisfy `done` within ten seconds.
  bool saved_when(const std::function<bool(const Settings&)>& done) const {
    for (int i = 0; i < 100; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      if (done(saved())) return true;
    }
    return false;
  }
};

}  // namespace kelvane::test
