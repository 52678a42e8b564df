#pragma once
// The catch lab's ideas: the numbered ways a new visitor gets noticed and a catch feels, the
// presets that pick sets of them, and the reader of an idea list ("a1,g3" or a preset word).

#include <array>
#include <cstdint>
#include <string_view>

#include "base/error.h"

namespace kelvane {

struct LabIdea {
  std::string_view code;     // "a1"
  std::uint8_t bit;          // its bit in the ideas mask
  std::string_view wording;  // shown by the lab page
  char group;                // a: the visitor's look, g: school and guide, f: outside the tank, c: the catch
};

inline constexpr std::size_t lab_idea_count = 27;

// The 27 ideas in bit order.
const std::array<LabIdea, lab_idea_count>& lab_idea_table();

struct LabPreset {
  std::string_view word;
  std::uint32_t ideas;
};

// off, shipped, subtle, default, firm, catch: the order the lab's preset row steps through.
const std::array<LabPreset, 6>& lab_presets();

std::uint32_t shipped_lab_ideas();

// A preset word, or idea codes separated by commas, read without regard to ASCII case; pieces are
// trimmed and empty pieces skipped. An empty text gives no ideas. The first piece that is no
// idea is refused with "no lab idea {piece}: ids are a1 to c11, or a preset ({presets})".
Result<std::uint32_t> lab_ideas(std::string_view text);

}  // namespace kelvane
