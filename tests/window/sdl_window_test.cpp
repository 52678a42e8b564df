#include <fstream>

#include <gtest/gtest.h>

#include "json_fields.h"
#include "platform/os_version.h"
#include "session/session_record.h"
#include "text_match.h"
#include "x_display.h"
#include "window/screen_shot.h"

namespace kelvane::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// The share of a grid over the rectangle whose colour is the screen's outside the window.
double desktop_share(const Screen& screen, const Geometry& g) {
  if (screen.rgb.size() != std::size_t(screen.width) * std::size_t(screen.height) * 3) return -1.0;
  const auto desktop = screen.at(2, 2);
  int same = 0, all = 0;
  for (int y = g.y + 50; y < g.y + g.height - 10; y += 17) {
    for (int x = g.x + 10; x < g.x + g.width - 10; x += 23) {
      ++all;
      if (screen.at(x, y) == desktop) ++same;
    }
  }
  return all ? double(same) / all : -1.0;
}

// The desktop's share once it meets `wanted`, screenshots taken until then (a loaded machine draws
// its first frames late); the last share when it never does.
template <class Wanted>
double settled_share(const XDisplay& display, const Geometry& g, const fs::path& folder, Wanted wanted) {
  double share = -1.0;
  comes_within([&] {
    share = desktop_share(screenshot(display, 1280, 720, folder), g);
    return wanted(share);
  }, 60s, 250ms);
  return share;
}

std::vector<fs::path> records_in(const fs::path& data) {
  std::vector<fs::path> found;
  if (!fs::exists(data / "sessions")) return found;
  for (const auto& entry : fs::directory_iterator(data / "sessions"))
    if (entry.path().extension() == ".jsonl") found.push_back(entry.path());
  return found;
}

