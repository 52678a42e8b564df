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
             std::vector<std::string> env = {});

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
  void leave();

  // Rides a fish that `pick` takes (away from the tank's edges) until `done` holds of it: each turn
  // the link says where it is, and the pointer goes there. A fish that leaves is replaced by
  // another. The fish as last seen once `done` held; none within the limit.
  std::optional<SeenFish> ride(const std::function<bool(const SeenFish&)>& pick,
                               const std::function<bool(const SeenFish&)>& done,
                               std::chrono::seconds limit = std::chrono::seconds(120));
};

}  // namespace kelvane::test
