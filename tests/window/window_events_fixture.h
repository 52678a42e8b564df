#pragma once
// The window input tests' fixture: an App started headless over a real offscreen scene and the
// tests' desktop, its input handed over as a window's would be (window_events_*gpu_test.cpp). Its
// bodies are in window_events_fixture.cpp, compiled once for the test units that use it.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "fake_desktop.h"
#include "menu/menu_state.h"
#include "scene/scene_parts.h"
#include "tuning/fake_tuning_host.h"
#include "window/app.h"
#include "window/window_event.h"
#include "window/window_events.h"

namespace kelvane::test {

class WindowEvents : public testing::Test {
 protected:
  WindowEvents();
  ~WindowEvents() override;
  void SetUp() override { start(false); }

  void start(bool lab, std::vector<std::string> hidden = {});

  MenuState& menu() { return scene_menu_state(*app->scene); }

  void key(NamedKey named, std::string text = {}, KeyModifiers mods = {}, bool repeat = false);
  void typed(std::string text);
  void move_to(float x, float y);
  void wheel(float lines);

  testing_support::FakeTuningHost host;
  FakeDesktop desktop;
  std::unique_ptr<App> app;
};

}  // namespace kelvane::test
