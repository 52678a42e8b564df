#pragma once
// The App commands tests' fixture: an App started small in a temporary folder, with its own session
// record and settings file. Its bodies are in app_commands_fixture.cpp, compiled once for the test
// programs that use it.

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "fake_desktop.h"
#include "session/session_record.h"
#include "session/session_recorder.h"
#include "settings/settings.h"
#include "temp_folder.h"
#include "tuning/fake_tuning_host.h"
#include "window/app.h"

namespace kelvane::test {

class AppCommands : public ::testing::Test {
 protected:
  TempFolder folder;
  testing_support::FakeTuningHost host;
  FakeDesktop desktop;
  // The test's own record, which its App is handed (it outlives the App).
  SessionRecorder recorder{session_frame};
  App app;
  std::filesystem::path settings_path = folder.path() / "settings";

  AppCommands();
  ~AppCommands() override;
  void SetUp() override;

  // What the record holds so far is passed over by `new_lines`.
  void read_from_here();
  SessionFile record;  // the test's record as `read_from_here` left it

  // Each line the test's record gained since `read_from_here`.
  std::vector<std::string> new_lines();

  // The settings file once everything handed to the saver is on the disk.
  Settings saved_settings();
  bool settings_saved();

  // The `setting` events the session record holds so far, by their pref word.
  std::vector<std::string> setting_events();

  // How many events of a kind the session record holds so far.
  int events_of_kind(const std::string& kind);
};

}  // namespace kelvane::test