std::size_t count_of(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// A first run (no settings file): an undecorated "Kelvane" window asking to be maximised and kept
// above before it is mapped, restored at 80 % of the monitor centred, depth 32 and composited,
// the desktop showing through the water; SIGTERM ends it as closing would.
TEST(SdlWindow, AFirstRunOpensAnUndecoratedSeeThroughWindowAboveTheDesktop) {
  XDisplay display(true);
  ASSERT_TRUE(display.ok());
  TempFolder home, shots;
  GameRun game(display, {}, home.path());
  const auto id = display.wait_for_window();
  ASSERT_TRUE(id) << game.err();
  const Geometry g = geometry_of(display, *id);
  EXPECT_EQ(g.width, 1024);
  EXPECT_EQ(g.height, 576);
  EXPECT_EQ(g.x, 128);
  EXPECT_EQ(g.y, 72);
  EXPECT_EQ(g.depth, 32);
  const std::string props = display.tool({"xprop", "-id", *id});
  EXPECT_NE(props.find("_NET_WM_STATE(ATOM) = "), std::string::npos) << props;
  EXPECT_NE(props.find("_NET_WM_STATE_ABOVE"), std::string::npos) << props;
  EXPECT_NE(props.find("_NET_WM_STATE_MAXIMIZED_VERT"), std::string::npos) << props;
  EXPECT_NE(props.find("_MOTIF_WM_HINTS(_MOTIF_WM_HINTS) = 0x2, 0x0, 0x0, 0x0, 0x0"), std::string::npos) << props;
  EXPECT_EQ(props.find("WM_TRANSIENT_FOR"), std::string::npos) << props;
  EXPECT_EQ(props.find("_NET_WM_BYPASS_COMPOSITOR(CARDINAL) = 1"), std::string::npos) << props;
  EXPECT_NE(props.find("_NET_WM_ICON(CARDINAL) = "), std::string::npos);
  EXPECT_GT(settled_share(display, g, shots.path(), [](double s) { return s > 0.5 && s < 1.0; }), 0.5) << game.err();
  EXPECT_EQ(game.finish(SIGTERM), 0) << game.err();
  // The back keys and the lock-in keys are free on a fresh display: the first run's click-through
  // is on and nothing is refused.
  EXPECT_EQ(game.err().find("could not be registered"), std::string::npos) << game.err();
}

// A see-through run of a given size swims its fish over the desktop and keeps a session record
// that the checker passes as ended, with the system's name, the adapter and the window's size.
TEST(SdlWindow, ATransparentSizedRunSwimsOverTheDesktopAndEndsItsRecordOnSigterm) {
  XDisplay display(true);
  ASSERT_TRUE(display.ok());
  TempFolder home, shots, tools;
  const fs::path data = home.path() / ".local/share/kelvane";
  fs::create_directories(data);
  write_file_bytes(data / "settings", "");
  GameRun game(display, {"--transparent", "--size", "800x600", "--demo", "60"}, home.path());
  const auto id = display.wait_for_window();
  ASSERT_TRUE(id) << game.err();
  const Geometry g = geometry_of(display, *id);
  EXPECT_EQ(g.width, 800);
  EXPECT_EQ(g.height, 600);
  EXPECT_EQ(g.depth, 32);
  const double share = settled_share(display, g, shots.path(), [](double s) { return s > 0.5 && s < 1.0; });
  EXPECT_GT(share, 0.5);
  EXPECT_LT(share, 1.0);  // fish over it
  EXPECT_EQ(game.finish(SIGTERM), 0) << game.err();
  EXPECT_EQ(count_of(game.err(), "no compositor"), 0u);

  const auto records = records_in(data);
  ASSERT_EQ(records.size(), 1u) << game.err();
  std::ifstream in(records[0]);
  std::string header_line;
  std::getline(in, header_line);
  const test::JsonFields header(header_line);
  EXPECT_EQ(header.text("/os"), clean_header_text(os_version_text()));
  EXPECT_TRUE(header.text("/gpu").value_or("").ends_with(" (OpenGL)")) << header_line;
  EXPECT_EQ(header.at("/win"), "[800,600]") << header_line;
  // The launch event holds what the launch line said.
  const std::string err = game.err();
  const auto fish = first_match(err, "school (\\d+) fish");
  ASSERT_TRUE(fish) << err;
  EXPECT_NE(file_bytes(records[0]).find("\"k\":\"launch\",\"aquarium\":\"caught\",\"caught\":0,\"fish\":" +
                                        (*fish)[1] + ","),
            std::string::npos)
      << file_bytes(records[0]);
  const ProgramRun check = run_kelvane({"--check-log", records[0].string()}, tools.path());
  EXPECT_EQ(check.exit_code, 0) << check.out << check.err;
  EXPECT_NE(check.out.find(", ended"), std::string::npos) << check.out;
}

// With settings that keep the see-through switch off, the window draws its water, and keeps drawing it
// over the whole window once it is resized.
TEST(SdlWindow, APlainSettingsFileGivesWater) {
  XDisplay display(true);
  ASSERT_TRUE(display.ok());
  TempFolder home, shots;
  const fs::path data = home.path() / ".local/share/kelvane";
  fs::create_directories(data);
  write_file_bytes(data / "settings", "");
  GameRun game(display, {"--size", "800x600"}, home.path());
  const auto id = display.wait_for_window();
  ASSERT_TRUE(id) << game.err();
  const Geometry g = geometry_of(display, *id);
  EXPECT_EQ(g.depth, 24);
  EXPECT_LT(settled_share(display, g, shots.path(), [](double s) { return s >= 0.0 && s < 0.05; }), 0.05);
  // Resized, the frame is made again at the new size: water fills the whole window.
  display.tool({"xdotool", "windowmove", *id, "20", "20", "windowsize", *id, "1200", "500"});
  comes_within([&] { return geometry_of(display, *id).width == 1200; });
  const Geometry resized = geometry_of(display, *id);
  EXPECT_EQ(resized.width, 1200);
  EXPECT_LT(settled_share(display, resized, shots.path(), [](double s) { return s >= 0.0 && s < 0.05; }), 0.05);
  EXPECT_EQ(game.finish(SIGINT), 0) << game.err();
  ASSERT_EQ(records_in(data).size(), 1u);
  EXPECT_NE(file_bytes(records_in(data)[0]).find("\"k\":\"resize\",\"w\":1200,\"h\":500"), std::string::npos)
      << file_bytes(records_in(data)[0]);
}

// Without a compositor a see-through window would be black: it draws water and says so once.
TEST(SdlWindow, WithoutACompositorASeeThroughRunDrawsWaterAndSaysSoOnce) {
  XDisplay display(false);
  ASSERT_TRUE(display.ok());
  TempFolder home, shots;
  GameRun game(display, {"--transparent", "--size", "800x600"}, home.path());
  const auto id = display.wait_for_window();
  ASSERT_TRUE(id) << game.err();
  const Geometry g = geometry_of(display, *id);
  EXPECT_EQ(g.depth, 24);
  const auto lit = [&] {
    const Screen screen = screenshot(display, 1280, 720, shots.path());
    const auto water = screen.at(g.x + 40, g.y + 60);
    return desktop_share(screen, g) < 0.05 && int(water[0]) + water[1] + water[2] > 30;
  };
  // Not black and not the desktop: the water's colour.
  EXPECT_TRUE(comes_within(lit, 60s, 250ms));
  EXPECT_EQ(game.finish(SIGTERM), 0) << game.err();
  EXPECT_EQ(count_of(game.err(), "kelvane: no compositor is running, so the see-through tank shows its water\n"), 1u)
      << game.err();
}

// In test mode --at places the first window's outer corner.
TEST(SdlWindow, AtPlacesTheWindowInTestMode) {
  XDisplay display(true);
  ASSERT_TRUE(display.ok());
  TempFolder home, state;
  GameRun game(display, {"--at", "100,50", "--size", "640x480"}, home.path(),
               {"KELVANE_PLAYTEST=1", "KELVANE_STATE=" + state.path().string()});
  const auto id = display.wait_for_window();
  ASSERT_TRUE(id) << game.err();
  const Geometry g = geometry_of(display, *id);
  EXPECT_EQ(g.x, 100);
  EXPECT_EQ(g.y, 50);
  EXPECT_EQ(g.width, 640);
  EXPECT_EQ(game.finish(SIGTERM), 0) << game.err();
}

}  // namespace
}  // namespace kelvane::test
