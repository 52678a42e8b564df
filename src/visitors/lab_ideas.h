#pragma once
// The catch lab's ideas: the numbered ways a new visitor gets noticed and a catch feels, the
// presets that pick sets of them, and the reader of an idea list ("a1,g3" or a preset word).

#include <array>
#include <cstdint>
#include <optional>
#include <string>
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

// The lab as the menu holds it. Off, the shipped ideas are in force.
struct LabState {
  bool on = false;
  std::uint32_t ideas = 0;       // shipped_lab_ideas() when made by read_lab_switch
  float spot_clock = 0.0f;       // kept by the guide
  std::uint8_t level = 2;        // 0 to 3
  std::uint8_t choice = 255;     // one of 255, 5, 6, 0
};

struct LabSwitch {
  LabState lab;
  std::optional<std::string> warning;  // a sentence for the terminal when the switch did not read
};

// The KELVANE_LAB switch: unset, empty or "0" off; "1" on with the shipped ideas; else the ideas
// it names. One that does not read leaves the lab off and says so.
LabSwitch read_lab_switch(std::optional<std::string_view> value);

// The lab page's rows.
enum class LabRow : std::uint8_t { Preset = 0, Level = 1, Choice = 2, Idea = 3 };

// One row action: the preset row steps the preset ring (value's lowest bit forward), the level row
// steps up on 1 and down otherwise, the choice row steps 255, 5, 6, 0, an idea row toggles idea
// `value`. False for a row that is not the lab's, which the menu handles itself.
bool step_lab_setting(LabState& lab, std::uint8_t row, std::uint32_t value);

}  // namespace kelvane
