// frame_block_bench: the longest time each disk or hash action holds the frame's thread, on the App
// of a small headless tank on the GPU. See README.md.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <algorithm>
#include <array>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include <fmt/format.h>
#include <sys/resource.h>

#include "fake_desktop.h"
#include "feedback/report.h"
#include "platform/frame_read.h"
#include "platform/gpu.h"
#include "platform/process.h"
#include "session/event_sink.h"
#include "menu/menu_navigation.h"
#include "scene/scene.h"
#include "scene/scene_menu.h"
#include "settings/admin.h"
#include "small_start.h"
#include "temp_folder.h"
#include "tuning/fake_tuning_host.h"
#include "window/app.h"
#include "window/app_commands.h"
#include "window/app_work.h"
#include "window/link_switch.h"
#include "window/player_saves.h"
#include "window/report_commands.h"
#include "window/report_screenshot.h"
#include "window/window_events.h"
#include "window/window_start.h"

namespace {

using namespace kelvane;
using Clock = std::chrono::steady_clock;

// One hold: how long the call took, and whether the thread was taken off its core meanwhile by the
// scheduler (preempted: a busy machine's, not the call's) or went to sleep waiting (blocked).
struct Hold {
  double ms = 0;
  bool preempted = false;
  bool blocked = false;
};

// Every hold per action.
std::map<std::string, std::vector<Hold>> holds;

rusage thread_usage() {
  rusage usage{};
  ::getrusage(RUSAGE_THREAD, &usage);
  return usage;
}

// Runs `call` on the frame's thread and keeps its hold.
void held(const std::string& action, const std::function<void()>& call) {
  const rusage before = thread_usage();
  const Clock::time_point start = Clock::now();
  call();
  const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  const rusage after = thread_usage();
  holds[action].push_back(Hold{ms, after.ru_nivcsw != before.ru_nivcsw, after.ru_nvcsw != before.ru_nvcsw});
}

// The work handed away waited for (not counted: the frame does not wait for it), then what the
// loop does with its answers before it waits again (counted as the action's).
void settle(App& app, const std::string& action) {
  app.worker->drain();
  app.saves.saver->drain();
  held(action, [&] {
    take_worker_answers(app);
    say_failed_saves(app.saves, *app.session.events);
  });
  settle_worker(app);  // anything the answers handed over, for the next action's clean start
  settle_saves(app.saves, *app.session.events);
}

void typed(App& app, std::string text) {
  WindowEvent e;
  e.kind = WindowEvent::Kind::Text;
  e.text = std::move(text);
  handle_window_event(app, e);
}

void enter(App& app) {
  WindowEvent e;
  e.kind = WindowEvent::Kind::Key;
  e.down = true;
  e.key = NamedKey::Enter;
  handle_window_event(app, e);
}

}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
  // The game's own process: its heap's large blocks and its software rasteriser's one thread.
  return_large_blocks_when_freed();
  fewer_rasteriser_threads();
  TempFolder home;
  // Outside test mode, in a home of its own: the remembered unlock is sealed and saved for real.
  ::unsetenv("KELVANE_PLAYTEST");
  ::setenv("HOME", home.path().c_str(), 1);
  ::setenv("XDG_DATA_HOME", (home.path() / "data").c_str(), 1);
  const std::filesystem::path data = home.path() / "data" / "kelvane";
  std::filesystem::create_directories(data);

  testing_support::FakeTuningHost host;
  test::FakeDesktop desktop;
  // The window's present reads the frame into the window's picture, so it waits for the frame's
  // drawing: a plain frame and one that takes the report's picture wait alike here, one pixel read.
  desktop.on_present = [](const GpuTarget& frame) {
    std::array<std::uint8_t, 4> pixel{};
    read_frame_rect(frame, GpuRect{0, 0, 1, 1}, pixel, 1);
  };
  WindowStart start = test::small_window_start(host);
  start.data_folder = data;
  start.settings_path = data / "settings";
  start.settings.admin = true;
  start.settings.agent_link = LinkLevel::Off;
  start.admin.kind = AdminKind::Locked;
  const std::optional<std::string_view> hash = built_in_admin_hash();
  if (!hash) {
    std::fprintf(stderr, "frame_block_bench: this build has no Admin (KELVANE_ADMIN_HASH is empty)\n");
    return 1;
  }
  start.admin.hash = std::string(*hash);
  FeedbackState feedback;
  feedback.data_folder = data;
  start.feedback = &feedback;
  App app;
  if (!start_app(app, start, desktop)) {
    std::fprintf(stderr, "frame_block_bench: the App did not start\n");
    return 1;
  }
  desktop.window = true;
  // The picture's copy grows with the frame: measured at a usual window's size, not the small start's.
  desktop.size = WindowSize{1280, 720, 1.0f};
  resize_window(app, *desktop.size);
  (void)draw_frame(app);
  AdminState& admin = app.scene->menu->settings.admin;
  std::uint32_t shot_width = 0, shot_height = 0;  // the picture's, printed with the figures

  for (int round = 0; round < rounds; ++round) {
    // The development passcode typed and checked; its answer unlocks, the unlock remembered.
    if (admin.kind != AdminKind::Locked) run_command(app, command::HideAdmin{});
    set_admin_kind(app, AdminKind::Locked);
    admin.wait_until.reset();
    admin.remember = true;
    MenuState& menu = app.scene->menu->menu;
    open_menu_place(menu, Place::Settings);
    menu.settings_draft.search.clear();
    menu.category = Category::Admin;
    held("passcode checked: typed", [&] { typed(app, "kelvane-dev-admin"); });
    held("passcode checked: enter", [&] { enter(app); });
    // The App carries out what the box asked for at its step: timed as a frame's, not the action's.
    step_world(app, 1.0 / 60.0);
    if (admin.note != "checking…") {
      std::fprintf(stderr, "frame_block_bench: the passcode box did not take the passcode\n");
      return 1;
    }
    held("passcode checked: handed", [&] { take_worker_answers(app); });
    settle(app, "passcode checked: answer");
    // A remembered unlock on its own: sealed and saved.
    held("remembered unlock", [&] { run_command(app, command::Unlocked{true}); });
    settle(app, "remembered unlock");

    // The link on (opened, its first snapshot writing the file) and off (closed, the file removed).
    desktop.clock += std::chrono::milliseconds(20);
    held("link on", [&] {
      app.settings.agent_link = LinkLevel::Watch;
      sync_agent_link(app);
    });
    settle(app, "link on");
    held("link off", [&] {
      app.settings.agent_link = LinkLevel::Off;
      sync_agent_link(app);
    });
    settle(app, "link off");

    // A catch saved: the collection and the catch log handed over whole.
    held("catch saved", [&] { save_collection(app.saves); });
    held("catch saved", [&] {
      save_player_file(app.saves, SavedFile::CatchLog, data / "catches.log", std::string(64 * 1024, 'c'));
    });
    // A setting changed and saved.
    settle(app, "catch saved");
    held("setting saved", [&] { run_command(app, command::Toggle{Switch::ClearCentre}); });
    settle(app, "setting saved");

    // A report sent with its screenshot: the picture's copy started behind a frame's present (the
    // frame's own work is a plain frame's) and its other bands a turn each, picked up between frames
    // once the GPU has done it (waited for here, not counted: the frame does not wait), packed on
    // the worker and shown; then the draft handed over.
    desktop.clock += std::chrono::milliseconds(40);
    (void)draw_frame(app);
    ask_report_screenshot(app.report);
    held("report sent: picture started", [&] { capture_report_screenshot(app); });
    while (app.report.reading && !report_rows_started(*app.report.reading))
      held("report sent: picture's rest", [&] { take_report_screenshot(app); });
    (void)wait_gpu();
    held("report sent: picture picked", [&] { take_report_screenshot(app); });
    settle(app, "report sent: picture picked");
    if (!app.report.shot) {
      std::fprintf(stderr, "frame_block_bench: the report's picture did not come\n");
      return 1;
    }
    shot_width = app.report.shot->width;
    shot_height = app.report.shot->height;
    Draft draft;
    draft.kind = ReportKind::Bug;
    draft.text = fmt::format("round {}", round);
    draft.shot = true;
    held("report sent: handed over", [&] { send_feedback(app, draft); });
    settle(app, "report sent: handed over");
  }
  // A frame with nothing else going on, for comparison.
  for (int i = 0; i < rounds; ++i) {
    desktop.clock += std::chrono::milliseconds(40);
    held("a plain frame", [&] { (void)draw_frame(app); });
  }
  exiting(app);
  if (admin.kind != AdminKind::Unlocked) {
    std::fprintf(stderr, "frame_block_bench: the passcode did not unlock\n");
    return 1;
  }

  std::printf("cores %u, rounds %d, frame %ux%u\n", std::thread::hardware_concurrency(), rounds,
              shot_width, shot_height);
  // A busy machine preempts the thread mid-call: the median, and the longest of the holds that were
  // not preempted, say what the call itself costs. A hold that blocked waited for another thread.
  std::printf("%-30s %10s %10s %12s %10s %8s\n", "", "longest ms", "median ms", "unpreempted", "preempted",
              "blocked");
  for (auto& [action, all] : holds) {
    std::ranges::sort(all, {}, &Hold::ms);
    double calm = 0;
    int preempted = 0, blocked = 0;
    for (const Hold& h : all) {
      if (h.preempted) ++preempted;
      else calm = std::max(calm, h.ms);
      if (h.blocked) ++blocked;
    }
    std::printf("%-30s %10.3f %10.3f %12.3f %10d %8d\n", action.c_str(), all.back().ms, all[all.size() / 2].ms, calm,
                preempted, blocked);
  }
  return 0;
}
