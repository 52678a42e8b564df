/*
 * Keeps the lab's ideas as one 32-bit mask, set from a preset, from a parsed text or by a step on
 * the lab page. idea_table ties each code to its bit, and both bits_of and lab_ideas look codes up
 * there, so presets and text agree. read_lab_switch makes a LabState from the switch, and
 * step_lab_setting changes one in place, one row action a call.
 */
#include "visitors/lab_ideas.h"

#include <algorithm>
#include <initializer_list>
#include <string>

#include <fmt/format.h>

#include "base/capped_value.h"
#include "base/text_line.h"
#include "base/utf8.h"

namespace kelvane {

namespace {

constexpr std::array<LabIdea, lab_idea_count> idea_table{{
    {"a1", 0, "rim", 'a'},
    {"a1b", 1, "rim breathes", 'a'},
    {"a1n", 2, "new mark = not caught yet", 'a'},
    {"a1r", 3, "rim in its tier colour", 'a'},
    {"a2", 4, "sparkle trail", 'a'},
    {"a3", 5, "rising bubbles", 'a'},
    {"a4", 6, "swims its own way", 'a'},
    {"a5", 7, "front and centre", 'a'},
    {"g1", 8, "the school parts", 'g'},
    {"g2", 9, "arrival ripple", 'g'},
    {"g2b", 10, "edge arrow pointing in", 'g'},
    {"g3", 11, "Zazirav notices", 'g'},
    {"g4", 12, "Zazirav says it", 'g'},
    {"g5", 13, "warmer as you near", 'g'},
    {"f1", 14, "corner pip", 'f'},
    {"f2", 15, "window title", 'f'},
    {"f3", 16, "a gentle sound", 'f'},
    {"c2", 17, "ice crumbles", 'c'},
    {"c3", 18, "ripple", 'c'},
    {"c4", 19, "bubbles", 'c'},
    {"c5", 20, "stays in the school", 'c'},
    {"c6", 21, "school greets it", 'c'},
    {"c7", 22, "Zazirav heralds it", 'c'},
    {"c8", 23, "cog dot", 'c'},
    {"c9", 24, "count ticks", 'c'},
    {"c10", 25, "tile fills in", 'c'},
    {"c11", 26, "title names it", 'c'},
}};

// Runs at compile time for the presets: {"a1", "a4"} sets bits 0 and 6, mask 65. A code that is
// not in idea_table adds no bit.
constexpr std::uint32_t bits_of(std::initializer_list<std::string_view> codes) {
  std::uint32_t mask = 0;
  for (std::string_view code : codes) {
    for (const LabIdea& idea : idea_table) {
      if (idea.code == code) mask |= std::uint32_t{1} << idea.bit;
    }
  }
  return mask;
}

// The order matters twice: shipped_lab_ideas reads entry 1, and the preset row steps through the
// entries as listed.
constexpr std::array<LabPreset, 6> preset_table{{
    {"off", 0},
    {"shipped", bits_of({"a1", "a1b", "a1n", "a1r", "a3", "a4", "a5", "g1", "g2", "g3", "g4", "g5",
                         "f2", "c3", "c6", "c7", "c9", "c10", "c11"})},
    {"subtle", bits_of({"a1", "a4"})},
    {"default", bits_of({"a1", "a4", "g3"})},
    {"firm", bits_of({"a1", "a1b", "a4", "g1", "g3", "g4", "f1", "f2"})},
    {"catch", bits_of({"c2", "c5", "c8", "c10"})},
}};

}  // namespace

const std::array<LabIdea, lab_idea_count>& lab_idea_table() { return idea_table; }

const std::array<LabPreset, 6>& lab_presets() { return preset_table; }

std::uint32_t shipped_lab_ideas() { return preset_table[1].ideas; }

Result<std::uint32_t> lab_ideas(std::string_view text) {
  const std::string lower = ascii_lower(text);
  // A preset word counts only as the whole text; inside a list it is looked up as a code and
  // refused.
  for (const LabPreset& preset : preset_table) {
    if (preset.word == lower) return preset.ideas;
  }
  std::uint32_t mask = 0;
  for (const std::string_view raw : split_at(lower, ',')) {
    const std::string_view piece = trim_unicode(raw);
    if (piece.empty()) continue;
    const auto idea = std::find_if(idea_table.begin(), idea_table.end(),
                                   [&](const LabIdea& i) { return i.code == piece; });
    if (idea == idea_table.end()) {
      return fail("no lab idea {}: ids are a1 to c11, or a preset (off, shipped, subtle, default, firm, catch)",
                  capped_value(piece));
    }
    mask |= std::uint32_t{1} << idea->bit;
  }
  return mask;
}


LabSwitch read_lab_switch(std::optional<std::string_view> value) {
  LabSwitch out;
  // Set before any return, so a lab that stays off, even after a switch that did not read, still
  // carries the shipped ideas.
  out.lab.ideas = shipped_lab_ideas();
  if (!value || value->empty() || *value == "0") return out;
  if (*value == "1") {
    out.lab.on = true;
    return out;
  }
  auto ideas = lab_ideas(*value);
  if (!ideas) {
    out.warning = fmt::format("KELVANE_LAB: {}: running with the lab off", ideas.error().message);
    return out;
  }
  out.lab.on = true;
  out.lab.ideas = *ideas;
  return out;
}

bool step_lab_setting(LabState& lab, std::uint8_t row, std::uint32_t value) {
  const bool forward = (value & 1u) != 0;
  switch (static_cast<LabRow>(row)) {
    case LabRow::Preset: {
      const auto& presets = lab_presets();
      // Presets are found by mask, so ideas toggled by hand that add up to a preset step on from
      // it. A mask that matches none enters the ring at off going forward and at catch going back.
      const auto at = std::ranges::find(presets, lab.ideas, &LabPreset::ideas);
      std::size_t next = 0;
      if (at == presets.end()) {
        next = forward ? 0 : presets.size() - 1;
      } else {
        const auto here = static_cast<std::size_t>(at - presets.begin());
        // Adding size - 1 steps back without going below 0: from off, (0 + 5) % 6 is 5, which is
        // catch.
        next = forward ? (here + 1) % presets.size() : (here + presets.size() - 1) % presets.size();
      }
      lab.ideas = presets[next].ideas;
      return true;
    }
    case LabRow::Level:
      // Unlike the ring rows, this one wants exactly 1 to go up, and the level stops at 0 and 3
      // instead of wrapping.
      if (value == 1) {
        lab.level = static_cast<std::uint8_t>(std::min(lab.level + 1, 3));
      } else if (lab.level > 0) {
        --lab.level;
      }
      return true;
    case LabRow::Choice: {
      static constexpr std::array<std::uint8_t, 4> ring{255, 5, 6, 0};
      const auto at = std::ranges::find(ring, lab.choice);
      const std::size_t here = at == ring.end() ? 0 : static_cast<std::size_t>(at - ring.begin());
      lab.choice = ring[forward ? (here + 1) % ring.size() : (here + ring.size() - 1) % ring.size()];
      return true;
    }
    case LabRow::Idea:
      // The bound keeps the shift inside the mask and off bits no idea owns; a larger value
      // changes nothing, yet the row still counts as the lab's.
      if (value < lab_idea_count) lab.ideas ^= 1u << value;
      return true;
  }
  return false;
}

}  // namespace kelvane
