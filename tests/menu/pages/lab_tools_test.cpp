/*
 * Checks the words, steps and rows of the lab's tools, and two of the functions that draw them. A
 * LabToolRow carries a tag, a value, an on flag and the idea bits; lab_tool_value turns it into
 * the word on display. The helper stepped makes a step on a lab state and reads the resulting
 * word, so stepping and naming are tested together.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/canvas_fixture.h"
#include "menu/pages/lab_tools.h"

namespace kelvane {
namespace {

using test::canvas_on;
using test::commands_of;

// Presses the stepper arrow of `row` sending `next` (or back) as the menu carries out `Lab`.
std::string stepped(LabState lab, std::uint8_t tag, bool next) {
  // Tag 0 is the preset, 1 the level, and any other tag the choice. The lab is passed by value, so
  // a test can step both ways from the same start.
  const LabRow row = tag == 0 ? LabRow::Preset : tag == 1 ? LabRow::Level : LabRow::Choice;
  step_lab_setting(lab, static_cast<std::uint8_t>(row), next ? 1u : 0u);
  // The preset's word depends on the idea bits, so this number matters for the other two tags.
  const std::uint8_t g = tag == 1 ? lab.level : lab.choice;
  return std::string(lab_tool_value({tag, g, false, lab.ideas}));
}

TEST(LabTools, PresetWordsAndTheirSteps) {
  EXPECT_EQ(lab_tool_value({0, 0, false, 0x841}), "default");
  // One bit more than the default matches no preset. From such a custom set, back leads to the
  // last preset and next to the first.
  EXPECT_EQ(lab_tool_value({0, 0, false, 0x843}), "custom");
  EXPECT_EQ(lab_tool_value({0, 0, false, 0}), "off");
  LabState lab;
  lab.ideas = 0x843;
  EXPECT_EQ(stepped(lab, 0, false), "catch");
  EXPECT_EQ(stepped(lab, 0, true), "off");
}

TEST(LabTools, MurmursAndRingWords) {
  LabState lab;
  lab.choice = 6;
  EXPECT_EQ(lab_tool_value({2, 6, false, 0}), "20 s");
  // Choice 6 is the end of the cycle, so next wraps round to off.
  EXPECT_EQ(stepped(lab, 2, true), "off");
  EXPECT_EQ(stepped(lab, 2, false), "1 min");
  EXPECT_EQ(lab_tool_value({2, 255, false, 0}), "settings");
  EXPECT_EQ(lab_tool_value({2, 3, false, 0}), "settings");
  EXPECT_EQ(lab_tool_value({1, 0, false, 0}), "sheet");
  EXPECT_EQ(lab_tool_value({1, 3, false, 0}), "huge");
}

TEST(LabTools, PageRowsFollowTheLab) {
  LabState lab;
  EXPECT_TRUE(lab_page_rows(lab).empty());
  lab.on = true;
  lab.ideas = 0x841;
  const std::vector<LabPageRow> rows = lab_page_rows(lab);
  // A lab that is off has no rows. Once on, it has ten rows ahead of the first idea heading at
  // index 10, and a row for each idea after that.
  ASSERT_EQ(rows.size(), 10u + 5u + lab_idea_count);
  EXPECT_EQ(std::get<std::string>(rows[0]), "LAB");
  EXPECT_EQ(std::get<LabToolRow>(rows[1]), (LabToolRow{0, 0, false, 0x841}));
  EXPECT_EQ(std::get<std::string>(rows[4]), "MURMURATIONS");
  EXPECT_EQ(std::get<std::string>(rows[10]), "SPOT · ALWAYS");
  EXPECT_EQ(std::get<LabToolRow>(rows[11]), (LabToolRow{4, 0, true, 0}));  // a1, bit 0 set
  // 0x841 has bits 0, 6 and 11 set, so idea 1 is shown as off.
  EXPECT_EQ(std::get<LabToolRow>(rows[12]), (LabToolRow{4, 1, false, 0}));
}

TEST(LabTools, ALongDescriptionNeverRunsUnderTheToggle) {
  PanelFrame frame;
  Canvas canvas = canvas_on(frame);
  const PanelRect row{0, 0, 200, 48};
  lab_tool_row(canvas, row, 24, 176, {4, 2, true, 0});  // "new mark = not caught yet"
  const std::vector<cmd::Text> texts = commands_of<cmd::Text>(frame);
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0].text, "a1n ");
  EXPECT_TRUE(texts[1].text.ends_with("…")) << texts[1].text;
  // The toggle takes 52 points left of 176 and a gap of 8 is kept, so the description must end by
  // 116, with one point of tolerance.
  EXPECT_LE(texts[1].left + trimmed_width(canvas, texts[1].text), 176.0f - 52.0f - 8.0f + 1.0f);
}

TEST(LabTools, FlipTextAtItsEnds) {
  PanelFrame frame;
  Canvas canvas = canvas_on(frame);
  const Vec4f colour{1, 1, 1, 0.8f};
  flip_text(canvas, 10, 20, "old", "new", 0.0f, colour);
  flip_text(canvas, 10, 20, "old", "new", 1.0f, colour);
  const std::vector<cmd::Text> texts = commands_of<cmd::Text>(frame);
  // Two calls give two texts in total, so at either end of the flip just one word is drawn, at its
  // resting height and with its full alpha.
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0].text, "old");
  EXPECT_EQ(texts[0].top, 20.0f);
  EXPECT_FLOAT_EQ(texts[0].colour[3], 0.8f);
  EXPECT_EQ(texts[1].text, "new");
  EXPECT_EQ(texts[1].top, 20.0f);
  EXPECT_FLOAT_EQ(texts[1].colour[3], 0.8f);
}

}  // namespace
}  // namespace kelvane
