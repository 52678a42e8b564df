/*
 * Starts the game on its own display over a prefilled state folder, then drives its window through
 * xdotool and judges the outcome by polling what the game records, saves or draws. The constructor
 * sets up game, window id and geometry in that order. The input methods dereference the id, so a
 * caller checks ready() first.
 */
#include "window/menu_walk.h"

namespace kelvane::test {

MenuWalk::MenuWalk(const std::string& settings, std::vector<std::string> args, std::vector<std::string> env,
                   bool compositor)
    : display(compositor, "1280x1100x24") {
  // Returning here leaves `id` empty, which is how ready() reports the failed start.
  if (!display.ok()) return;
  write_file_bytes(state.path() / "settings", settings);
  args.insert(args.begin(), {"--size", "800x1000"});
  env.push_back("KELVANE_PLAYTEST=1");
  env.push_back("KELVANE_STATE=" + state.path().string());
  game.emplace(display, args, home.path(), env);
  id = window();
  // Read once: rect() adds this origin to window points, so its rectangles hold only while the
  // window stays where it first showed.
  if (id) place = geometry_of(display, *id);
}

std::optional<std::string> MenuWalk::window() const {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (std::chrono::steady_clock::now() < end) {
    const std::string ids = display.tool({"xdotool", "search", "--onlyvisible", "--name", "^Kelvane"});
    // The search prints one id a line and the first is taken; with no match there is no line feed,
    // and the loop tries again.
    if (const auto at = ids.find('\n'); at != std::string::npos && at > 0) return ids.substr(0, at);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return std::nullopt;
}

void MenuWalk::key(const std::string& keys) const {
  display.tool({"xdotool", "windowfocus", "--sync", *id});
  display.tool({"xdotool", "key", keys});
}

void MenuWalk::type(const std::string& text) const {
  display.tool({"xdotool", "windowfocus", "--sync", *id});
  display.tool({"xdotool", "type", "--delay", "60", text});
}

void MenuWalk::click(int x, int y) const {
  display.tool({"xdotool", "mousemove", "--window", *id, std::to_string(x), std::to_string(y), "click", "1"});
}

bool MenuWalk::click_then_rest(int x, int y, int rest_x, int rest_y) const {
  const int before = clicks_at(x, y);
  click(x, y);
  // Compared with the count from before the click, so an earlier click at the same point is not
  // taken for this one.
  const bool taken = comes_within([&] { return clicks_at(x, y) > before; });
  move(rest_x, rest_y);
  return taken;
}

Screen MenuWalk::settled(ScreenRect r) const {
  Screen last = shot();
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (std::chrono::steady_clock::now() < end) {
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    Screen next = shot();
    if (lit_changed(last, next, r) == 0.0) return next;
    last = std::move(next);
  }
  return last;
}

bool MenuWalk::changes_from(const Screen& from, ScreenRect r, double share, std::chrono::seconds limit) const {
  return comes_within([&] { return lit_changed(from, shot(), r) > share; }, limit, std::chrono::milliseconds(100));
}

bool MenuWalk::saved(const std::string& line, std::chrono::seconds limit) const {
  // The line feeds on both sides make whole lines match: "lock_in_minutes=4" is not found in
  // "lock_in_minutes=45", and the one put in front lets the file's first line match.
  return comes_within([&] { return ("\n" + settings_text()).find("\n" + line + "\n") != std::string::npos; },
                      limit, std::chrono::milliseconds(100));
}

bool MenuWalk::panel_becomes(bool open, int times) const {
  return comes_within([&] {
    int n = 0;
    // Each poll counts from the start of the record, so earlier openings count towards `times`
    // too. A panel line without an "open" field defaults to the opposite state and is not counted.
    for (const auto& line : record_lines(state.path()))
      if (line.is_object() && line.value("k", "") == "panel" && line.value("open", !open) == open) ++n;
    return n >= times;
  });
}

}  // namespace kelvane::test
