#pragma once
// What a press asks beyond the menu's own state, in the order it was made: a Lab page row for the
// lab, a press meant for Zazirav's bubble, a command for the game. The menu only queues them; the
// scene takes the queue in one place (`settle_presses`), the same way for the window and a recording.

#include <cstdint>
#include <variant>
#include <vector>

#include "menu/command.h"
#include "menu/panel_action.h"
#include "ui/panel_rect.h"

namespace kelvane {

// A press meant for Zazirav's bubble, queued for whoever holds the guide state: a click on him
// (where he was), the menu's AskZazirav, or one of his buttons.
struct GuidePress {
  enum class Kind : std::uint8_t { Click, Ask, Button };
  Kind kind = Kind::Button;
  GuideButton button = GuideButton::Close;
  PanelPoint at;  // Click
  friend bool operator==(const GuidePress&, const GuidePress&) = default;
};

using Press = std::variant<LabAction, GuidePress, Command>;

struct Presses {
  std::vector<Press> queue;
};

// The command a press answered with, queued behind the Lab rows it pressed and ahead of what it asked
// of Zazirav: his bubble answers a Tips or a move once the game has taken it.
void queue_command(Presses& presses, const MaybeCommand& command);

// How many of the queued presses are Zazirav's.
std::size_t guide_presses(const Presses& presses);

}  // namespace kelvane
