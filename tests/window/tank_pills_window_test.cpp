// The tank's pills in the real window: with an agent connected through the link, the pill at the top
// of the tank names it only while the "show agent pill" switch is on, as the settings file says; and
// the "show new fish" and "tries left" switches, flipped in the menu, put the "new" tag over a
// visitor of a species not caught yet and the tries pill over the tank while the visitor is held.
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <thread>

#include <gtest/gtest.h>

#include "catch/wild_pool.h"
#include "json_fields.h"
#include "link_hello.h"
#include "platform/socket.h"
#include "settings/settings.h"
#include "settings_file.h"
#include "socket_lines.h"
#include "species/species_table.h"
#include "text_match.h"
#include "window/ridden_settings.h"
#include "window/riding_game.h"
#include "window/x_display.h"

namespace kelvane::test {
namespace {

namespace fs = std::filesystem;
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
  if (const auto m = first_match(info, "Width:\\s+(\\d+)")) shot.width = std::stoi((*m)[1]);
  if (const auto m = first_match(info, "Height:\\s+(\\d+)")) shot.height = std::stoi((*m)[1]);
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

PillRun run_with_agent(bool pill, const std::string& agent = "claude") {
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
  const test::JsonFields found(file_bytes(file));
  if (!found.at("").value_or("").starts_with("{")) {
    out.err = game.err();
    return out;
  }
  auto socket = connect_to_loopback(static_cast<std::uint16_t>(found.number("/port").value_or(0)));
  if (!socket) return out;
  std::string pending;
  (void)write_all(*socket, test::link_hello(found.text("/token").value_or(""), agent) + "\n");
  (void)read_socket_line(*socket, pending, SocketClock::now() + 10s);
  // The game says the hello between frames; then the pill eases in.
  for (int i = 0; i < 100 && game.err().find("kelvane: " + agent + " connected") == std::string::npos; ++i)
    std::this_thread::sleep_for(100ms);
  std::this_thread::sleep_for(1500ms);
  TempFolder shots;
  out.shot = window_shot(display, *id, shots.path());
  out.err = game.err();
  return out;
}

// The columns of the pill's band (the top 44 rows under the caption, the middle half of the tank)
// where two pictures differ, as the first and last such column; none when they do not differ.
struct Span {
  int differ = 0;
  int left = 0, right = -1;
  int width() const { return right - left + 1; }
};
Span pill_span(const Shot& off, const Shot& on) {
  Span span{0, on.width, -1};
  for (int y = 40; y < 84; ++y)
    for (int x = 160; x < 480; ++x) {
      const auto a = off.at(x, y), b = on.at(x, y);
      int d = 0;
      for (int c = 0; c < 3; ++c) d += std::abs(int(a[c]) - int(b[c]));
      if (d <= 24) continue;
      ++span.differ;
      span.left = std::min(span.left, x);
      span.right = std::max(span.right, x);
    }
  return span;
}

// With its switch on, the pill shows and names the agent: a longer name makes a wider pill ("claude is
// watching" against "a-longer-named-agent is watching"); with its switch off there is no pill.
TEST(TankPillsWindow, TheAgentPillFollowsItsSwitchAndNamesTheAgent) {
  const PillRun off = run_with_agent(false);
  const PillRun on = run_with_agent(true);
  const std::string longer = "a-longer-named-agent";
  const PillRun named = run_with_agent(true, longer);
  ASSERT_GT(off.shot.width, 0) << off.err;
  ASSERT_EQ(off.shot.rgb.size(), std::size_t(off.shot.width) * std::size_t(off.shot.height) * 3) << off.err;
  ASSERT_EQ(on.shot.rgb.size(), off.shot.rgb.size()) << on.err;
  ASSERT_EQ(named.shot.rgb.size(), off.shot.rgb.size()) << named.err;
  EXPECT_NE(off.err.find("kelvane: claude connected"), std::string::npos) << off.err;
  EXPECT_NE(on.err.find("kelvane: claude connected"), std::string::npos) << on.err;
  EXPECT_NE(named.err.find("kelvane: " + longer + " connected"), std::string::npos) << named.err;
  // The pill: a 32-point glass pill at the top row, about the middle of the 640-point tank.
  const Span claude = pill_span(off.shot, on.shot), other = pill_span(off.shot, named.shot);
  EXPECT_GT(claude.differ, 200) << "the pill should show only with its switch on";
  EXPECT_GT(other.differ, 200) << "the pill should show only with its switch on";
  // 14 more letters of the body font make the pill about 100 points wider, still about the middle.
  EXPECT_GT(other.width(), claude.width() + 60) << claude.left << ".." << claude.right << " against " << other.left
                                                << ".." << other.right;
  EXPECT_LT(std::abs((other.left + other.right) - (claude.left + claude.right)), 16);
}

// The first rare wild species by slug: a visitor of it breaks out five times before it flees.
std::string first_rare() {
  std::vector<std::string> rares;
  for (const WildSpecies& wild : builtin_wild_pool())
    if (wild.rarity == Rarity::Rare) rares.emplace_back(species(wild.species).slug);
  std::ranges::sort(rares);
  return rares.front();
}

// Where the switches stand on the Catching page of the 1100 x 700 window's menu, and where the
// pointer rests between clicks (the panel's own glass).
constexpr int mark_new_x = 1033;
constexpr int mark_new_y = 456;
constexpr int tries_left_x = 1033;
constexpr int tries_left_y = 504;
constexpr int rest_x = 1070;
constexpr int rest_y = 110;

// A returning player has met the early visitors and left one of a rare species, not caught yet,
// waiting: it swims in at once. With "show new fish" and "tries left" off the tank shows neither;
// flipped on in the menu's Catching page, the visitor wears the "new" tag, and while the pointer
// holds it the tries pill names its rarity and its tries.
TEST(TankPillsWindow, TheNewFishAndTriesSwitchesPutTheirPillsOnTheTank) {
  const std::string visitor = first_rare();
  RidingGame run(
      [&](const fs::path& data) {
        Settings s = ridden_settings();
        s.visitors = 3;
        s.banked = {visitor};
        s.mark_new_species = false;
        s.tries_left = false;
        s.menu_tab = Place::Settings;
        s.settings_tab = Category::Catching;
        write_file_bytes(data / "settings", settings_text(s));
      },
      {"--size", "1100x700", "--demo", "0"});
  ASSERT_TRUE(run.ready()) << run.err();
  const auto is_visitor = [&](const SeenFish& f) { return f.kind == "visitor" && f.species == visitor; };
  // The tries pill at the top left of the tank (the menu's corner is the bottom right); the "new"
  // tag 24 high, above the fish by 40 points of its size.
  const ScreenRect tries = run.rect(16, 44, 240, 32);
  const auto tag = [&](const SeenFish& f) {
    return run.around(f.x, f.y - 40.0f * f.scale - 12.0f, 72, 40);
  };
  const auto keep = [&](const std::string& name) {
    if (const char* folder = std::getenv("KELVANE_SHOTS"))
      run.display.tool({"import", "-window", "root", (fs::path(folder) / (name + ".png")).string()});
  };

  // The "new" tag's lit pixels over the free visitor, as `limit` pictures show it, with no frost on it
  // (a catch's own effects light the water too); stops once `enough` pictures in a row show `over`.
  const auto tag_seen = [&](std::chrono::seconds limit, int over, int enough) {
    int most = 0, row = 0;
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end && row < enough) {
      std::this_thread::sleep_for(std::chrono::milliseconds(80));
      const std::optional<std::vector<SeenFish>> all = run.eyes->fish();
      if (!all) continue;
      const auto f = std::ranges::find_if(*all, is_visitor);
      if (f == all->end()) continue;
      const std::optional<SeenFish> one = run.eyes->one(f->key);
      if (!one || one->frozen > 0.05f) {
        row = 0;
        continue;
      }
      const int lit = lit_pixels(run.shot(), tag(*one));
      most = std::max(most, lit);
      row = lit >= over ? row + 1 : 0;
    }
    return std::pair{most, row >= enough};
  };

