#pragma once
// A chord of the settings registered as a global hotkey: its start record (the key's place on a US
// keyboard, the modifier flags, the slot) and the grab whose presses reach the App through
// `post_hotkey_event`.

#include <cstdint>
#include <memory>

#include "platform/hotkey_grab.h"
#include "settings/hotkey.h"

namespace kelvane {

class Desktop;
struct HotkeyFlags;

HotkeyStart hotkey_start(const Hotkey& hotkey, std::uint8_t slot);

// None when the chord could not be registered. The flags and the desktop outlive the grab.
std::unique_ptr<HotkeyGrab> start_hotkey_thread(const Hotkey& hotkey, std::uint8_t slot, HotkeyFlags& flags,
                                                Desktop& desktop);

}  // namespace kelvane
