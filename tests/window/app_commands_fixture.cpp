// The App commands tests' fixture (app_commands_fixture.h), compiled once.
#include "app_commands_fixture.h"

#include <fstream>

#include "settings_file.h"
#include "small_start.h"
#include "text_match.h"
#include "window/player_saves.h"
#include "window/window_start.h"

namespace kelvane::test {

namespace fs = std::filesystem;

AppCommands::AppCommands() = default;
AppCommands::~AppCommands() = default;

void AppCommands::SetUp() {
  WindowStart start = small_window_start(host);
  start.settings_path = settings_path;
  start.data_folder = folder.path();
  start.record = &recorder;
  // A fatal assert in SetUp keeps the test's body from running on an App that did not start.
  ASSERT_TRUE(start_app(app, start, desktop));
  ASSERT_EQ(list_sessions(folder.path() / "sessions").size(), 1u) << "no session record was started";
  // Moves the mark past what starting the App recorded, so a test's counts begin with its own
  // commands.
  read_from_here();
}

void AppCommands::read_from_here() {
  // Flushed before the listing, so the size noted in `record` covers events the recorder still
  // held; `new_lines` starts reading at that size.
  recorder.flush(true);
  record = list_sessions(folder.path() / "sessions").at(0);
}

// Does not move the mark: a second call gives the same lines again, with newer ones after them,
// until `read_from_here` is called.
std::vector<std::string> AppCommands::new_lines() {
  recorder.flush(true);
  std::ifstream in(record.path);
  in.seekg(static_cast<std::streamoff>(record.size));
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

Settings AppCommands::saved_settings() {
  // A save may still be waiting when a command returns, so the file is read only once the saver
  // has settled.
  settle_saves(app.saves, *app.session.events);
  return read_settings(settings_path);
}

bool AppCommands::settings_saved() {
  settle_saves(app.saves, *app.session.events);
  return fs::exists(settings_path);
}

std::vector<std::string> AppCommands::setting_events() {
  std::vector<std::string> prefs;
  // Needs "k" before "pref" in the line: a `setting` event whose pref is "opacity" gives the word
  // opacity.
  const TextPattern pref("\"k\"\\s*:\\s*\"setting\".*\"pref\"\\s*:\\s*\"([^\"]+)\"");
  for (const std::string& line : new_lines()) {
    if (const auto m = pref.first(line)) prefs.push_back((*m)[1]);
  }
  return prefs;
}

int AppCommands::events_of_kind(const std::string& kind) {
  int n = 0;
  const TextPattern of_kind("\"k\"\\s*:\\s*\"" + kind + "\"");
  for (const std::string& line : new_lines()) n += of_kind.found_in(line) ? 1 : 0;
  return n;
}

}  // namespace kelvane::test