  // Off: the free visitor wears no tag; held until its frost shows, the tank shows no tries pill.
  run.leave();
  const int tag_before = tag_seen(std::chrono::seconds(4), 1000, 1).first;
  int tries_before = 0;
  const auto held_off = run.ride(is_visitor, [&](const SeenFish& f) {
    tries_before = std::max(tries_before, lit_pixels(run.shot(), tries));
    return f.frozen > 0.2f;
  });
  keep("switches-0-off");
  ASSERT_TRUE(held_off) << "the rare visitor was never held\n" << run.err();
  EXPECT_LT(tries_before, 20);
  EXPECT_LT(tag_before, 20);

  // The menu, where the settings left it, and the two switches flipped.
  run.leave();
  run.display.tool({"xdotool", "key", "a"});
  ASSERT_TRUE(record_comes(run.state.path(), "panel", "open", true));
  for (const auto& [x, y] : {std::pair{mark_new_x, mark_new_y}, std::pair{tries_left_x, tries_left_y}})
    run.display.tool({"xdotool", "mousemove", "--window", *run.id, "--sync", std::to_string(x), std::to_string(y),
                      "click", "1", "mousemove", "--window", *run.id, std::to_string(rest_x), std::to_string(rest_y)});
  EXPECT_TRUE(comes_within([&] {
    const Settings s = read_settings(run.state.path() / "settings");
    return s.mark_new_species && s.tries_left;
  })) << "the switches were not flipped";
  keep("switches-1-menu");
  run.display.tool({"xdotool", "key", "a"});
  ASSERT_TRUE(record_comes(run.state.path(), "panel", "open", false));

  // On: the tag rides over the free visitor once its frost has gone, and the held visitor's tries
  // pill shows.
  run.leave();
  const auto [tag_after, tagged] = tag_seen(std::chrono::seconds(90), 40, 3);
  keep("switches-2-tagged");
  EXPECT_TRUE(tagged) << "with \"show new fish\" on the visitor wore no tag (" << tag_after << " lit)\n" << run.err();
  int tries_after = 0;
  const auto held_on = run.ride(is_visitor, [&](const SeenFish&) {
    tries_after = std::max(tries_after, lit_pixels(run.shot(), tries));
    return tries_after >= 60;
  });
  keep("switches-3-tries");
  EXPECT_TRUE(held_on) << "with \"tries left\" on the held visitor showed no tries pill (" << tries_after << " lit)\n"
                       << run.err();
}

}  // namespace
}  // namespace kelvane::test
