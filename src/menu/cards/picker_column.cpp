/*
 * Builds the picker's column as a flat list of rows from the current inputs. Chips and buttons are
 * measured, flowed into lines by their widths, and each line becomes one row. Which buttons carry
 * an action depends on the filter, on how many shown species are in, and on whether the picker may
 * edit. The height is found by building the same page again and adding up its rows, so a change to
 * the rows carries over to it.
 */
#include "menu/cards/picker_column.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

#include "text/text_layout.h"
#include "menu/panel_action.h"

namespace kelvane {

namespace {

constexpr std::size_t no_line_limit = 1000;

// Each wrapped line becomes a row of its own, so long text adds to the column's height through the
// usual row spacing.
void push_wrapped(const Canvas& canvas, std::vector<ShowcaseRow>& rows, std::string_view text, float width,
                  bool strong) {
  for (std::string& line : wrap_text(canvas.fonts, canvas.look, text, BODY, width, no_line_limit)) {
    if (strong)
      rows.emplace_back(row::Line{std::move(line)});
    else
      rows.emplace_back(row::Caption{std::move(line)});
  }
}

// The 1 or 0 in both actions means leave out or put in; the school action also names every_tier,
// so it is not limited to one rarity.
PanelAction many_action(bool school_mode, bool out) {
  if (school_mode) return act::School{SchoolAction{SchoolAction::Kind::Many, every_tier, out ? 1u : 0u}};
  return act::Picker{PickerAction{PickerAction::Kind::Shown, out ? 1u : 0u, 0}};
}

}  // namespace

std::vector<FlowLine> flow_lines(std::span<const float> widths, float first_x, float right) {
  std::vector<FlowLine> lines(1);
  float x = first_x;
  for (std::size_t i = 0; i < widths.size(); ++i) {
    // An item too wide for any line still goes on an empty one, so no blank lines appear. With
    // widths 90, 90 and 60 and a right edge of 200, the second ends at 188 and stays, while the
    // third would end at 256 and wraps. The gap of 8 after an item does not count against the
    // edge.
    if (!lines.back().empty() && x + widths[i] > right) {
      lines.emplace_back();
      x = first_x;
    }
    lines.back().push_back({i, x});
    x += widths[i] + 8.0f;
  }
  return lines;
}

std::vector<float> chip_widths(const Canvas& canvas, std::span<const PickChip> chips, bool school_mode,
                               float width) {
  std::vector<float> out;
  for (PickChip chip : chips) out.push_back(std::min(label_slot_width(canvas, chip_label(chip, school_mode)), width));
  return out;
}

std::vector<float> button_widths(const Canvas& canvas, std::span<const RowButton> buttons, float width) {
  std::vector<float> out;
  for (const RowButton& b : buttons) out.push_back(std::min(label_slot_width(canvas, b.label), width));
  return out;
}

void push_button_rows(const Canvas& canvas, std::vector<ShowcaseRow>& rows, std::vector<RowButton> buttons,
                      float width) {
  // Widths are measured before the buttons are moved out below; each index occurs in one line
  // only, so no button is moved twice. An empty list still gives one row without buttons.
  const std::vector<float> widths = button_widths(canvas, buttons, width);
  for (const FlowLine& line : flow_lines(widths, 0.0f, width)) {
    row::Buttons r;
    for (const FlowItem& item : line) {
      RowButton b = std::move(buttons[item.index]);
      b.x = item.x;
      r.buttons.push_back(std::move(b));
    }
    rows.emplace_back(std::move(r));
  }
}

void push_refusal_notice(const Canvas& canvas, std::vector<ShowcaseRow>& rows, const PickerState& state,
                         const SwimTarget& target, float width) {
  // The notice appears only beside the control whose target was refused, so each caller passes its
  // own.
  if (state.refused_target == target) push_wrapped(canvas, rows, refusal_text, width, true);
}

bool picker_editable(const PickerInputs& in, bool school_mode) {
  return school_mode || !in.aquarium || in.aquarium->member == AquariumMember::Caught;
}

std::vector<ShowcaseRow> build_picker_page(const Canvas& canvas, const PickerInputs& in, bool school_mode,
                                           float width) {
  const PickerState& state = in.state;
  std::vector<ShowcaseRow> rows;
  rows.emplace_back(row::Heading{"FIND"});
  rows.emplace_back(row::Search{std::string(in.find), in.find_focused && in.text_focus});

  // From 320 points the group's name labels its first line and all its lines start at 72;
  // narrower, the name is a caption above and the chips start at 0.
  const bool wide = width >= 320.0f;
  for (const FilterGroup& group : filter_groups()) {
    const std::vector<float> widths = chip_widths(canvas, group.chips, school_mode, width);
    if (!wide) rows.emplace_back(row::Caption{std::string(group.name)});
    bool first = true;
    for (const FlowLine& line : flow_lines(widths, wide ? 72.0f : 0.0f, width)) {
      row::Chips r;
      r.school = school_mode;
      if (wide && first) r.label = group.name;
      first = false;
      for (const FlowItem& item : line) {
        const PickChip chip = group.chips[item.index];
        const bool on = std::ranges::find(state.chips, chip) != state.chips.end();
        // Kind and value together identify the chip, and make_chip turns the pair back into it.
        r.chips.push_back({item.x, static_cast<std::uint8_t>(chip_kind(chip)), chip_value(chip), on});
      }
      rows.emplace_back(std::move(r));
    }
  }

  // A find text of blanks alone does not count as a filter, so the button stays without an action.
  const bool filtering = !trimmed_find(in.find).empty() || !state.chips.empty();
  std::vector<RowButton> clear;
  clear.push_back({"Clear filters", filtering ? std::optional<PanelAction>(act::Picker{PickerAction{
                                                    PickerAction::Kind::Clear, 0, 0}})
                                              : std::nullopt,
                   0.0f});
  push_button_rows(canvas, rows, std::move(clear), width);

  rows.emplace_back(row::Heading{"CHANGE MANY"});
  const std::vector<PickerEntry> entries = picker_entries(in, school_mode);
  std::size_t shown = 0, in_count = 0;
  for (const PickerEntry& e : entries) {
    // Only matching entries are counted, and the buttons below use the same numbers: 10 shown with
    // 4 in reads "4 in, 6 left out".
    if (!picker_entry_matches(in.filter(), e)) continue;
    ++shown;
    in_count += e.in;
  }
  push_wrapped(canvas, rows,
               fmt::format("Showing {} of {}, {} in, {} left out", shown, entries.size(), in_count, shown - in_count),
               width, false);
  const bool editable = picker_editable(in, school_mode);
  std::vector<RowButton> many;
  // Offered only while a shown species is still out, as "Remove all" is only while one is in; with
  // nothing shown, neither has an action.
  many.push_back({"Add all", editable && in_count < shown ? std::optional(many_action(school_mode, false)) : std::nullopt,
                  0.0f});
  many.push_back({"Remove all", editable && in_count > 0 ? std::optional(many_action(school_mode, true)) : std::nullopt,
                  0.0f});
  push_button_rows(canvas, rows, std::move(many), width);
  push_refusal_notice(canvas, rows, state, SwimTarget{SwimTargetKind::Shown, 0}, width);

  if (school_mode) {
    push_wrapped(canvas, rows, "Set all shown to", width, false);
    rows.emplace_back(row::CountApply{
        shown > 0 ? std::optional<PanelAction>(act::School{SchoolAction{SchoolAction::Kind::Apply, 0, 0}})
                  : std::nullopt,
        in.count_for_all});
    // The group switches below act on the Aquarium's own lists, so a school's page ends here.
    return rows;
  }
  if (!editable) return rows;
  for (SpeciesGroupKind kind : {SpeciesGroupKind::Originals, SpeciesGroupKind::Exotic}) {
    const SpeciesGroup group{kind, {}};
    const std::uint64_t total = count_in_group(in.cast.owned, group);
    // A group with no owned species gets no switch.
    if (total == 0) continue;
    const auto byte = static_cast<std::uint8_t>(kind);
    rows.emplace_back(row::GroupToggle{count_in_group(in.cast.allowed, group), total, byte});
    push_refusal_notice(canvas, rows, state, SwimTarget{SwimTargetKind::Group, byte}, width);
  }
  return rows;
}

float picker_page_height(const Canvas& canvas, const PickerInputs& in, bool school_mode) {
  // Built at the fixed content width of 200, so this measures the narrow layout with captions
  // above the chips.
  const std::vector<ShowcaseRow> rows = build_picker_page(canvas, in, school_mode, picker_content_width);
  float height = 24.0f;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    // A row's gap depends on the row before it; the first has none and passes null.
    const RowSpacing s = showcase_row_spacing(rows[i], i == 0 ? nullptr : &rows[i - 1]);
    height += s.gap + s.height;
  }
  return height;
}

}  // namespace kelvane
