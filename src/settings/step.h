#pragma once
// The direction of a stepper arrow or a page turn: the settings' steppers, the menu's arrows and the
// actions that carry them all use this one word.

#include <cstdint>

namespace kelvane {

// Back moves toward the start of a list, Next toward its end.
enum class Step : std::uint8_t { Back, Next };

}  // namespace kelvane
