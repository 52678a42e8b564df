// The agent pill in the real window: with an agent connected through the link, the pill at the top
// of the tank names it only while the "show agent pill" switch is on, as the settings file says.
#include <chrono>
#include <regex>
#include <thread>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/socket.h"
#include "socket_lines.h"
#include "window/x_display.h"

namespace kelvane::test {
namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;
using namespace std::chrono_literals;

struct Shot {
  int width = 0, height = 0;
  std::string rgb;
  std::array<std::uint8_t, 3> at(int x, int y) const {
    const std::size_t i = (std::size_t(y) * std::size_t(width) + std::size_t(x)) * 3;
    return {std::uint8_t(rgb[i]), std::uint8_t(rgb[i + 1]), std::uint8_t(rgb[i + 2])};
  }
};

// The window's own pixels, 8-bit RGB rows.
Shot window_shot(const XDisplay& display, const std::string& id, const fs::path& folder) {
  const std::string info = display.tool({"xwininfo", "-id", id});
  Shot shot;
  std::smatch m;
  if (std::regex_search(info, m, std::regex("Width:\\s+(\\d+)"))) shot.width = std::stoi(m[1]);
  if (std::regex_search(info, m, std::regex("Height:\\s+(\\d+)"))) shot.height = std::stoi(m[1]);
  const fs::path file = folder / "window.rgb";
  display.tool({"import", "-window", id, "-depth", "8", "rgb:" + file.string()});
  shot.rgb = file_bytes(file);
  return shot;
}

// The tank's top middle, where the agent pill stands, after the game has drawn with the agent
// connected: the window's pixels there.
struct PillRun {
  Shot shot;
  std::string err;
};

PillRun run_with_agent(bool pill) {
  PillRun out;
  XDisplay display(false);
  if (!display.ok()) return out;
  TempFolder home, state;
  // An empty tank: Zazirav alone and away, his tips answered.
  write_file_bytes(state.path() / "settings", std::string("admin=true\nagent_link=watch\nzazirav_away=true\ntips=off\n") +
                                                  "agent_pill=" + (pill ? "true" : "false") + "\n");
  GameRun game(display, {"--size", "640x400", "--demo", "0", "--admin"}, home.path(),
               {"KELVANE_PLAYTEST=1", "KELVANE_STATE=" + state.path().string(),
                "KELVANE_ADMIN_PASSCODE=kelvane-dev-admin"});
  const std::optional<std::string> id = display.wait_for_window();
  if (!id) {
    out.err = game.err();
    return out;
  }
  // The pointer away from the window, so no control fades in.
  display.tool({"xdotool", "mousemove", "1270", "710"});
  const fs::path file = state.path() / "mcp.json";
  for (int i = 0; i < 300 && file_bytes(file).find('\n') == std::string::npos; ++i) std::this_thread::sleep_for(100ms);
  const json found = json::parse(file_bytes(file), nullptr, false);
  if (!found.is_object()) {
    out.err = game.err();
    return out;
  }
  auto socket = connect_to_loopback(found["port"].get<std::uint16_t>());
  if (!socket) return out;
  std::string pending;
  write_all(*socket, json{{"client", "claude"}, {"quorl", 1}, {"token", found["token"]}}.dump() + "\n");
  (void)read_socket_line(*socket, pending, SocketClock::now() + 10s);
  // The game says the hello between frames; then the pill eases in.
  for (int i = 0; i < 100 && game.err().find("kelvane: claude connected") == std::string::npos; ++i)
    std::this_thread::sleep_for(100ms);
  std::this_thread::sleep_for(1500ms);
  TempFolder shots;
  out.shot = window_shot(display, *id, shots.path());
  out.err = game.err();
  return out;
}

TEST(TankPillsWindow, TheAgentPillFollowsItsSwitch) {
  const PillRun off = run_with_agent(false);
  const PillRun on = run_with_agent(true);
  ASSERT_GT(off.shot.width, 0) << off.err;
  ASSERT_EQ(off.shot.rgb.size(), std::size_t(off.shot.width) * std::size_t(off.shot.height) * 3) << off.err;
  ASSERT_EQ(on.shot.rgb.size(), off.shot.rgb.size()) << on.err;
  EXPECT_NE(off.err.find("kelvane: claude connected"), std::string::npos) << off.err;
  EXPECT_NE(on.err.find("kelvane: claude connected"), std::string::npos) << on.err;
  // The pill: a 32-point glass pill at the top row, about the middle of the 640-point tank.
  int differ = 0;
  for (int y = 40; y < 84; ++y)
    for (int x = 160; x < 480; ++x) {
      const auto a = off.shot.at(x, y), b = on.shot.at(x, y);
      int d = 0;
      for (int c = 0; c < 3; ++c) d += std::abs(int(a[c]) - int(b[c]));
      if (d > 24) ++differ;
    }
  EXPECT_GT(differ, 200) << "the pill should show only with its switch on";
}

}  // namespace
}  // namespace kelvane::test
