#pragma once
// What the start-up read and hands the window: the run's values, the player's settings and files,
// the school and the collection, and the services the run reaches the system through.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/error.h"
#include "collection/collection.h"
#include "platform/restart.h"
#include "school/cast.h"
#include "school/school_source.h"
#include "session/session_event.h"
#include "settings/admin.h"
#include "settings/settings.h"
#include "text/fonts.h"
#include "tuning/tuning_host.h"
#include "visitors/lab_ideas.h"
#include "window/bait_for_run.h"
#include "window/player_saves.h"
#include "window/update_watch.h"
#include "window/window_run.h"

namespace kelvane {

struct FeedbackState;
class SessionRecorder;

// What the start-up read and hands the window.
struct WindowStart {
  // Made, moved and ended in app_start.cpp: every member's constructor and destructor compile
  // there once, not in each unit that fills a start.
  WindowStart();
  WindowStart(WindowStart&&);
  WindowStart& operator=(WindowStart&&);
  ~WindowStart();

  WindowRun run;
  Settings settings;
  std::optional<std::filesystem::path> settings_path;  // none: this run writes no settings
  PlayerStore* player = nullptr;                       // none: this run saves none of the player's files
  // The folder the session record goes in; none: this run keeps no record.
  std::optional<std::filesystem::path> data_folder;
  // The record this run's events go to, started in `data_folder`; none: they go nowhere.
  SessionRecorder* record = nullptr;
  std::string os;  // the system's name and version, for the record's header
  LaunchEvent launch;
  Cast cast;
  SchoolSource school;
  Collection collection;  // as the game shows it
  Collection saved;       // as the collection file keeps it
  std::vector<CatchLogEntry> catch_log;
  LabState lab;
  BaitForRun bait;                 // read only by the lock's holder, never with --headless
  BaitStore* bait_store = nullptr;  // where the bait goes instead of its file (tests)
  SaveFunction save_file;           // how the saver saves a whole file; none: the whole-file save
  TuningHost* tuning_host = nullptr;
  FontFileReader font_reader;  // the system UI font's files
  std::uint32_t glass_look = 0;
  std::optional<std::uint32_t> prestige;  // the prestige record's count; none: this run keeps no player's files
  AdminState admin;  // as the start-up worked it out: hidden, locked (with the hash) or unlocked
  bool log_crashed = false;  // the last run's log ended with a crash line
  // How the run would start again (none: it cannot), and where the end tells the plan it kept.
  std::function<Result<RestartRequest>()> find_restart;
  std::optional<RestartRequest>* restart = nullptr;
  UpdateTake take_update;         // the update check's answer, when one was started
  FeedbackState* feedback = nullptr;  // where reports go; none: this run sends none
};

}  // namespace kelvane
