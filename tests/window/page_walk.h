#pragma once
// A walk through the menu's pages in the real window: the game on a display of its own, in test
// mode over a data folder of the test's own (settings and whatever other player files the walk
// starts from), clicks sent by xdotool and waited for in the session record, screenshots of the
// window read back as RGBA (and kept as PNGs under KELVANE_SHOTS, a folder, when that is set). The
// bodies are compiled once, in the window tests' support library (page_walk.cpp).

#include <array>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "render/png_frame.h"
#include "window/window_picture.h"
#include "settings/settings.h"
#include "settings_file.h"
#include "temp_folder.h"
#include "window/x_display.h"

namespace kelvane::test {

struct PageWalk {
  XDisplay display{false, "1280x1100x24"};
  TempFolder home;
  TempFolder state;
  std::optional<GameRun> game;
  std::optional<std::string> id;
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  int shots = 0;

  // `files` are further player files by name (collection, bait ...), written beside the settings.
  PageWalk(const Settings& settings, std::uint32_t w, std::uint32_t h,
           const std::map<std::string, std::string>& files = {}, std::vector<std::string> args = {"--panel"});

  bool ready() const { return display.ok() && id.has_value(); }

  // The window as it shows now, 8-bit RGBA.
  Picture shot(const std::string& name = {});

  // A screenshot once `done` holds of it and the window has settled (what the panel says alike in
  // six shots in a row: the fish pictures on cards and tiles swim, and a machine fast enough shows
  // each new pose; with `settle` false, the first shot of which it holds), within a minute; none
  // when it never did. A `still` box must also stand still in every colour: a card that fades in
  // is compared once it has.
  std::optional<Picture> shot_when(const std::function<bool(const Picture&)>& done, const std::string& name = {},
                                   bool settle = true, Box still = {});

  // How many clicks at (x, y) the session record holds.
  int clicks_at(int x, int y) const { return int(clicks_did_at(state.path(), x, y).size()); }

  // A click at a point of the window, held there until the session record has it; then the pointer
  // goes to rest where nothing presses. Whether the game took the click.
  bool click(int x, int y, int rest_x, int rest_y);

  // A key pressed in the window, as xdotool names it ("Tab", "Return", "a").
  void press_key(const std::string& key) { display.tool({"xdotool", "key", "--window", *id, key}); }

  Settings saved() const { return read_settings(state.path() / "settings"); }

  // Whether the saved settings come to satisfy `done` within a minute.
  bool saved_when(const std::function<bool(const Settings&)>& done) const;

  // Whether a player file's bytes come to satisfy `done` within a minute.
  bool file_when(const std::string& name, const std::function<bool(const std::string&)>& done) const;
};

}  // namespace kelvane::test
