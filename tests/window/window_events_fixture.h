#pragma once
// The window input tests' fixture: an App started headless over a real offscreen scene and the
// tests' desktop, its input handed over as a window's would be (window_events_*gpu_test.cpp).

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "fake_desktop.h"
#include "menu/menu_state.h"
#include "scene/scene_parts.h"
#include "school/cast.h"
#include "school/school_source.h"
#include "species/packs.h"
#include "tuning/fake_tuning_host.h"
#include "window/app.h"
#include "window/window_events.h"
#include "window/window_start.h"

namespace kelvane::test {

class WindowEvents : public testing::Test {
 protected:
  void SetUp() override { start(false); }

  void start(bool lab, std::vector<std::string> hidden = {}) {
    desktop.window = false;
    app = std::make_unique<App>();
    WindowStart s;
    s.run.headless = true;
    s.run.size = {640.0f, 480.0f};
    s.run.warmup = 0.0;
    s.run.catch_lab = lab;
    s.settings.hidden = std::move(hidden);
    s.cast = build_cast(load_builtin_packs(), {}, s.settings.hidden);
    s.school = make_school_source(s.run.demo, s.run.seed, s.cast, AquariumKind{});
    s.tuning_host = &host;
    const Status started = start_app(*app, s, desktop);
    ASSERT_TRUE(started) << started.error().message;
    desktop.window = true;  // the scene is offscreen; its input comes as a window's would
  }

  MenuState& menu() { return scene_menu_state(*app->scene); }

  void key(NamedKey named, std::string text = {}, KeyModifiers mods = {}, bool repeat = false) {
    WindowEvent e;
    e.kind = WindowEvent::Kind::Key;
    e.down = true;
    e.key = named;
    e.text = std::move(text);
    e.modifiers = mods;
    e.repeat = repeat;
    handle_window_event(*app, e);
  }
  void typed(std::string text) {
    WindowEvent e;
    e.kind = WindowEvent::Kind::Text;
    e.text = std::move(text);
    handle_window_event(*app, e);
  }
  void move_to(float x, float y) {
    WindowEvent e;
    e.kind = WindowEvent::Kind::PointerMoved;
    e.x = x * scene_dpr(*app->scene);
    e.y = y * scene_dpr(*app->scene);
    handle_window_event(*app, e);
  }
  void wheel(float lines) {
    WindowEvent e;
    e.kind = WindowEvent::Kind::Wheel;
    e.x = lines;
    handle_window_event(*app, e);
  }

  testing_support::FakeTuningHost host;
  FakeDesktop desktop;
  std::unique_ptr<App> app;
};

}  // namespace kelvane::test
