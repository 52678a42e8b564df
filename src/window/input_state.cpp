/*
 * Keeps the App's input between frames: the pointer's last reading, the Escape action, lock-in and
 * the wait to arm the back keys again. The functions only change the state and report what
 * happened, leaving the caller to act on it. Several answers are given once, because asking also
 * clears the flag behind them.
 */
#include "window/input_state.h"

#include <memory>
#include <utility>

#include "menu/panel_action.h"
#include "window/window_frame.h"

namespace kelvane {

bool take_pointer_sample(InputState& input, const std::optional<PointerSample>& sample, float width, float height,
                         ThroughState through) {
  read_pointer(input.pointer, sample, width, height, through);
  const std::optional<Vec2> over = input.pointer.inside ? std::optional<Vec2>(input.pointer.at) : std::nullopt;
  bool moved = false;
  // The frame's own reading, not the window's motion events: those come also when the window opens.
  if (sample) {
    const std::optional<Vec2>& last = input.pointer_read;
    // The first reading never counts as a move, but coming back over the window does, since `last`
    // is then empty.
    moved = over && input.pointer_read_once && (!last || last->x != over->x || last->y != over->y);
    input.pointer_read = over;
    input.pointer_read_once = true;
    input.buttons_down = sample->button_down;
  }
  if (input.scene_pointer) input.scene_pointer->at = over;
  return moved;
}

InputState::InputState() = default;
InputState::~InputState() = default;

// The box is kept while the panel names an action frame after frame: a new one only when it starts.
void keep_escape_action(InputState& input, const std::optional<UiAction>& action) {
  if (!action) {
    input.escape_action.reset();
  } else if (input.escape_action) {
    *input.escape_action = game_action(*action);
  } else {
    input.escape_action = std::make_unique<PanelAction>(game_action(*action));
  }
}

void keep_click_latch(InputState& input, bool over_control) { input.click_over_control = over_control; }

bool take_lock_in_keys(InputState& input, Desktop& desktop, const Hotkey& keys) {
  input.lock_in_taken = !desktop.register_lock_in_keys(keys, input.hotkeys);
  return !input.lock_in_taken;
}

bool flip_lock_in(InputState& input, std::uint64_t now, std::uint64_t minutes) {
  const bool was = input.lock_in.active;
  // The times are set anew on turning off too, where `active` keeps them from counting. On at 1000
  // for 90 minutes, it ends at 6400.
  input.lock_in = LockIn{!was, now, now + minutes * 60};
  return was;
}

bool end_lock_in(InputState& input) { return std::exchange(input.lock_in.active, false); }

bool lock_in_ran_out(InputState& input, std::uint64_t now) {
  const LockIn& lock_in = input.lock_in;
  // `end_lock_in` is reached only once the time is up, so a running lock-in stays on and an ended
  // one is reported once.
  return lock_in.active && (now >= lock_in.ends || now < lock_in.started) && end_lock_in(input);
}

void await_rearm(InputState& input) { input.hotkey_rearm = true; }

void cancel_rearm(InputState& input) {
  input.hotkey_rearm = false;
  input.rearm_after_menu = false;
}

bool rearm_due(InputState& input, bool menu_busy) {
  if (menu_busy) {
    // Menu use counts only while a re-arm is pending, and is remembered until `cancel_rearm`
    // clears both flags.
    input.rearm_after_menu = input.rearm_after_menu || input.hotkey_rearm;
    return false;
  }
  // A re-arm still waiting for its first menu use stays pending here.
  if (!input.hotkey_rearm || !input.rearm_after_menu) return false;
  cancel_rearm(input);
  return true;
}

}  // namespace kelvane
