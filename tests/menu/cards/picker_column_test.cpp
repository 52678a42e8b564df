/*
 * Checks the list of rows that makes up the picker column, before any of it is drawn.
 * ColumnFixture adds a canvas to PickerFixture; a test edits the fixture's state, find text,
 * members or aquarium, calls rows to build the page anew, and then looks for captions, buttons,
 * chips or notices in the result. A button's id is optional and is empty when the button can't be
 * used, so many checks come down to has_value. Line wrapping and the page height are checked on
 * their own.
 */
#include "menu/cards/picker_column.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/canvas_fixture.h"
#include "menu/cards/picker_fixture.h"
#include "menu/panel_action.h"

namespace kelvane {
namespace {

using test::canvas_on;
using test::PickerFixture;

std::vector<std::string> texts_of(std::span<const ShowcaseRow> rows) {
  std::vector<std::string> out;
  for (const ShowcaseRow& r : rows) {
    if (const auto* c = std::get_if<row::Caption>(&r)) out.push_back(c->text);
    if (const auto* l = std::get_if<row::Line>(&r)) out.push_back(l->text);
  }
  return out;
}

// A caption may be wrapped over several rows, so the pieces are joined by single spaces and a
// sentence can be found wherever it was broken. Line rows are taken in as well.
std::string joined_captions(std::span<const ShowcaseRow> rows) {
  std::string out;
  for (const std::string& t : texts_of(rows)) out += (out.empty() ? "" : " ") + t;
  return out;
}

// Returns a pointer into the rows' own storage, good for as long as the vector lives, or null when
// no button has the label. Callers that dereference it unchecked depend on the button being there.
const RowButton* button(std::span<const ShowcaseRow> rows, std::string_view label) {
  for (const ShowcaseRow& r : rows)
    if (const auto* b = std::get_if<row::Buttons>(&r))
      for (const RowButton& x : b->buttons)
        if (x.label == label) return &x;
  return nullptr;
}

struct ColumnFixture : PickerFixture {
  // The frame must be declared before the canvas, because members are initialised in declaration
  // order and the canvas is made from the frame.
  PanelFrame frame;
  Canvas canvas = canvas_on(frame);
  std::vector<ShowcaseRow> rows(bool school_mode, float width = picker_content_width) {
    // The page is a named local, so it lives until the build has returned.
    const CollectionPage p = page();
    return build_picker_page(canvas, inputs(p), school_mode, width);
  }
};

TEST(FlowLines, WrapsAtTheRightEdge) {
  const std::vector<float> widths{60, 60, 60, 300, 10};
  // The gap is 8 and 320 is an x position, not a width: 72 + 60 + 8 = 140, then 208, ending at
  // 268. The 300 wide item would end at 372 even from the start of a line, and the last item would
  // start at 380, so each gets its own line.
  const auto lines = flow_lines(widths, 72.0f, 320.0f);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], (FlowLine{{0, 72.0f}, {1, 140.0f}, {2, 208.0f}}));
  EXPECT_EQ(lines[1], (FlowLine{{3, 72.0f}}));  // wider than the room: alone on its line
  EXPECT_EQ(lines[2], (FlowLine{{4, 72.0f}}));
  // With no items there is still one line.
  EXPECT_EQ(flow_lines({}, 0.0f, 100.0f).size(), 1u);
}

TEST(PickerColumn, SummaryAndChangeManyWithTwelveCaught) {
  ColumnFixture f;
  auto rows = f.rows(false);
  EXPECT_EQ(joined_captions(rows).find("Showing 12 of 12, 7 in, 5 left out") != std::string::npos, true)
      << joined_captions(rows);
  ASSERT_NE(button(rows, "Add all"), nullptr);
  EXPECT_EQ(button(rows, "Add all")->id, PanelAction(act::Picker{PickerAction{PickerAction::Kind::Shown, 0, 0}}));
  EXPECT_EQ(button(rows, "Remove all")->id, PanelAction(act::Picker{PickerAction{PickerAction::Kind::Shown, 1, 0}}));
  EXPECT_FALSE(button(rows, "Clear filters")->id.has_value());

  f.state.chips = {PickChip::Rare};
  rows = f.rows(false);
  // The rare species are trout, ocean-sunfish and leafy-sea-dragon, and the last two are in the
  // hidden list, hence 1 in and 2 left out.
  EXPECT_NE(joined_captions(rows).find("Showing 3 of 12, 1 in, 2 left out"), std::string::npos);
  EXPECT_TRUE(button(rows, "Clear filters")->id.has_value());

  f.state.chips = {};
  f.find = "   ";  // white space only clears nothing
  // The temporary vector lives to the end of the full expression, so the pointer from button is
  // still good when id is read.
  EXPECT_FALSE(button(f.rows(false), "Clear filters")->id.has_value());
}

TEST(PickerColumn, CaptionsBelow320LabelsFrom320) {
  ColumnFixture f;
  const auto narrow = f.rows(false, 319.0f);
  // Below 320 the group name takes a row of its own and pushes its chips down to index 3; from 320
  // on the chips stay at index 2 and carry the name as their label, starting at x = 72 to make
  // room for it.
  EXPECT_EQ(std::get<row::Caption>(narrow[2]).text, "depth");
  EXPECT_EQ(std::get<row::Chips>(narrow[3]).chips[0].x, 0.0f);
  EXPECT_FALSE(std::get<row::Chips>(narrow[3]).label.has_value());

  const auto wide = f.rows(false, 320.0f);
  const auto& first = std::get<row::Chips>(wide[2]);
  EXPECT_EQ(first.label, std::optional<std::string_view>("depth"));
  EXPECT_EQ(first.chips[0].x, 72.0f);
  for (const ShowcaseRow& r : wide)
    if (const auto* c = std::get_if<row::Caption>(&r)) {
      EXPECT_NE(c->text, "depth");
    }
}

