// The report's thanks in the real window: a bug report typed into the form and sent with Ctrl+Enter
// is thanked by a toast over the middle of the window, where the form stood, and the toast goes on
// its own. The report stays in the outbox: the courier's address is a closed loopback port.
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "settings/settings.h"
#include "window/riding_game.h"

namespace kelvane::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// The 800 x 600 window's bug button among the corner buttons at the top right while the menu is
// open; where the pointer waits, off the window.
constexpr int bug_x = 704;
constexpr int bug_y = 68;

// The bytes of a screen rectangle, to tell two pictures of it apart.
std::string crop(const Screen& s, ScreenRect r) {
  std::string out;
  if (!s.whole()) return out;
  for (int y = r.y; y < r.y + r.height; ++y)
    out.append(s.rgb, (std::size_t(y) * std::size_t(s.width) + std::size_t(r.x)) * 3, std::size_t(r.width) * 3);
  return out;
}

TEST(ReportToastWindow, TheReportsThanksIsAToastThatGoes) {
  XDisplay display(false);
  ASSERT_TRUE(display.ok());
  Viewer viewer(display);
  TempFolder home, state;
  Settings s;
  s.tips = Tips::Off;
  s.zazirav_away = true;
  s.menu_tab = Place::Settings;
  s.settings_tab = Category::Window;
  write_file_bytes(state.path() / "settings", settings_text(s));
  GameRun game(display, {"--size", "800x600", "--demo", "0", "--panel"}, home.path(),
               {"KELVANE_PLAYTEST=1", "KELVANE_STATE=" + state.path().string(),
                "KELVANE_ENDPOINT=https://127.0.0.1:9"});
  const std::optional<std::string> id = display.wait_for_window();
  ASSERT_TRUE(id) << game.err();
  const Geometry place = geometry_of(display, *id);
  ASSERT_TRUE(record_comes(state.path(), "panel", "open", true)) << game.err();
  const auto keep = [&](const std::string& name) {
    if (const char* folder = std::getenv("KELVANE_SHOTS"))
      display.tool({"import", "-window", "root", (fs::path(folder) / (name + ".png")).string()});
  };

  display.tool({"xdotool", "mousemove", "--window", *id, "--sync", std::to_string(bug_x), std::to_string(bug_y), "click",
                "1"});
  ASSERT_TRUE(record_comes(state.path(), "form", "state", "opened")) << game.err();
  display.tool({"xdotool", "mousemove", "1270", "710"});
  display.tool({"xdotool", "type", "the fish hide behind the cog"});
  keep("toast-0-form");
  display.tool({"xdotool", "key", "ctrl+Return"});
  ASSERT_TRUE(record_comes(state.path(), "form", "state", "sent")) << game.err();

  // The toast's band, 56 to 24 points above the window's middle; the centre note would stand lower.
  const ScreenRect band{place.x + 400 - 160, place.y + 300 - 54, 320, 28};
  std::vector<std::string> seen;
  Clock::time_point still_since = Clock::now();
  const auto end = Clock::now() + 60s;
  while (Clock::now() < end) {
    std::string now = crop(viewer.screen(1280, 720), band);
    if (seen.empty() || now != seen.back()) still_since = Clock::now();
    if (seen.size() == 1) keep("toast-1-shown");
    seen.push_back(std::move(now));
    // Gone: the band has not changed for three seconds.
    if (Clock::now() - still_since >= 3s) break;
    std::this_thread::sleep_for(20ms);
  }
  keep("toast-2-gone");
  ASSERT_GE(seen.size(), 2u);
  const std::string& gone = seen.back();
  int differing = 0;
  for (const std::string& shot : seen) {
    int bytes = 0;
    for (std::size_t i = 0; i < std::min(shot.size(), gone.size()); ++i)
      if (std::abs(int(std::uint8_t(shot[i])) - int(std::uint8_t(gone[i]))) > 24) ++bytes;
    differing = std::max(differing, bytes);
  }
  EXPECT_GT(differing, 300) << "no toast showed over the window's middle after the report was sent";
}

}  // namespace
}  // namespace kelvane::test
