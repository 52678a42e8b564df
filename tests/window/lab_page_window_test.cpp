// The catch lab's own page in the real window, played with clicks. KELVANE_LAB offers the Lab place
// in the side list; its page is cut into pages of tool rows and idea switches; switching on
// "f3 a gentle sound" turns the preset's word from "shipped" to "custom"; and the visitor that
// "visitor now" brings swims in with the chime, whether or not the hourly murmuration ("on the
// hour") is on; "f1 corner pip" lights a dot on the menu button while that visitor swims. What the
// game plays is heard through SDL's disk audio driver, which writes it to a file of 16-bit samples.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include <gtest/gtest.h>

#include "build_paths.h"
#include "settings/settings.h"
#include "window/page_walk.h"

namespace kelvane::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// The game on a display of its own, its sound written to a file: GameRun keeps the dummy driver,
// so this walk starts the game itself.
struct LabWalk {
  static constexpr std::uint32_t width = 1100;
  static constexpr std::uint32_t height = 700;
  XDisplay display{false, "1280x1100x24"};
  TempFolder home;
  TempFolder state;
  fs::path sound;
  pid_t pid = -1;
  std::optional<std::string> id;
  int shots = 0;

  explicit LabWalk(const Settings& settings) : sound(home.path() / "sound.raw") {
    if (!display.ok()) return;
    write_file_bytes(state.path() / "settings", settings_text(settings));
    std::vector<std::string> env = display.environment();
    for (std::string e : {"HOME=" + home.path().string(), std::string("LANG=C.UTF-8"), std::string("KELVANE_PLAYTEST=1"),
                          "KELVANE_STATE=" + state.path().string(), std::string("KELVANE_LAB=1"),
                          std::string("SDL_AUDIODRIVER=disk"), "SDL_DISKAUDIOFILE=" + sound.string()})
      env.push_back(std::move(e));
    for (std::string& e : sanitizer_environment()) env.push_back(std::move(e));
    pid = spawn_with({kelvane::test::kelvane_binary(), "--size", "1100x700", "--panel"}, env, home.path() / ".game-out",
                     home.path() / ".game-err");
    // The lab may name itself in the title: the window is found by its first word.
    comes_within([&] {
      const std::string ids = display.tool({"xdotool", "search", "--onlyvisible", "--name", "^Kelvane"});
      if (const auto at = ids.find('\n'); at != std::string::npos && at > 0) id = ids.substr(0, at);
      return id.has_value();
    });
  }
  ~LabWalk() { stop_child(pid); }

  bool ready() const { return id.has_value(); }
  std::string err() const { return file_bytes(home.path() / ".game-err"); }

  Picture shot(const std::string& name) {
    const fs::path file = home.path() / ("lab" + std::to_string(shots++) + ".rgba");
    display.tool({"import", "-window", *id, "-depth", "8", "RGBA:" + file.string()});
    if (const char* keep = std::getenv("KELVANE_SHOTS"))
      display.tool({"import", "-window", *id, (fs::path(keep) / (name + ".png")).string()});
    const std::string bytes = file_bytes(file);
    Picture picture{width, height, std::vector<std::uint8_t>(bytes.begin(), bytes.end())};
    if (picture.rgba.size() != std::size_t(width) * height * 4) picture.rgba.assign(std::size_t(width) * height * 4, 0);
    return picture;
  }

  // A shot once `done` holds of it and the page has stood still over three shots in a row (the
  // lab's tank behind the glass never quite does).
  std::optional<Picture> shot_when(const std::function<bool(const Picture&)>& done, const std::string& name) {
    std::optional<Picture> last, seen;
    int settled = 0;
    comes_within(
        [&] {
          Picture now = shot(name);
          const bool steady = last && box_difference(now, *last, page) < 1.0;
          settled = steady && done(now) ? settled + 1 : 0;
          if (settled >= 2) seen = now;
          last = std::move(now);
          return seen.has_value();
        },
        120s, 150ms);
    return seen;
  }

