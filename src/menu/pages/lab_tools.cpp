/*
 * Builds the lab page's rows from the lab state, draws one tool row at a time and animates a word
 * swap. lab_page_rows turns LabState into headings and LabToolRow values, and lab_tool_row draws
 * from such a value alone, with tag choosing the kind of row. No lab state changes here: a row
 * only hands on act::Lab actions. The word tables are indexed by the numbers the rows carry, so
 * their order matters.
 */
#include "menu/pages/lab_tools.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "ui/controls.h"
#include "text/text_layout.h"
#include "theme/palette.h"
#include "menu/panel_action.h"

namespace kelvane {

namespace {

// Indexed by the result of group_of; its size sets how many groups lab_page_rows walks.
constexpr std::array<std::string_view, 5> group_headings{"SPOT · ALWAYS", "SPOT · MOMENTS", "SPOT · OUTSIDE",
                                                         "CATCH · IN THE TANK", "CATCH · AFTER"};
constexpr std::array<std::string_view, 4> ring_words{"sheet", "small", "large", "huge"};
constexpr std::array<std::string_view, 7> timer_words{"off",    "1-2 hours", "hourly", "30 min",
                                                      "12 min", "1 min",     "20 s"};
constexpr std::array<std::string_view, 5> tool_words{"visitor now", "new species now", "legend now",
                                                     "murmuration now", "next show now"};

// The page's group of an idea: the visitor's look, the school and guide, outside the tank; a catch
// splits into what the tank shows at once (c2 to c7) and what follows it elsewhere (c8 on).
std::uint8_t group_of(const LabIdea& idea) {
  // Any letter but a, g and f falls to the last case, where the bit decides: 22 gives group 3, 23
  // gives group 4.
  switch (idea.group) {
    case 'a': return 0;
    case 'g': return 1;
    case 'f': return 2;
    default: return idea.bit < 23 ? 3 : 4;
  }
}

// The value is 0 for back and 1 for next on a stepper, the button's number on a button and the bit
// on an idea switch.
PanelAction lab_action(LabAction::Kind kind, std::uint64_t value) { return act::Lab{{kind, value}}; }

// The widest word a tool stepper can show, and never narrower than "frantic", as a settings stepper's
// value box: "shipped" must not be cut in a box sized for another word.
std::string widest_tool_word(const Canvas& canvas, std::uint8_t tag) {
  std::vector<std::string_view> words;
  switch (tag) {
    case 0:
      for (const LabPreset& preset : lab_presets()) words.push_back(preset.word);
      words.push_back("custom");
      break;
    case 1: words.assign(ring_words.begin(), ring_words.end()); break;
    default: words = {timer_words[0], timer_words[5], timer_words[6], "settings"}; break;
  }
  // Only a strictly wider word takes over, so "frantic" stays on a tie.
  std::string_view best = "frantic";
  for (std::string_view word : words)
    if (trimmed_width(canvas, word) > trimmed_width(canvas, best)) best = word;
  return std::string(best);
}

}  // namespace

std::vector<LabPageRow> lab_page_rows(const LabState& lab) {
  std::vector<LabPageRow> rows;
  if (!lab.on) return rows;
  rows.emplace_back(std::string("LAB"));
  rows.emplace_back(LabToolRow{0, 0, false, lab.ideas});
  rows.emplace_back(LabToolRow{3, 0, false, 0});
  rows.emplace_back(LabToolRow{3, 1, false, 0});
  rows.emplace_back(std::string("MURMURATIONS"));
  rows.emplace_back(LabToolRow{1, lab.level, false, 0});
  rows.emplace_back(LabToolRow{2, lab.choice, false, 0});
  for (std::uint8_t g = 2; g <= 4; ++g) rows.emplace_back(LabToolRow{3, g, false, 0});
  for (std::uint8_t group = 0; group < group_headings.size(); ++group) {
    rows.emplace_back(std::string(group_headings[group]));
    // The whole table is walked once a group, so ideas keep their table order under each heading.
    // With ideas 0b1010, bit 3 gives on and bit 2 off.
    for (const LabIdea& idea : lab_idea_table()) {
      if (group_of(idea) == group)
        rows.emplace_back(LabToolRow{4, idea.bit, ((lab.ideas >> idea.bit) & 1u) != 0, 0});
    }
  }
  return rows;
}

std::string_view lab_tool_value(const LabToolRow& row) {
  switch (row.tag) {
    case 0: {
      const auto& presets = lab_presets();
      // The match is exact, so one switch flipped away from a preset reads "custom" unless the
      // result is another preset.
      const auto at = std::ranges::find(presets, row.ideas, &LabPreset::ideas);
      return at == presets.end() ? "custom" : at->word;
    }
    case 1: return ring_words[std::min<std::size_t>(row.g, ring_words.size() - 1)];
    // Timers 1 to 4 read "settings" too, like those above 6, and the index stays inside
    // timer_words. widest_tool_word measures these same four words.
    case 2: return row.g == 0 || row.g == 5 || row.g == 6 ? timer_words[row.g] : "settings";
    default: return {};
  }
}

void lab_tool_row(Canvas& canvas, const PanelRect& row, float left, float right, const LabToolRow& tool) {
  const float line = text_line(row);
  switch (tool.tag) {
    case 0:
    case 1:
    case 2: {
      static constexpr std::array<std::string_view, 3> labels{"preset", "legend ring", "murmurs"};
      static constexpr std::array<LabAction::Kind, 3> kinds{LabAction::Kind::Preset, LabAction::Kind::LegendRing,
                                                            LabAction::Kind::Murmurs};
      std::optional<PanelAction> back = lab_action(kinds[tool.tag], 0);
      std::optional<PanelAction> next = lab_action(kinds[tool.tag], 1);
      // The ring stops at its ends, 0 with no way back and 3 or more with no next; the preset and
      // murmurs steppers keep both actions at every value.
      if (tool.tag == 1 && tool.g == 0) back.reset();
      if (tool.tag == 1 && tool.g >= 3) next.reset();
      draw_stepper_row(canvas, row, left, right, labels[tool.tag], lab_tool_value(tool),
                       widest_tool_word(canvas, tool.tag), back, next);
      break;
    }
    case 3: {
      const PanelAction action = lab_action(LabAction::Kind::Tool, tool.g);
      const float h = row.h - 16.0f;
      hover_glow(canvas, action, {left - 8.0f, row.y + 8.0f, right - left + 16.0f, h}, h / 2.0f);
      const std::string_view label = tool_words[std::min<std::size_t>(tool.g, tool_words.size() - 1)];
      push_text(canvas, std::string(label), left, line, role_colour(canvas, theme_role::ink));
      push_text(canvas, "›", right - trimmed_width(canvas, "›"), line, role_colour(canvas, theme_role::accent));
      canvas.frame.hits.push_back({row, action});
      break;
    }
    case 4: {
      const auto& table = lab_idea_table();
      const auto idea = std::ranges::find(table, tool.g, &LabIdea::bit);
      // A bit missing from the table draws nothing and gets no hit region.
      if (idea == table.end()) break;
      const std::string code = std::string(idea->code) + " ";
      push_text(canvas, code, left, line, role_colour(canvas, theme_role::muted));
      const float code_width = text_width(canvas.fonts, canvas.look, code, BODY);
      // Keeps 52 for the toggle and 8 before it: from 0 to 400 with a code 30 wide, the wording
      // has 310.
      const float room = right - 52.0f - 8.0f - left - code_width;
      push_text(canvas, fit_text(canvas.fonts, canvas.look, idea->wording, BODY, room), left + code_width, line,
                role_colour(canvas, theme_role::ink));
      const PanelAction action = lab_action(LabAction::Kind::Flip, tool.g);
      draw_toggle(canvas, row, right, tool.on, action);
      canvas.frame.hits.push_back({row, action});
      break;
    }
    default:
      break;
  }
}

void flip_text(Canvas& canvas, float left, float top, std::string_view old_text, std::string_view new_text,
               float progress, Vec4f colour) {
  const float c = std::clamp(progress, 0.0f, 1.0f);
  // The halves meet where both words are fully faded, so the swap itself doesn't show. At 0.25, d
  // is 0.5 and the old word is 2 points up at half strength; at 0.75 the new one is 2 points low
  // at half strength.
  if (c < 0.5f) {
    const float d = 2.0f * c;
    push_text(canvas, std::string(old_text), left, std::round(top - 8.0f * d * d), faded(colour, 1.0f - d));
  } else {
    const float e = 1.0f - 2.0f * (c - 0.5f);
    push_text(canvas, std::string(new_text), left, std::round(top + 8.0f * e * e), faded(colour, 1.0f - e));
  }
}

}  // namespace kelvane
