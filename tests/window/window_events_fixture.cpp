// The window input tests' fixture (window_events_fixture.h), compiled once.
#include "window_events_fixture.h"

#include <utility>

#include "school/cast.h"
#include "school/school_source.h"
#include "species/packs.h"
#include "window/window_start.h"

namespace kelvane::test {

WindowEvents::WindowEvents() = default;
// Members are destroyed in reverse order, so app goes before the desktop and tuning host it was
// started with.
WindowEvents::~WindowEvents() = default;

void WindowEvents::start(bool lab, std::vector<std::string> hidden) {
  desktop.window = false;
  // A test that starts again resets app first, or the old App would still live while the new one
  // is built.
  app = std::make_unique<App>();
  WindowStart s;
  s.run.headless = true;
  s.run.size = {640.0f, 480.0f};
  s.run.warmup = 0.0;
  s.run.catch_lab = lab;
  s.settings.hidden = std::move(hidden);
  // Read from the settings, since hidden was moved from just above.
  s.cast = build_cast(load_builtin_packs(), {}, s.settings.hidden);
  s.school = make_school_source(s.run.demo, s.run.seed, s.cast, AquariumKind{});
  s.tuning_host = &host;
  const Status started = start_app(*app, s, desktop);
  // A failure leaves only this function: a test body that called it runs on.
  ASSERT_TRUE(started) << started.error().message;
  desktop.window = true;  // the scene is offscreen; its input comes as a window's would
}

// Sends the press alone; no release follows.
void WindowEvents::key(NamedKey named, std::string text, KeyModifiers mods, bool repeat) {
  WindowEvent e;
  e.kind = WindowEvent::Kind::Key;
  e.down = true;
  e.key = named;
  e.text = std::move(text);
  e.modifiers = mods;
  e.repeat = repeat;
  handle_window_event(*app, e);
}

void WindowEvents::typed(std::string text) {
  WindowEvent e;
  e.kind = WindowEvent::Kind::Text;
  e.text = std::move(text);
  handle_window_event(*app, e);
}

// Takes points and sends pixels: at a scale of 2, (300, 200) goes as (600, 400).
void WindowEvents::move_to(float x, float y) {
  WindowEvent e;
  e.kind = WindowEvent::Kind::PointerMoved;
  e.x = x * scene_dpr(*app->scene);
  e.y = y * scene_dpr(*app->scene);
  handle_window_event(*app, e);
}

// The line count travels in x; y stays unset.
void WindowEvents::wheel(float lines) {
  WindowEvent e;
  e.kind = WindowEvent::Kind::Wheel;
  e.x = lines;
  handle_window_event(*app, e);
}

}  // namespace kelvane::test
