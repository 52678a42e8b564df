// A link the game hands the desktop, in the real window: the daily check finds a newer version,
// Zazirav says so with a Download button, and "yes" on its question starts the desktop's opener
// (xdg-open, here a stand-in that writes down its arguments) with the link as its one argument.
#include <signal.h>
#include <sys/stat.h>

#include <chrono>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "build_paths.h"
#include "feedback/https_test_server.h"
#include "temp_folder.h"
#include "window/x_display.h"

namespace kelvane::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr const char* download = "https://example.org/kelvane?get=1";

TEST(OpenLinkWindow, YesToTheUpdatesDownloadHandsTheLinkToTheDesktopsOpener) {
  XDisplay display(false);
  ASSERT_TRUE(display.ok());
  TempFolder home, state, tools;
  const nlohmann::json latest{{"version", "9.0.0"}, {"note", "Eels!"}, {"linux", download}};
  HttpsTestServer server(tools.path(), {{"/latest", {{{"body", latest.dump()}}}}, {"/v1/report", {{{"echo_id", true}}}}});
  ASSERT_TRUE(server.started());
  // The opener the game finds first on its PATH: one line an argument.
  const fs::path opened = tools.path() / "opened.txt";
  fs::create_directories(tools.path() / "bin");
  const fs::path opener = tools.path() / "bin" / "xdg-open";
  write_file_bytes(opener, "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> '" + opened.string() + "'; done\n");
  ::chmod(opener.c_str(), 0755);
  // Not a first run (a settings file), so the check runs; Zazirav is in to say it.
  write_file_bytes(state.path() / "settings", "tips=off\nupdate_check=true\n");

  std::vector<std::string> env{"DISPLAY=" + display.name(),
                               "PATH=" + (tools.path() / "bin").string() + ":/usr/bin:/bin",
                               "HOME=" + home.path().string(),
                               "LANG=C.UTF-8",
                               "SDL_AUDIODRIVER=dummy",
                               "KELVANE_PLAYTEST=1",
                               "KELVANE_STATE=" + state.path().string(),
                               "KELVANE_ENDPOINT=" + server.base(),
                               "KELVANE_ENDPOINT_CA=" + server.ca().string()};
  for (auto& e : sanitizer_environment()) env.push_back(std::move(e));
  const fs::path err = home.path() / ".game-err";
  const pid_t game = spawn_with({kelvane::test::kelvane_binary(), "--size", "800x600", "--demo", "10", "--at", "100,50"}, env,
                                home.path() / ".game-out", err);
  struct Ender {
    pid_t pid;
    ~Ender() { stop_child(pid); }
  } ender{game};
  const auto id = display.wait_for_window();
  ASSERT_TRUE(id) << file_bytes(err);

  // Zazirav parks at the top middle to say it: Download sits at (503, 206) of the window; the
  // question opens where the pointer pressed, its "yes" 82 points left and 30 down.
  const auto click = [&](int x, int y) {
    display.tool({"xdotool", "mousemove", "--window", *id, std::to_string(x - 3), std::to_string(y - 3)});
    display.tool({"xdotool", "mousemove", "--window", *id, std::to_string(x), std::to_string(y), "click", "1"});
  };
  // A loaded machine can take longer than one try's wait to carry the clicks out: a try whose link
  // was opened since is not made again, so the link is opened once.
  const auto link_opened = [&] {
    return !file_bytes(opened).empty() || record_comes(state.path(), "click", "did", "open_link", 1, 0s);
  };
  ASSERT_TRUE(comes_within([&] {
    if (link_opened()) return true;
    click(503, 206);
    click(421, 236);
    return record_comes(state.path(), "click", "did", "open_link", 1, 10s);
  }, 120s)) << file_bytes(err);
  EXPECT_TRUE(comes_within([&] { return file_bytes(opened) == std::string(download) + "\n"; })) << file_bytes(opened)
                                                                                               << file_bytes(err);
  // An opener that starts and ends says nothing.
  EXPECT_EQ(file_bytes(err).find("could not open"), std::string::npos) << file_bytes(err);
}

}  // namespace
}  // namespace kelvane::test
