// The run after a crash, in the real window: the last session record ends in a panic line with no
// end line after it, and the tank says over its middle that the game crashed and where to report it.
#include <algorithm>
#include <chrono>

#include <gtest/gtest.h>

#include "temp_folder.h"
#include "window/screen_shot.h"
#include "window/x_display.h"
// It brings Xlib, whose macros would clash with the game's names: it comes last.
#include "window/x_viewer.h"

namespace kelvane::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// How many pixels of the rectangle are lit like the panel's ink on the dark water: pale and nearly
// grey, which a fish's colours are not.
int ink(const Screen& s, ScreenRect r) {
  if (!s.whole()) return -1;
  return pixels_where(s, r, [](const std::array<unsigned char, 3>& p) {
    const int lo = std::min({p[0], p[1], p[2]}), hi = std::max({p[0], p[1], p[2]});
    return lo > 170 && hi - lo < 48;
  });
}

// A data folder whose newest session record ends in a crash, started in test mode on an empty
// 800 x 600 tank (Zazirav away, his tips answered).
struct AfterACrash {
  XDisplay display{false};
  Viewer viewer{display};
  TempFolder home, state;
  std::optional<GameRun> game;
  std::optional<std::string> id;
  Geometry place;

  AfterACrash() {
    if (!display.ok()) return;
    write_file_bytes(state.path() / "settings", "zazirav_away=true\ntips=off\n");
    fs::create_directories(state.path() / "sessions");
    write_file_bytes(state.path() / "sessions" / "2020-01-01-000000-1.jsonl",
                     "{\"k\":\"launch\",\"f\":0,\"ms\":0}\n{\"k\":\"panic\",\"f\":9,\"ms\":300}\n");
    game.emplace(display, std::vector<std::string>{"--size", "800x600", "--demo", "0"}, home.path(),
                 std::vector<std::string>{"KELVANE_PLAYTEST=1", "KELVANE_STATE=" + state.path().string()});
    // The display draws its pointer into the picture: it waits off the tank.
    viewer.move_on_screen(1270, 710);
    id = display.wait_for_window();
    if (id) place = geometry_of(display, *id);
  }

  // The ink over the middle of the tank, where its notes show; -1 without a whole picture.
  int middle_ink() const {
    return ink(viewer.screen(1280, 720), {place.x + 60, place.y + 276, 680, 48});
  }
};

TEST(CrashNoticeWindow, TheRunAfterACrashSaysSoOverTheMiddleOfTheTank) {
  AfterACrash run;
  ASSERT_TRUE(run.id) << (run.game ? run.game->err() : "no display");
  EXPECT_TRUE(comes_within([&] { return run.middle_ink() > 200; }, 60s, 10ms)) << "no note over the tank\n"
                                                                                << run.game->err();
  // A note of 2.5 seconds: it goes again by itself.
  EXPECT_TRUE(comes_within([&] { return run.middle_ink() == 0; })) << "the note never went";
  EXPECT_EQ(run.game->finish(SIGTERM), 0) << run.game->err();
  // The tank says it; the terminal (the log) holds the crash already and is not told again.
  EXPECT_EQ(run.game->err().find("crashed last time"), std::string::npos) << run.game->err();
}

}  // namespace
}  // namespace kelvane::test
