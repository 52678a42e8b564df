#pragma once
// The windowed game's own state, the App, and the run that drives it from its desktop: the frame
// paced by the quality dials, the world's step over the shared scene with the window's own
// book-keeping (arrival lines, the player's saves, the clocks), and the end of the run. The same
// App runs --headless, with an offscreen target and no window.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/error.h"
#include "platform/gpu.h"
#include "settings/settings.h"
#include "window/desktop_shell.h"
#include "window/frame_loop.h"
#include "window/input_state.h"
#include "window/player_saves.h"
#include "window/report_flow.h"
#include "window/restart_plan.h"
#include "window/run_session.h"
#include "window/run_window.h"  // the run itself
#include "window/window_run.h"

namespace kelvane {

struct Scene;
struct AgentLink;
struct WindowStart;
class AppWorker;

struct App {
  // The player's saves, off the frame's thread; the scene below holds the two stores over them, so
  // these go before it.
  PlayerSaves saves;
  WindowRun run;  // fixed at start, headless and test mode among them
  Settings settings;
  std::optional<Gpu> gpu;        // the context everything drawn lives in: goes last
  std::unique_ptr<Scene> scene;  // none until the target is made
  FrameLoop frame;
  InputState input;
  RunSession session;
  ReportFlow report;
  RestartPlan restart;
  std::unique_ptr<AgentLink> link;  // the agent link's switch and its agents
  // The work the frame never waits for; gone before the link, so a link file it writes is settled
  // before the link's own end removes it.
  std::unique_ptr<AppWorker> worker;
  DesktopShell shell;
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

// A catch that completes themed sets, not a brought one: a bait worm of a random kind for each set
// (while bait is on); the sets' names, in order, for Zazirav's "theme done".
std::vector<std::string> reward_finished_sets(App& app, const LandedCatch& landed);

// What the run still holds saved as it ends: the bait file, and the settings as the visitors leave
// them. It runs twice at the end of every run: the bait is saved by each, the settings only on a
// change.
void exiting(App& app);

// The App built from the start on its desktop: the GPU, the scene and the session record, then the
// warm-up.
Status start_app(App& app, WindowStart& start, Desktop& desktop);

// The App's GPU made over the window's context (`surface`) or offscreen, with the frame's stopwatch
// where the device has timestamps: at the start, and again for a re-made window.
Status make_app_gpu(App& app, GpuSurface surface);
// The GPU and its stopwatch dropped, once everything made on its context has gone.
void drop_app_gpu(App& app);

// Hands each window event the desktop gathered since the last wake to `handle_window_event`.
void window_events(App& app);

}  // namespace kelvane
