/*
 * Starts the game on a display of the test's own and steers the pointer by what the game's link
 * reports. The constructor returns early when the display or the window does not come, so ready()
 * must hold before leave() or ride() is called: both use eyes unchecked.
 */
#include "window/riding_game.h"

namespace kelvane::test {

RidingGame::RidingGame(const std::function<void(const std::filesystem::path&)>& prepare, std::vector<std::string> args,
                       std::vector<std::string> env) {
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

void RidingGame::leave() {
  // A window at x = 700 lies past the middle (640), so the pointer goes to x = 4; otherwise to
  // 1276.
  const int x = place.x > screen_width / 2 ? 4 : screen_width - 4;
  const int y = place.y > screen_height / 2 ? 4 : screen_height - 4;
  viewer.move_on_screen(x, y);
  // Counted after the move: from frame 50 the wait is for 52. With no first count the condition
  // cannot hold.
  const std::optional<std::uint64_t> from = eyes->frame();
  comes_within([&] { return from && eyes->frame().value_or(0) >= *from + 2; });
}

std::optional<SeenFish> RidingGame::ride(const std::function<bool(const SeenFish&)>& pick,
                                         const std::function<bool(const SeenFish&)>& done,
                                         std::chrono::seconds limit) {
  std::optional<std::string> key;
  const auto end = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < end) {
    if (!key) {
      // The margins apply only to the choice: in an 800 x 600 window x lies between 60 and 740, y
      // between 80 and 540.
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
      // Another fish is picked under the same deadline.
      key.reset();
      continue;
    }
    viewer.move(*id, int(std::lround(f->x)), int(std::lround(f->y)));
    if (done(*f)) return f;
    std::this_thread::sleep_for(std::chrono::milliseconds(40));
  }
  return std::nullopt;
}

}  // namespace kelvane::test