  int clicks_at(int x, int y) const { return int(clicks_did_at(state.path(), x, y).size()); }

  // A click held until the session record has it; then the pointer rests where nothing presses.
  bool click(int x, int y) {
    const int before = clicks_at(x, y);
    display.tool({"xdotool", "mousemove", "--window", *id, "--sync", std::to_string(x), std::to_string(y), "click", "1"});
    const bool taken = comes_within([&] { return clicks_at(x, y) > before; }, 120s, 100ms);
    display.tool({"xdotool", "mousemove", "--window", *id, "1090", "690"});
    return taken;
  }

  // The loudest sample the game has played so far (0 before it has opened its sound).
  int loudest() const {
    const std::string bytes = file_bytes(sound);
    int top = 0;
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
      std::int16_t v = 0;
      std::memcpy(&v, bytes.data() + i, 2);
      top = std::max(top, std::abs(int(v)));
    }
    return top;
  }

  // The page beside the side list.
  static constexpr Box page{200, 100, 884, 584};

  // Opens the Lab place and turns its pages to the fourth, which holds the "f" ideas; gives the
  // first page and the fourth.
  std::optional<std::pair<Picture, Picture>> to_the_spot_ideas();

  // Clicks an idea's switch on the `shown` page, waits until its `knob` has moved, then turns back
  // to the first page. Whether the switch moved.
  bool switch_on(int x, int y, Box knob, const Picture& shown, const std::string& name);
};

constexpr Box head{220, 120, 400, 50};
constexpr Box body{220, 180, 840, 420};
constexpr Box preset_word{944, 226, 80, 28};
constexpr Box f3_switch{1010, 322, 50, 28};
constexpr int lab_place_x = 80, lab_place_y = 253;
constexpr int visitor_now_x = 265, visitor_now_y = 288;
constexpr int turn_back_x = 950, turn_next_x = 1038, turn_y = 636;
constexpr int f3_x = 1034, f3_y = 335;
constexpr Box f1_switch{1010, 226, 50, 28};
constexpr int f1_x = 1034, f1_y = 239;

std::optional<std::pair<Picture, Picture>> LabWalk::to_the_spot_ideas() {
  const std::optional<Picture> aquarium = shot_when([](const Picture& p) { return box_lit(p, head) > 300; }, "lab-0-aquarium");
  EXPECT_TRUE(aquarium) << err();
  if (!aquarium) return std::nullopt;
  EXPECT_TRUE(click(lab_place_x, lab_place_y)) << "the side list offers no Lab place";
  EXPECT_TRUE(record_comes(state.path(), "panel", "tab", "lab", 1, 120s));
  const std::optional<Picture> first =
      shot_when([&](const Picture& p) { return box_difference(p, *aquarium, head) > 4.0; }, "lab-1-page");
  EXPECT_TRUE(first) << "the Lab place opened no Lab page";
  if (!first) return std::nullopt;
  // Its idea switches run over further pages: the "f" ideas are on the fourth.
  Picture shown = *first;
  for (int turn = 2; turn <= 4; ++turn) {
    EXPECT_TRUE(click(turn_next_x, turn_y));
    const std::optional<Picture> next = shot_when(
        [&](const Picture& p) { return box_difference(p, shown, body) > 2.0; }, "lab-" + std::to_string(turn) + "-page");
    EXPECT_TRUE(next) << "the turner showed no page " << turn;
    if (!next) return std::nullopt;
    shown = *next;
  }
  return std::pair{*first, shown};
}

bool LabWalk::switch_on(int x, int y, Box knob, const Picture& shown, const std::string& name) {
  EXPECT_TRUE(click(x, y));
  const bool moved = shot_when([&](const Picture& p) { return box_difference(p, shown, knob) > 8.0; }, name).has_value();
  for (int turn = 0; turn < 3; ++turn) EXPECT_TRUE(click(turn_back_x, turn_y));
  return moved;
}

