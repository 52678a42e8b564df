#pragma once
// The game's one sound, a short rising chime: a whole WAV file (mono, 16-bit, 22,050 samples a
// second, 0.4 seconds, 17,684 bytes) made from a formula, so no sound file ships with the game.

#include <cstdint>
#include <vector>

namespace kelvane {

// The chime's bytes, made on the first call and the same on every run.
const std::vector<std::uint8_t>& chime_wav();

}  // namespace kelvane
