#pragma once
// What a recording's options do to the menu at their times: the openings --later holds back and
// puts back, and the search --search types on the first frame.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kelvane {

struct SceneMenu;
struct World;

// What --later took out of the menu, put back at its scene time (S + warm-up). Zazirav's words and
// guide are not the menu's yet: his bubble holds them back itself when it comes.
struct HeldBack {
  double at = 0.0;
  bool open = false;
  std::optional<std::uint64_t> card;
  std::optional<std::string> selected;
  bool quick_open = false;
  bool quick_timers = false;
};

// Takes the openings out of the live menu: the panel closed, no card, no selection, the quick
// buttons in. None without --later.
std::optional<HeldBack> hold_back_later(SceneMenu& scene, std::optional<double> later, double warmup);

// Puts them back in one go; a panel opening grows out of the menu button, as a press of it does.
void put_back_later(SceneMenu& scene, HeldBack held);

// --search: typed one character at a time while a text box has the keys; a show a character asks
// for starts beside the panel. When no box took the text (the menu closed, or only the passcode box
// took it), the settings search gets what it keeps of the whole text.
void type_scene_search(SceneMenu& scene, World& world, std::string_view text, double clock);

}  // namespace kelvane