TEST(LabPageWindow, TheLabPagesGentleSoundChimesForTheVisitorItBringsNow) {
  Settings s;
  s.tips = Tips::Off;
  s.zazirav_away = true;
  s.visitors = 10;     // past the first visitors: none swims in unasked
  s.chime = false;     // the hourly murmuration off: the arrival's chime is another thing
  LabWalk walk(s);
  ASSERT_TRUE(walk.ready()) << walk.err();
  const auto pages = walk.to_the_spot_ideas();
  ASSERT_TRUE(pages);
  const auto& [first, shown] = *pages;
  ASSERT_TRUE(walk.switch_on(f3_x, f3_y, f3_switch, shown, "lab-5-gentle-sound-on"))
      << "the gentle sound's switch did not turn on";
  // Back on the first page: one idea more than the shipped set reads "custom", the rest is as it was.
  const std::optional<Picture> custom = walk.shot_when(
      [&](const Picture& p) {
        return box_difference(p, first, preset_word) > 8.0 && box_difference(p, first, {220, 400, 840, 180}) < 1.5;
      },
      "lab-6-custom");
  ASSERT_TRUE(custom) << "the preset did not change its word for the switched idea";
  EXPECT_EQ(walk.loudest(), 0) << "a chime before any visitor came";

  ASSERT_TRUE(walk.click(visitor_now_x, visitor_now_y));
  // The chime's loudest samples are about 4,410: a rising tone, not noise at full scale.
  EXPECT_TRUE(comes_within([&] { return walk.loudest() > 3000; }, 180s, 200ms))
      << "the visitor brought now swam in without a chime\n" << walk.err();
  EXPECT_LT(walk.loudest(), 4500);
}

// "f1 corner pip" lights a dot on the menu button's corner, in the accent colour, while a visitor
// the lab brought swims; switched off, the same visitor lights nothing there.
TEST(LabPageWindow, TheCornerPipLightsTheMenuButtonWhileTheVisitorItBringsSwims) {
  Settings s;
  s.tips = Tips::Off;
  s.zazirav_away = true;
  s.visitors = 10;  // past the first visitors: none swims in unasked
  LabWalk walk(s);
  ASSERT_TRUE(walk.ready()) << walk.err();
  const auto pages = walk.to_the_spot_ideas();
  ASSERT_TRUE(pages);
  const auto& [first, shown] = *pages;
  // The menu sits in the bottom right corner: its button's square is 48 points from (W - 64, H - 64),
  // and the dot stands 38 in and 2 down from its top left, on a glass bed 4 wider each side; it
  // goes with the button, which the open menu hides.
  constexpr Box dot{1100 - 64 + 38 - 4, 700 - 64 + 2 - 4, 16, 16};
  const std::array<int, 3> accent{135, 229, 209};
  auto lit = [&](const Picture& p) { return pixels_near(p, dot, accent, 24); };
  EXPECT_LT(lit(shown), 4) << "a dot before any idea lit one";

  ASSERT_TRUE(walk.switch_on(f1_x, f1_y, f1_switch, shown, "pip-1-corner-pip-on"))
      << "the corner pip's switch did not turn on";
  const std::optional<Picture> back = walk.shot_when(
      [&](const Picture& p) { return box_difference(p, first, {220, 400, 840, 180}) < 1.5; }, "pip-2-first-page");
  ASSERT_TRUE(back);
  EXPECT_LT(lit(*back), 4) << "the corner pip lit with no visitor in the tank";

  ASSERT_TRUE(walk.click(visitor_now_x, visitor_now_y));
  // The menu closed ("a"), the button and its dot show.
  walk.display.tool({"xdotool", "key", "--window", *walk.id, "a"});
  EXPECT_TRUE(walk.shot_when([&](const Picture& p) { return lit(p) >= 30; }, "pip-3-visitor-swims"))
      << "the visitor brought now swam in without the corner pip on the menu button\n" << walk.err();
}

}  // namespace
}  // namespace kelvane::test
