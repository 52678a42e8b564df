// The App's start: its window, GPU and scene opened from what the start-up read (the scene's part in
// app_open.cpp), and the run that drives it, apart from the frame's work (app.cpp) and from making
// and ending an App (app_life.cpp).
#include "window/app.h"
#include "window/app_work.h"

#include <memory>
#include <optional>
#include <utility>

#include "menu/guide/guide_bubble.h"  // the update answer the shell takes
#include "platform/gpu.h"
#include "school/pick_tables.h"
#include "window/app_open.h"
#include "window/link_switch.h"
#include "window/report_commands.h"
#include "window/user_events.h"
#include "window/window_start.h"

namespace kelvane {

WindowStart::WindowStart() = default;
WindowStart::WindowStart(WindowStart&&) = default;
WindowStart& WindowStart::operator=(WindowStart&&) = default;
WindowStart::~WindowStart() = default;

Status make_app_gpu(App& app, GpuSurface surface) {
  auto gpu = request_gpu(new_gpu_instance(), surface);
  if (!gpu) return std::unexpected(gpu.error());
  app.gpu = std::move(*gpu);
  start_stopwatch(app.frame, *app.gpu);
  prepare_report_screenshots(app);
  return {};
}

void drop_app_gpu(App& app) {
  app.frame.warm.reset();
  drop_report_screenshots(app);
  drop_stopwatch(app.frame);
  app.gpu.reset();
}

Status start_app(App& app, WindowStart& start, Desktop& desktop) {
  if (start.record) send_session_events(app.session, *start.record);
  app.saves.saver = new_player_saver(start.save_file, desktop);
  // An answer only has the loop run once more: it is taken before the loop waits again.
  app.worker = std::make_unique<AppWorker>([&desktop] { desktop.post([] {}); });
  // The species' reaches are a table built on first use, which is the first landed catch's release
  // swim or the first glance card: its hundred and eight art files parsed held that frame for
  // about 100 ms on a software-rendered machine. Built here on the worker, no frame builds it.
  run_off_frame(app, []() -> AppWorker::Answer {
    (void)species_reaches();
    return {};
  });
  app.run = start.run;
  app.run.headless = !desktop.has_window();
  app.settings = start.settings;
  app.saves.settings_path = start.settings_path;
  app.restart.find = start.find_restart;
  app.saves.player = start.player;
  app.saves.saved = start.saved;
  app.saves.catch_log = start.catch_log;
  app.frame.pacing.paused = start.run.paused;
  app.link = std::make_unique<AgentLink>();
  app.link->folder = start.data_folder;
  app.report.feedback = start.feedback;
  start_shell(app.shell, desktop, app.run.headless, start.glass_look, std::move(start.take_update),
              [&app](UserEvent event) { app.shell.desktop->post([&app, event] { handle_user_event(app, event); }); });
  if (Status opened = open_app_scene(app, start); !opened) return opened;
  ready_report_screenshot(app);
  return {};
}

Status run_window(WindowStart start, Desktop& desktop) {
  App app;
  if (Status made = start_app(app, start, desktop); !made) return made;
  sync_agent_link(app);
  std::optional<Instant> deadline = before_wait(app);
  while (desktop.wait_until(deadline)) {
    window_news(app, desktop.take_window_news());
    window_events(app);
    deadline = before_wait(app);
  }
  // The loop's own end, then the run's: what the run holds is saved by each, the end said once.
  exiting(app);
  end_session(app.session);
  exiting(app);
  if (start.restart) *start.restart = app.restart.plan;
  return {};
}

}  // namespace kelvane
