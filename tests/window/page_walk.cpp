/*
 * Runs the game over a folder of prepared player files and walks its pages by click and
 * screenshot. Since the game works in its own process, each step polls for its effect, in the
 * session record, the saved files or the picture, before the test goes on. Clicks and shots
 * dereference the window id, so ready() has to hold first.
 */
#include "window/page_walk.h"

namespace kelvane::test {

PageWalk::PageWalk(const Settings& settings, std::uint32_t w, std::uint32_t h,
                   const std::map<std::string, std::string>& files, std::vector<std::string> args)
    : width(w), height(h) {
  if (!display.ok()) return;
  write_file_bytes(state.path() / "settings", settings_text(settings));
  // Written after the settings and before the game starts, so an entry named "settings" would
  // replace them.
  for (const auto& [name, bytes] : files) write_file_bytes(state.path() / name, bytes);
  args.insert(args.begin(), {"--size", std::to_string(w) + "x" + std::to_string(h)});
  game.emplace(display, args, home.path(),
               std::vector<std::string>{"KELVANE_PLAYTEST=1", "KELVANE_STATE=" + state.path().string()});
  id = display.wait_for_window();
}

Picture PageWalk::shot(const std::string& name) {
  // The counter gives each shot a file of its own: walk0.rgba, then walk1.rgba.
  return window_shot(display, *id, home.path() / ("walk" + std::to_string(shots++) + ".rgba"), width, height, name);
}

std::optional<Picture> PageWalk::shot_when(const std::function<bool(const Picture&)>& done, const std::string& name,
                                           bool settle, Box still) {
  using namespace std::chrono_literals;
  std::optional<Picture> last;
  int settled = 0;
  const auto end = std::chrono::steady_clock::now() + 60s;
  while (std::chrono::steady_clock::now() < end) {
    std::this_thread::sleep_for(150ms);
    Picture now = shot(name);
    if (!settle && done(now)) return now;
    // Neighbouring shots are compared, not the first with the last, so a drift below the limit at
    // each step still counts as steady. A `still` box without a positive width skips the colour
    // check.
    const bool steady = last && lit_difference(now, *last, {0, 0, int(width), int(height)}) < 0.005 &&
                        (still.w <= 0 || box_difference(now, *last, still) < 0.5);
    // The first shot has nothing to compare with, so five steady ones in a row take six shots; a
    // single shot that moves or fails `done` sets the count back to 0.
    settled = steady && done(now) ? settled + 1 : 0;
    if (settled >= 5) return now;
    last = std::move(now);
  }
  return std::nullopt;
}

bool PageWalk::click(int x, int y, int rest_x, int rest_y) {
  const int before = clicks_at(x, y);
  display.tool({"xdotool", "mousemove", "--window", *id, "--sync", std::to_string(x), std::to_string(y), "click", "1"});
  const bool taken = comes_within([&] { return clicks_at(x, y) > before; }, std::chrono::seconds(60),
                                  std::chrono::milliseconds(100));
  // The pointer leaves only after the wait, and does so even when the click was never recorded.
  display.tool({"xdotool", "mousemove", "--window", *id, std::to_string(rest_x), std::to_string(rest_y)});
  return taken;
}

bool PageWalk::saved_when(const std::function<bool(const Settings&)>& done) const {
  return comes_within([&] { return done(saved()); }, std::chrono::seconds(60), std::chrono::milliseconds(100));
}

bool PageWalk::file_when(const std::string& name, const std::function<bool(const std::string&)>& done) const {
  return comes_within([&] { return done(file_bytes(state.path() / name)); }, std::chrono::seconds(60),
                      std::chrono::milliseconds(100));
}

}  // namespace kelvane::test
