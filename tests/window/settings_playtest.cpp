/*
 * Starts the real game for a window test: the settings file is written first, then the game is
 * launched on the test's display and its window awaited.
 */
#include "window/settings_playtest.h"

namespace kelvane::test {

// Without a display it returns early, leaving `game` and `id` empty, so a test checks them before
// use.
PlainGame::PlainGame() {
  if (!display.ok()) return;
  std::filesystem::create_directories(data);
  write_file_bytes(data / "settings", "");
  game.emplace(display, std::vector<std::string>{"--size", "800x600", "--demo", "20"}, home.path());
  id = display.wait_for_window();
}

SettingsPlaytest::SettingsPlaytest(const Settings& settings) {
  if (!display.ok()) return;
  write_file_bytes(state.path() / "settings", settings_text(settings));
  // KELVANE_STATE names the folder the settings were just written to, the same one `saved()` reads
  // back.
  game.emplace(display, std::vector<std::string>{"--size", "800x1000", "--demo", "20", "--panel"}, home.path(),
               std::vector<std::string>{"KELVANE_PLAYTEST=1", "KELVANE_STATE=" + state.path().string()});
  id = display.wait_for_window();
  // The first frame that shows the menu open is in the record: from then on it takes clicks.
  if (id) panel_drawn = record_comes(state.path(), "panel", "open", true);
}

SettingsPlaytest::SettingsPlaytest(const Settings& settings, std::vector<std::string> env) {
  if (!display.ok()) return;
  write_file_bytes(state.path() / "settings", settings_text(settings));
  // The two playtest variables go in ahead of the caller's own.
  env.insert(env.begin(), {"KELVANE_PLAYTEST=1", "KELVANE_STATE=" + state.path().string()});
  game.emplace(display, std::vector<std::string>{"--size", "800x1000", "--demo", "20", "--panel"}, home.path(),
               std::move(env));
  id = display.wait_for_window();
  if (id) panel_drawn = record_comes(state.path(), "panel", "open", true);
}

// Reads the settings file afresh every 100 ms until `done` accepts it; false once the limit
// passes.
bool SettingsPlaytest::saved_when(const std::function<bool(const Settings&)>& done, std::chrono::seconds limit) const {
  return comes_within([&] { return done(saved()); }, limit, std::chrono::milliseconds(100));
}

}  // namespace kelvane::test
