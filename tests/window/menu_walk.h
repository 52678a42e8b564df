// The real game on a display of its own, walked through its menu as a player does: keys typed into
// its window, clicks and a resting pointer at points of its window, its settings file, its session
// record and its picture read back. The data folder is a playtest folder the test fills first. The
// bodies are compiled once, in the window tests' support library (menu_walk.cpp).
#pragma once

#include <algorithm>
#include <array>
#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "temp_folder.h"
#include "window/screen_shot.h"
#include "window/x_display.h"
#include "window/x_viewer.h"

namespace kelvane::test {

struct MenuWalk {
  static constexpr int screen_width = 1280;
  static constexpr int screen_height = 1100;
  XDisplay display;
  Viewer viewer{display};
  TempFolder home, state;
  std::optional<GameRun> game;
  std::optional<std::string> id;  // the game's window, once it shows
  Geometry place;

  // `settings` are the lines of the settings file; the game starts in test mode on an 800 x 1000
  // tank with `args` after --size.
  MenuWalk(const std::string& settings, std::vector<std::string> args, std::vector<std::string> env = {},
           bool compositor = false);

  bool ready() const { return display.ok() && id.has_value(); }
  std::string err() const { return game ? game->err() : std::string(); }

  // The window once it shows; its title gains words as the game runs.
  std::optional<std::string> window() const;

  // Keys pressed on the game's window (xdotool's names: "Tab", "shift+Tab", "Return", "Escape").
  void key(const std::string& keys) const;
  // Text typed into the game's window.
  void type(const std::string& text) const;
  // The pointer to a point of the window, as a hand moves it.
  void move(int x, int y) const { viewer.move(*id, x, y); }
  // A click at a point of the window; the pointer stays there.
  void click(int x, int y) const;
  // A click at a point, then the pointer to `rest` (a point where nothing presses), once the
  // session record holds the click: the game has taken it.
  bool click_then_rest(int x, int y, int rest_x, int rest_y) const;
  int clicks_at(int x, int y) const { return int(clicks_did_at(state.path(), x, y).size()); }

  Screen shot() const { return viewer.screen(screen_width, screen_height); }
  // A rectangle of the window, on the screen.
  ScreenRect rect(int x, int y, int width, int height) const { return {place.x + x, place.y + y, width, height}; }

  // A picture once what the panel shows in `r` (its lit pixels) stays the same over two pictures in
  // a row, half a second apart (an animation ended, however slowly a loaded machine draws); the
  // last one after a minute.
  Screen settled(ScreenRect r) const;
  // Whether what the panel shows in `r` comes to differ from `from` in more than `share` of it.
  bool changes_from(const Screen& from, ScreenRect r, double share = 0.02,
                    std::chrono::seconds limit = std::chrono::seconds(30)) const;

  std::string settings_text() const { return file_bytes(state.path() / "settings"); }
  // Whether the saved settings come to hold the line (without its line feed) within the limit.
  bool saved(const std::string& line, std::chrono::seconds limit = std::chrono::seconds(30)) const;
  // Whether the session record comes to hold a "panel" line with that open state, `times` times.
  bool panel_becomes(bool open, int times = 1) const;
};

}  // namespace kelvane::test
