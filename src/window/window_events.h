#pragma once
// The App's handling of the window's input: bound keys and typing into the menu's text boxes,
// the pointer and what counts as a click, the wheel's scroll and page turns, focus. Each event is
// followed by its closing steps: the command it gave carried out and a change of the menu's view
// noted in the session record.

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include "school/vec2.h"
#include "session/session_event.h"
#include "visitors/catch_lab.h"
#include "window/input_state.h"
#include "window/window_event.h"

namespace kelvane {

struct App;
class Command;
class SceneDriver;

// A key press read as a lab key: a fresh fish of a rarity (index 1 to 5) or a letter's request.
struct ParsedLabKey {
  LabKey key = LabKey::Rarity;
  std::uint32_t index = 0;
  bool operator==(const ParsedLabKey&) const = default;
};
std::optional<ParsedLabKey> parse_lab_key(std::string_view text);

// The button came up at `at`: a click at the press point when the press was not spoiled by the
// window moving and the pointer travelled less than 4 points. The press is cleared either way.
std::optional<Vec2> take_click(PressState& press, Vec2 at);

// What a click did, as the session record's click event carries it: by its command, else Other when
// the press changed something of the menu's own (`pressed`: a page turned, a bubble's page, a fish
// chosen), else Nothing.
ClickByte click_code(const std::optional<Command>& command, bool pressed = false);

// The scene's driver in the window: the presses' commands run as the presses are taken.
std::unique_ptr<SceneDriver> window_driver(App& app);

// One window event handled, then its closing steps.
void handle_window_event(App& app, const WindowEvent& event);

// The menu's view as it is now noted in the session record (once a frame and after each event).
void note_menu_view(App& app);

}  // namespace kelvane
