// The Admin category's passcode box in the real window: typed on the keyboard, Return unlocks, and
// the agent link the settings ask for starts only then. The passcode's check runs on the game's
// worker thread: held there, the frames go on and the box says "checking…" until it answers.
#include <chrono>
#include <fstream>
#include <optional>
#include <string>
#include <thread>

#include <sys/ptrace.h>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include "settings/settings.h"
#include "temp_folder.h"
#include "x_display.h"
#include "window/settings_playtest.h"

namespace kelvane::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// The game's thread of that name, once it has one.
std::optional<pid_t> thread_named(pid_t pid, const std::string& name) {
  std::optional<pid_t> found;
  (void)comes_within(
      [&] {
        std::error_code error;
        for (const fs::directory_entry& task : fs::directory_iterator(fs::path("/proc") / std::to_string(pid) / "task", error)) {
          std::string comm;
          std::getline(std::ifstream(task.path() / "comm"), comm);
          if (comm == name) found = static_cast<pid_t>(std::stoi(task.path().filename().string()));
        }
        return found.has_value();
      },
      10s, 50ms);
  return found;
}

// One thread of the game held still while the rest of it runs: stopped by the tracer, let go at the end.
class HeldThread {
 public:
  explicit HeldThread(pid_t tid) : tid_(tid) {
    if (::ptrace(PTRACE_SEIZE, tid_, nullptr, nullptr) != 0) return;
    int status = 0;
    held_ = ::ptrace(PTRACE_INTERRUPT, tid_, nullptr, nullptr) == 0 && ::waitpid(tid_, &status, __WALL) == tid_;
  }
  ~HeldThread() { release(); }
  bool held() const { return held_; }
  void release() {
    if (std::exchange(held_, false)) (void)::ptrace(PTRACE_DETACH, tid_, nullptr, nullptr);
  }

 private:
  pid_t tid_;
  bool held_ = false;
};

// The window as it shows now, 8-bit RGB rows of the 800 x 1000 tank (empty when torn).
std::string window_rgb(const SettingsPlaytest& run, const fs::path& folder) {
  const fs::path file = folder / "window.rgb";
  run.display.tool({"import", "-window", *run.id, "-depth", "8", "rgb:" + file.string()});
  std::string rgb = file_bytes(file);
  if (rgb.size() != 800u * 1000u * 3u) rgb.clear();
  return rgb;
}

// How many pixels of a box of the 800 x 1000 window's RGB rows are lit like the panel's text.
int lit_in(const std::string& rgb, int x0, int y0, int x1, int y1) {
  if (rgb.size() != 800u * 1000u * 3u) return -1;
  int n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      const std::size_t i = (std::size_t(y) * 800u + std::size_t(x)) * 3u;
      n += int(static_cast<unsigned char>(rgb[i])) + int(static_cast<unsigned char>(rgb[i + 1])) +
                       int(static_cast<unsigned char>(rgb[i + 2])) >
                   450
               ? 1
               : 0;
    }
  return n;
}

// Where the locked Admin page of the 800 x 1000 tank writes the typed passcode's stars, and the note
// under them ("checking…"); unlocked, the page shows other rows there.
constexpr int row_left = 446, row_right = 560;
constexpr int stars_top = 329, stars_bottom = 338;
constexpr int note_top = 355, note_bottom = 367;

// The development build's passcode (cmake/admin.cmake), typed into the locked Admin page.
TEST(AdminUnlockWindow, ThePasscodeTypedInTheAdminPageIsCheckedOffTheFrameThenUnlocksAndStartsTheLink) {
  Settings settings;
  settings.admin = true;
  settings.agent_link = LinkLevel::Watch;
  settings.menu_tab = Place::Settings;
  settings.settings_tab = Category::Admin;
  SettingsPlaytest run(settings);
  ASSERT_TRUE(run.display.ok());
  ASSERT_TRUE(run.id) << run.game->err();
  ASSERT_TRUE(run.panel_drawn) << run.game->err();
  GameRun& game = *run.game;
  run.display.tool({"xdotool", "mousemove", "--window", *run.id, "200", "500"});
  run.display.tool({"xdotool", "windowfocus", "--sync", *run.id});
  // Locked, the link the settings ask for does not run.
  EXPECT_EQ(game.err().find("agents can connect"), std::string::npos) << game.err();
  run.display.tool({"xdotool", "type", "--delay", "20", "kelvane-dev-admin"});
  TempFolder shots;

  // The worker held still: the check waits for it, and the frames go on without it.
  const std::optional<pid_t> worker = thread_named(game.pid(), "kelvane-worker");
  ASSERT_TRUE(worker) << game.err();
  HeldThread held(*worker);
  ASSERT_TRUE(held.held()) << "the test cannot hold a thread of the game (ptrace refused)";
  run.display.tool({"xdotool", "key", "Return"});
  // A frame with the typed stars gone and the note under them, the page still locked.
  const bool checking = comes_within(
      [&] {
        const std::string shot = window_rgb(run, shots.path());
        return lit_in(shot, row_left, stars_top, row_right, stars_bottom) == 0 &&
               lit_in(shot, row_left, note_top, row_right, note_bottom) >= 100 &&
               game.err().find("Admin unlocked") == std::string::npos;
      },
      30s, 100ms);
  EXPECT_TRUE(checking) << "no frame said \"checking…\" while the passcode was checked";
  held.release();
  EXPECT_TRUE(err_comes(game, "kelvane: Admin unlocked for this session\n")) << game.err();
  EXPECT_TRUE(err_comes(game, "kelvane: agents can connect")) << game.err();
  EXPECT_EQ(game.finish(SIGTERM), 0) << game.err();
}

}  // namespace
}  // namespace kelvane::test
