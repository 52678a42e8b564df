#pragma once
// The windowed game's own state, the App, and the run that drives it from its desktop: the frame
// paced by the quality dials, the world's step over the shared scene with the window's own
// book-keeping (arrival lines, the player's saves, the clocks), and the end of the run. The same
// App runs --headless, with an offscreen target and no window.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "base/error.h"
#include "cli/options.h"
#include "collection/collection.h"
#include "platform/gpu.h"
#include "render/perf_log.h"
#include "school/cast.h"
#include "school/school_source.h"
#include "settings/admin.h"
#include "settings/settings.h"
#include "tuning/tuning_host.h"
#include "visitors/lab_ideas.h"
#include "window/desktop.h"
#include "window/frame_pacing.h"
#include "window/player_store.h"
#include "window/world_clock.h"

namespace kelvane {

struct Scene;
struct AgentLink;

// What the start-up read and hands the window.
struct WindowStart {
  Options options;
  Settings settings;
  std::optional<std::filesystem::path> settings_path;  // none: this run writes no settings
  PlayerStore* player = nullptr;                       // none: this run saves none of the player's files
  Cast cast;
  SchoolSource school;
  Collection collection;  // as the game shows it
  Collection saved;       // as the collection file keeps it
  std::vector<CatchLogEntry> catch_log;
  LabState lab;
  TuningHost* tuning_host = nullptr;
  std::uint32_t glass_look = 0;
  bool test_mode = false;
  std::optional<std::filesystem::path> data_folder;  // none: this run keeps no files (and opens no agent link)
  AdminKind admin = AdminKind::Off;
};

struct App {
  Desktop* desktop = nullptr;
  Options options;
  Settings settings;
  std::optional<std::filesystem::path> settings_path;
  PlayerStore* player = nullptr;
  Collection saved;  // what a save writes: the file's collection with this run's marks
  std::vector<CatchLogEntry> catch_log;
  bool test_mode = false;
  bool headless = false;
  std::optional<Gpu> gpu;        // the context everything drawn lives in: goes last
  std::unique_ptr<Scene> scene;  // none until the target is made
  FramePacing pacing;
  Instant idle_checked_at{};
  Instant next_watch_at{};
  std::optional<PerfLog> perf;
  std::uint64_t frame_count = 0;
  double step_ms = 0.0;
  MinuteClock minute;
  FocusTimer focus;
  bool exited = false;  // the end-of-run steps ran
  std::unique_ptr<AgentLink> link;  // the agent link's switch and its agents
  App();
  ~App();
};

// The rate dials in force: the player's quality dials and the automatic rung.
PaceDials pace_dials(const App& app);

// The world's step by `dt` seconds over the scene, then the window's part: the arrival lines and
// sightings saved, the focus timer and the local minute.
void step_world(App& app, double dt);

// One frame when it is due: the step by the frame's time, the sprites and the panel, the passes.
// Whether a frame was drawn.
bool draw_frame(App& app);

// Runs after the loop has handled what was pending: asks for the next frame (a headless run draws
// it here) and answers when the loop must wake next.
std::optional<Instant> before_wait(App& app);

// The `banked` setting as the visitors leave it at the end of a run; whether it changed (and the
// settings need saving).
bool keep_banked(Settings& settings, const WildState& visitors);

// The end of a run, once however often it is asked: the settings as the visitors leave them.
void exiting(App& app);

// The run: the App built from the start, the target made, the loop driven until the desktop ends it.
Status run_window(WindowStart start, Desktop& desktop);

}  // namespace kelvane
