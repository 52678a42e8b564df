#pragma once
// The windowed game's own state, the App, and the run that drives it from its desktop: the frame
// paced by the quality dials, the world's step over the shared scene with the window's own
// book-keeping (arrival lines, the player's saves, the clocks), and the end of the run. The same
// App runs --headless, with an offscreen target and no window.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/error.h"
#include "cli/option_values.h"
#include "collection/collection.h"
#include "feedback/report.h"
#include "feedback/report_shot.h"
#include "platform/file_picker.h"
#include "platform/gpu.h"
#include "platform/restart.h"
#include "render/perf_log.h"
#include "render/quality.h"
#include "render/stopwatch.h"
#include "scene/scene_catch.h"
#include "school/cast.h"
#include "school/pace.h"
#include "school/school_source.h"
#include "settings/admin.h"
#include "session/event_sink.h"
#include "session/frame_summary.h"
#include "session/session_event.h"
#include "session/view_change.h"
#include "settings/settings.h"
#include "text/fonts.h"
#include "tuning/tuning_host.h"
#include "visitors/lab_ideas.h"
#include "window/bait_for_run.h"
#include "window/desktop.h"
#include "window/frame_pacing.h"
#include "window/player_saves.h"
#include "window/player_store.h"
#include "window/tray.h"
#include "window/desktop_watch.h"
#include "window/update_watch.h"
#include "window/user_events.h"
#include "window/window_events.h"
#include "window/window_frame.h"
#include "window/world_clock.h"

