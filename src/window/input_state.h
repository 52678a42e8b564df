#pragma once
// The App's input state: the pointer and the left button's press, what the last key and wheel turn
// left behind, the buttons held, the Escape the panel names, and the hotkeys with lock-in. Its
// fields change here and in the window's events (window/window_events.cpp) alone.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "school/vec2.h"
#include "window/desktop.h"
#include "window/desktop_watch.h"
#include "window/overlay.h"
#include "window/user_events.h"
#include "menu/panel_action.h"

namespace kelvane {

class DesktopPointer;
class PanelAction;

struct PointerState {
  Vec2 at;              // points from the window's inner top left
  bool inside = false;  // over this window's inner area and no other window in front
};

// The left-button press in progress.
struct PressState {
  bool pressed = false;
  Vec2 at;  // points, where the button went down
  bool moved = false;  // the window moved since
};

struct InputState {
  PointerState pointer;
  // Where the frame last read the pointer over the window: a move from there shows the menu button.
  std::optional<Vec2> pointer_read;
  bool pointer_read_once = false;
  PressState press;  // the left button's press in progress
  // The text of the last key, when the capture or a binding took it: that text is not typed after it.
  std::optional<std::string> key_text_taken;
  float wheel_rest = 0.0f;  // wheel points gathered towards the next page turn
  DesktopPointer* scene_pointer = nullptr;  // the scene's, in a window
  bool click_over_control = false;  // the pointer's reading, latched while a button is held
  bool buttons_down = false;        // left, right or middle, as the desktop last reported them
  // The last frame's panel: the action it names for Escape (its regions are the scene's
  // `drawn_hits`, for the pointer and click-through). Held by pointer so the App's header need not
  // hold the whole panel vocabulary.
  std::unique_ptr<PanelAction> escape_action;
  HotkeyFlags hotkeys;            // the hotkey threads' presses, taken before each wait
  bool hotkey_rearm = false;      // a back-keys press let the keys go: armed again after the menu
  bool rearm_after_menu = false;  // the menu has been used since
  LockIn lock_in;
  bool lock_in_taken = false;  // the lock-in keys could not be registered
  InputState();
  ~InputState();
};

// The frame's reading of the pointer (none when the desktop cannot say), the scene's pointer moved
// with it. Whether it moved since the last reading; a pointer resting over the window as it opens
// has not.
bool take_pointer_sample(InputState& input, const std::optional<PointerSample>& sample, float width, float height,
                         ThroughState through);

// The last frame's panel names `action` for Escape.
void keep_escape_action(InputState& input, const std::optional<UiAction>& action);

// The click-through latch: over a control when the buttons went down, held while they are.
void keep_click_latch(InputState& input, bool over_control);

// The lock-in keys registered; another program holding them leaves no lock-in. Whether they
// registered.
bool take_lock_in_keys(InputState& input, Desktop& desktop, const Hotkey& keys);

// Lock-in flipped by its keys at `now` (seconds since 1970), on for `minutes`; whether it was on.
bool flip_lock_in(InputState& input, std::uint64_t now, std::uint64_t minutes);

// Lock-in ended early, or at `now` once it ran out (or the clock went back before its start);
// whether it was on.
bool end_lock_in(InputState& input);
bool lock_in_ran_out(InputState& input, std::uint64_t now);

// A back-keys press let the keys go: they are armed again once the menu has been used.
void await_rearm(InputState& input);

// The back keys set anew, by the player or the fullscreen watch: no re-arm waits.
void cancel_rearm(InputState& input);

// While the menu is busy (open, or a fish selected) a pending re-arm waits for it to close; after
// that, whether the back keys toggle now (once).
bool rearm_due(InputState& input, bool menu_busy);

}  // namespace kelvane