TEST(PickerColumn, AnotherAquariumDimsTheButtonsAndDropsTheGroups) {
  ColumnFixture f;
  // The picker still lists and counts the species here, but the ids that would change them are
  // withheld.
  f.aquarium = AquariumKind{AquariumMember::Demo, 0};
  const auto rows = f.rows(false);
  EXPECT_NE(joined_captions(rows).find("Showing 12 of 12"), std::string::npos);
  EXPECT_FALSE(button(rows, "Add all")->id.has_value());
  EXPECT_FALSE(button(rows, "Remove all")->id.has_value());
  for (const ShowcaseRow& r : rows) EXPECT_FALSE(std::holds_alternative<row::GroupToggle>(r));
}

TEST(PickerColumn, OriginalsCountOwnedUncaughtSpecies) {
  ColumnFixture f;
  const auto rows = f.rows(false);
  std::vector<row::GroupToggle> groups;
  for (const ShowcaseRow& r : rows)
    if (const auto* g = std::get_if<row::GroupToggle>(&r)) groups.push_back(*g);
  ASSERT_EQ(groups.size(), 2u);
  EXPECT_EQ(groups[0].group, 5);
  // the five originals are owned through the packs, not all caught
  EXPECT_EQ(groups[0].total, count_in_group(f.cast.owned, {SpeciesGroupKind::Originals, {}}));
  EXPECT_GE(groups[0].total, 5u);
  EXPECT_EQ(groups[1].group, 6);
}

TEST(PickerColumn, RefusalNoticeUnderTheButtonsWhileShownIsRefused) {
  ColumnFixture f;
  f.state.refused_target = SwimTarget{SwimTargetKind::Shown, 0};
  const auto rows = f.rows(false);
  // Zero stands for not found yet, which is why the assertion below asks for an index above 0.
  std::size_t buttons_at = 0, notice_at = 0;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (const auto* b = std::get_if<row::Buttons>(&rows[i]); b && b->buttons[0].label == "Add all") buttons_at = i;
    if (std::holds_alternative<row::Line>(rows[i]) && notice_at == 0) notice_at = i;
  }
  ASSERT_GT(notice_at, 0u);
  EXPECT_GT(notice_at, buttons_at);
  std::string notice;
  // The notice may be wrapped too, so the unbroken run of Line rows is joined before it is
  // compared with the full text.
  for (std::size_t i = notice_at; i < rows.size() && std::holds_alternative<row::Line>(rows[i]); ++i)
    notice += (notice.empty() ? "" : " ") + std::get<row::Line>(rows[i]).text;
  EXPECT_EQ(notice, refusal_text);

  f.state.refused_target = SwimTarget{SwimTargetKind::Group, 5};  // under the originals row instead
  const auto group_rows = f.rows(false);
  for (std::size_t i = 0; i < group_rows.size(); ++i)
    if (std::holds_alternative<row::Line>(group_rows[i])) {
      EXPECT_TRUE(std::holds_alternative<row::GroupToggle>(group_rows[i - 1]) ||
                  std::holds_alternative<row::Line>(group_rows[i - 1]));
      // Stopping at the first Line is enough: the row before it can't be a Line, so it has to be
      // the group toggle.
      break;
    }
  f.state.refused_target = SwimTarget{SwimTargetKind::Shelf, 2};
  // A refusal that belongs to a shelf leaves no notice in this column.
  for (const ShowcaseRow& r : f.rows(false)) EXPECT_FALSE(std::holds_alternative<row::Line>(r));
}

TEST(PickerColumn, SchoolModeCountRow) {
  ColumnFixture f;
  f.members = {{test::S("tuna"), 2}};
  auto rows = f.rows(true);
  const auto& apply = std::get<row::CountApply>(rows.back());
  EXPECT_TRUE(apply.apply.has_value());
  // In school mode the same button raises a School action that covers every tier, not a Picker
  // action.
  EXPECT_EQ(button(rows, "Add all")->id,
            PanelAction(act::School{SchoolAction{SchoolAction::Kind::Many, every_tier, 0}}));
  // With nothing shown there is nothing to apply a count to, so both ids must go.
  f.find = "no such fish";
  rows = f.rows(true);
  EXPECT_FALSE(std::get<row::CountApply>(rows.back()).apply.has_value());
  EXPECT_FALSE(button(rows, "Add all")->id.has_value());
}

TEST(PickerColumn, HeightAndScroll) {
  ColumnFixture f;
  const CollectionPage p = f.page();
  const auto rows = f.rows(false);
  // The page height is 24 points plus each row's gap and height. The gap depends on the row
  // before, so the first row gets a null predecessor.
  float sum = 24.0f;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const RowSpacing s = showcase_row_spacing(rows[i], i ? &rows[i - 1] : nullptr);
    sum += s.gap + s.height;
  }
  EXPECT_FLOAT_EQ(picker_page_height(f.canvas, f.inputs(p), false), sum);
}

}  // namespace
}  // namespace kelvane