namespace kelvane {

struct Scene;
struct AgentLink;
class SessionRecorder;

// The run's own values the start-up took from the command line; the rest of it is a recording's.
struct WindowRun {
  PointSize size;                  // the tank in points (--size)
  bool size_given = false;         // --size was given: the window opens at that size
  std::optional<PointXY> at;       // --at: where the window opens, in test mode
  std::uint64_t seed = 0;          // --seed
  double warmup = 0;               // --warmup: seconds the world is stepped before the first frame
  bool headless = false;
  bool paused = false;             // --paused: a headless world that does not move
  bool transparent = false;        // --transparent, beside the settings' switch
  bool panel = false;              // --panel: the menu opens at start, in test mode
  bool catch_lab = false;          // --catch-lab, in test mode
  std::optional<std::uint64_t> demo;  // --demo: a made-up school of that size
  std::optional<Pace> frenzy;      // the school's liveliness, before the settings' pace
  std::optional<Sizes> sizes;      // before the settings' sizes
};

// What the start-up read and hands the window.
struct WindowStart {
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
  bool test_mode = false;
  AdminState admin;  // as the start-up worked it out: hidden, locked (with the hash) or unlocked
  bool log_crashed = false;  // the last run's log ended with a crash line
  // How the run would start again (none: it cannot), and where the end tells the plan it kept.
  std::function<Result<RestartRequest>()> find_restart;
  std::optional<RestartRequest>* restart = nullptr;
  UpdateTake take_update;         // the update check's answer, when one was started
  FeedbackState* feedback = nullptr;  // where reports go; none: this run sends none
};

struct App {
  Desktop* desktop = nullptr;
  // The player's saves, off the frame's thread; the scene below holds the two stores over it, so
  // these go after it.
  std::unique_ptr<FileSaver> saves;
  std::unique_ptr<SavingTuningHost> tuning_host;  // the start's host, saving through `saves`
  std::unique_ptr<SavedBait> bait_file;
  WindowRun run;
  Settings settings;
  std::optional<std::filesystem::path> settings_path;
  PlayerStore* player = nullptr;
  Collection saved;  // what a save writes: the file's collection with this run's marks
  std::vector<CatchLogEntry> catch_log;
  bool test_mode = false;
  bool headless = false;
  std::optional<Gpu> gpu;        // the context everything drawn lives in: goes last
  std::optional<Stopwatch> stopwatch;  // the frame's GPU time, where the device has timestamps
  std::unique_ptr<Scene> scene;  // none until the target is made
  FramePacing pacing;
  QualityState quality;
  PointerState pointer;
  // Where the frame last read the pointer over the window: a move from there shows the menu button.
  std::optional<Vec2> pointer_read;
  bool pointer_read_once = false;
  PressState press;        // the left button's press in progress
  // The text of the last key, when the capture or a binding took it: that text is not typed after it.
  std::optional<std::string> key_text_taken;
  float wheel_rest = 0.0f;  // wheel points gathered towards the next page turn
  ViewMemory view;          // the menu's view as the session record last heard it
  EventSink* events = &no_events();  // the session record this run's events go to
  DesktopPointer* scene_pointer = nullptr;  // the scene's, in a window
  std::string shown_title;
  bool screenshot_asked = false;  // one-shot: the report's screenshot of this frame
  std::optional<ReportShot> report_shot;  // the report form's picture, the newest taken
  FeedbackState* feedback = nullptr;       // where reports go; none: this run sends none
  std::shared_ptr<AttachmentPicker> picker;  // the report form's open-file dialog, once opened
  Instant idle_checked_at{};
  Instant next_watch_at{};
  std::optional<PerfLog> perf;
  PerfSummary frame_summary;  // the session record's perf and hitch lines
  std::uint64_t frame_count = 0;  // frames taken, drawn or (showing the last picture again) not
  bool show_again = false;        // the window lost its picture: the next frame presents it even unchanged
  double step_ms = 0.0;
  MinuteClock minute;
  bool recording = false;  // this run's session record started
  bool crashed_last_time = false;  // the last run ended in a crash (its record or its log says so)
  bool exited = false;  // the run's end was recorded
  std::function<Result<RestartRequest>()> find_restart;
  std::optional<RestartRequest> restart;  // the run ends to start again (once the lock is given up)
  std::uint64_t show_presses = 0;  // the lab's figure shows so far: the next takes its turn in the cycle
  std::unique_ptr<AgentLink> link;  // the agent link's switch and its agents
  // The window's own: where it opens, and the overlay switches in force.
  Placement placement;
  bool see_through = false;
  bool above = false;
  ThroughState through_state = ThroughState::Off;
  bool click_through_applied = false;
  bool click_over_control = false;  // the pointer's reading, latched while a button is held
  bool buttons_down = false;        // left, right or middle, as the desktop last reported them
  // The last frame's panel: the action it names for Escape (its regions are the scene's
  // `drawn_hits`, for the pointer and click-through).
  std::optional<PanelAction> escape_action;
  HotkeyFlags hotkeys;            // the hotkey threads' presses, taken before each wait
  bool hotkey_rearm = false;      // a back-keys press let the keys go: armed again after the menu
  bool rearm_after_menu = false;  // the menu has been used since
  LockIn lock_in;
  bool lock_in_taken = false;  // the lock-in keys could not be registered
  FullscreenOverride fullscreen_override = FullscreenOverride::None;
  ForegroundWindow last_foreground;  // what the last watch saw in front
  bool recently_active = true;  // keyboard or mouse used within the last 120 s (present until told)
  bool frames_off = false;       // the dials gave no frames at the last once-a-second check
  bool told_no_compositor = false;
  std::uint32_t glass_look = 0;  // for the glass made again with a re-made window
  UpdateWatch update;
  std::optional<Tray> tray;  // none in a headless run or when the icon could not be made
  App();
  ~App();
};

// The rate dials in force: the player's quality dials and the automatic rung.
PaceDials pace_dials(const App& app);

// The world's step by `dt` seconds over the scene, then the window's part: the arrival lines and
// sightings saved, and the local minute.
void step_world(App& app, double dt);

// One frame when it is due: the step by the frame's time, the sprites and the panel, the passes.
// Whether the frame was taken; one whose picture is the last one's is stepped but not drawn again.
bool draw_frame(App& app);

// What the window went through: a new size, frames stopped or resumed, a redraw.
void window_news(App& app, const WindowNews& news);

// The window's inner area has a new size in pixels: the tank becomes its size in points, each side
// at least 1 and at most the largest texture.
void resize_window(App& app, WindowSize size);

// Runs after the loop has handled what was pending: asks for the next frame (a headless run draws
// it here) and answers when the loop must wake next.
std::optional<Instant> before_wait(App& app);

// The `banked` setting as the visitors leave it at the end of a run; whether it changed (and the
// settings need saving).
bool keep_banked(Settings& settings, const WildState& visitors);

// The settings that mirror the visitors (the legendary species seen, the onboarding count, the bank
// and its list) brought in step; whether any changed.
bool sync_visitor_settings(Settings& settings, const WildState& visitors);

// After a catch the settings keep the scene's hidden list and swim counts (a first catch brings its
// species back, a later one swims one more); whether they changed.
bool keep_cast_settings(Settings& settings, const Scene& scene);

// A catch the scene landed, saved: counted in the collection file's copy and its length appended to
// the catch log, each saved whole. A brought visitor's catch saves nothing.
void book_catch(App& app, const LandedCatch& landed);

// A catch that completes themed sets, not a brought one: a bait worm of a random kind for each set
// (while bait is on); the sets' names, in order, for Zazirav's "theme done".
std::vector<std::string> reward_finished_sets(App& app, const LandedCatch& landed);

// What the run still holds saved as it ends: the bait file, and the settings as the visitors leave
// them. It runs twice at the end of every run: the bait is saved by each, the settings only on a
// change.
void exiting(App& app);

// The session record's end line, once however often the run is ended.
void end_run(App& app);

// The frame clock started now, so the first frame does not see the time spent opening.
void start_frame_clock(App& app);

// The App built from the start on its desktop: the GPU, the scene and the session record, then the
// warm-up.
Status start_app(App& app, WindowStart& start, Desktop& desktop);

// Hands each window event the desktop gathered since the last wake to `handle_window_event`.
void window_events(App& app);

// The run: the App built from the start, the target made, the loop driven until the desktop ends it.
Status run_window(WindowStart start, Desktop& desktop);

}  // namespace kelvane
