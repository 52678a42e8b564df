#pragma once
// The real game on a display of its own with its agent link open, so the test can ride a swimming
// fish with the pointer as a player's hand follows it: each turn the link says where the fish is
// and the pointer moves onto it, until slow-motion focus holds it and the game answers.

#include <chrono>
#include <cmath>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "temp_folder.h"
#include "window/link_eyes.h"
#include "window/screen_shot.h"
#include "window/x_display.h"
#include "window/x_viewer.h"

namespace kelvane::test {

struct RidingGame {
  static constexpr int screen_width = 1280;
  static constexpr int screen_height = 720;
  XDisplay display{false, "1280x720x24"};
  Viewer viewer{display};
  TempFolder home, state;
  std::optional<GameRun> game;
  std::optional<std::string> id;  // the game's window, once it shows
  Geometry place;
  std::optional<LinkEyes> eyes;

  // `prepare` fills the data folder (its settings must open the link: `link_settings`) before the
  // game starts with `args` (and --admin) in test mode.
  RidingGame(const std::function<void(const std::filesystem::path&)>& prepare, std::vector<std::string> args,
             std::vector<std::string> env = {}) {
    if (!display.ok()) return;
    prepare(state.path());
    args.push_back("--admin");
    env.push_back("KELVANE_PLAYTEST=1");
    env.push_back("KELVANE_STATE=" + state.path().string());
    env.push_back(link_passcode);
    game.emplace(display, args, home.path(), env);
    id = display.wait_for_window();
    if (!id) return;
    place = geometry_of(display, *id);
    eyes.emplace(state.path());
  }

  bool ready() const { return id.has_value() && eyes && eyes->ok(); }
  std::string err() const { return game ? game->err() : std::string(); }

  Screen shot() const { return viewer.screen(screen_width, screen_height); }
  // A rectangle of the window, on the screen.
  ScreenRect rect(int x, int y, int width, int height) const { return {place.x + x, place.y + y, width, height}; }
  // A rectangle of the window's points centred on (x, y).
  ScreenRect around(float x, float y, int width, int height) const {
    return rect(int(std::lround(x)) - width / 2, int(std::lround(y)) - height / 2, width, height);
  }

  // The pointer off the window, on the screen's far corner from it, until the game has drawn two
  // frames without it: a pointer that comes back in starts still, as a hand put down on a fish.
  void leave() {
    const int x = place.x > screen_width / 2 ? 4 : screen_width - 4;
    const int y = place.y > screen_height / 2 ? 4 : screen_height - 4;
    viewer.move_on_screen(x, y);
    const std::optional<std::uint64_t> from = eyes->frame();
    comes_within([&] { return from && eyes->frame().value_or(0) >= *from + 2; });
  }

  // Rides a fish that `pick` takes (away from the tank's edges) until `done` holds of it: each turn
  // the link says where it is, and the pointer goes there. A fish that leaves is replaced by
  // another. The fish as last seen once `done` held; none within the limit.
  std::optional<SeenFish> ride(const std::function<bool(const SeenFish&)>& pick,
                               const std::function<bool(const SeenFish&)>& done,
                               std::chrono::seconds limit = std::chrono::seconds(120)) {
    std::optional<std::string> key;
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
      if (!key) {
        for (const SeenFish& f : eyes->fish().value_or(std::vector<SeenFish>{}))
          if (pick(f) && f.x > 60 && f.y > 80 && f.x < place.width - 60 && f.y < place.height - 60) {
            key = f.key;
            break;
          }
        if (!key) {
          std::this_thread::sleep_for(std::chrono::milliseconds(100));
          continue;
        }
      }
      const std::optional<SeenFish> f = eyes->one(*key);
      if (!f) {
        key.reset();
        continue;
      }
      viewer.move(*id, int(std::lround(f->x)), int(std::lround(f->y)));
      if (done(*f)) return f;
      std::this_thread::sleep_for(std::chrono::milliseconds(40));
    }
    return std::nullopt;
  }
};

}  // namespace kelvane::test
