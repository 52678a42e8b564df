#pragma once
// One global hotkey held by a thread of its own: the chord grabbed from the system for as long as
// the returned grab lives, each press handed to a callback on that thread. Dropping the grab stops
// the thread, gives the chord back and joins it.

#include <cstdint>
#include <functional>
#include <memory>

namespace kelvane {

inline constexpr std::uint32_t hotkey_mod_alt = 0x1;
inline constexpr std::uint32_t hotkey_mod_ctrl = 0x2;
inline constexpr std::uint32_t hotkey_mod_shift = 0x4;
inline constexpr std::uint32_t hotkey_mod_win = 0x8;

// What a hotkey thread starts from. The key is its scan code on a US keyboard (the key's place,
// whatever layout is active); 0 is a key with none.
struct HotkeyStart {
  std::uint32_t scan_code = 0;
  std::int32_t id = 0;  // slot + 1
  std::uint32_t modifiers = 0;
  std::uint8_t slot = 0;
};

class HotkeyGrab {
 public:
  virtual ~HotkeyGrab() = default;
};

// Blocks until the thread has grabbed the chord or failed; none when it is not registered (another
// program holds it, the key has none on this keyboard, or no display answers). A held key is one
// press.
std::unique_ptr<HotkeyGrab> grab_hotkey(const HotkeyStart& start, std::function<void(std::uint8_t slot)> on_press);

}  // namespace kelvane
