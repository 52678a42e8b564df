/*
 * Draws the report form into a recorded PanelFrame and checks the commands, hit regions, sheets
 * and switches left there. A typical test builds a MenuState with the form open, makes a canvas on
 * a frame, calls report_form with a window size, then searches the frame by exact text, by action
 * kind or by rectangle size. The window height decides which entry of form_layouts is used, so
 * heights are computed from the layouts where a test needs a certain one. Because shapes are
 * recognised by their exact dimensions, a change to a drawn size can make a search here come back
 * empty.
 */
#include "menu/form/report_draw.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "ui/canvas_fixture.h"
#include "menu/corner_buttons.h"
#include "menu/form/report_form.h"
#include "text/text_layout.h"
#include "menu/panel_action.h"

namespace kelvane {
namespace {

using test::canvas_on;
using test::commands_of;
using K = FeedbackAction::Kind;

constexpr float window_width = 400.0f;
// Works out to 400 - 16 - 24 = 360: the panel's margin to the window edge, then the padding inside
// the panel.
constexpr float right_edge = window_width - 16.0f - 24.0f;  // R of a 360-point panel at the right

// The window height whose page rectangle is exactly what the layout needs with `items` rows.
float height_for(std::size_t layout, std::size_t items) {
  PanelFrame frame;
  const Canvas canvas = canvas_on(frame);
  const FormLayout& l = form_layouts[layout];
  // The note's wrapped line count feeds the fixed height, so it is measured with the same fonts
  // and the 312-point text width (360 - 2 * 24) that the form has.
  const std::size_t lines = wrap_text(canvas.fonts, canvas.look, l.note, BODY, 312.0f, no_line_limit).size();
  // The 100 is the top of the page rectangle and the 16 its bottom margin; adding them turns the
  // height the layout needs into a window height.
  return report_fixed_height(l, lines, items) + 24.0f * static_cast<float>(l.least_text_rows) + 100.0f + 16.0f;
}

PanelInputs inputs(float height) {
  PanelInputs in;
  in.width = window_width;
  in.height = height;
  return in;
}

MenuState open_form(std::string text = "") {
  MenuState menu;
  menu.open = true;
  menu.report.open = true;
  menu.report.form.draft.text = std::move(text);
  return menu;
}

// The name doubles as the path. No such file has to exist, as drawing works from the stored name
// and size.
Attachment file(std::string name, std::uint64_t size) { return {name, name, size}; }

std::vector<cmd::Text> texts(const PanelFrame& frame) { return commands_of<cmd::Text>(frame); }

// The match is on the whole string, so text that was cut short or wrapped differently is not
// found.
std::optional<cmd::Text> text_of(const PanelFrame& frame, std::string_view wanted) {
  for (const cmd::Text& t : texts(frame))
    if (t.text == wanted) return t;
  return std::nullopt;
}

// Returns the first region with this kind. Kinds that register several regions, such as Drop and
// Kind, are collected by loops in their own tests.
std::optional<PanelRect> hit_of(const PanelFrame& frame, K kind) {
  for (const HitRegion& hit : frame.hits)
    if (const auto* f = game_action(hit.action).get_if<act::Feedback>(); f && f->action.kind == kind) return hit.rect;
  return std::nullopt;
}

// The title doubles as the back button, so both are expected together and only in the roomiest
// layout. A sheet top of 100 is the page rectangle and 44 the tall one; 200 points leave only 200
// - 116 = 84 for a page, which fits no layout.
TEST(ReportDraw, EachWindowSizeDrawsItsLayout) {
  struct Case {
    float height;
    bool title;
    bool short_note;
    float sheet_top;
  } cases[] = {
      {height_for(0, 0), true, false, 100.0f},
      {height_for(1, 0), false, false, 100.0f},
      {height_for(2, 0), false, false, 100.0f},
      {height_for(3, 0), false, true, 100.0f},
      {200.0f, false, true, 44.0f},  // too small for any: the tall rectangle with the tightest layout
  };
  for (const Case& c : cases) {
    MenuState menu = open_form();
    PanelFrame frame;
    Canvas canvas = canvas_on(frame);
    report_form(canvas, menu, inputs(c.height));
    EXPECT_EQ(text_of(frame, "‹ BUG REPORT · BETA").has_value(), c.title) << c.height;
    EXPECT_EQ(hit_of(frame, K::Back).has_value(), c.title) << c.height;
    EXPECT_EQ(text_of(frame, "Never sends your name.").has_value(), c.short_note) << c.height;
    ASSERT_FALSE(frame.sheets.empty());
    EXPECT_EQ(frame.sheets.front().y, c.sheet_top) << c.height;
    EXPECT_EQ(frame.sheets.front().x, window_width - 16.0f - 360.0f);
  }
}

// The tall form reaches up to the corner buttons' row, where the close button stays: the chooser's
// segments keep 8 points clear of it on either side; the page rectangle's chooser spans the text width.
TEST(ReportDraw, TheTallFormsChooserKeepsClearOfTheCloseButton) {
  struct Case {
    float height;
    MenuCorner corner;
  } cases[] = {{200.0f, MenuCorner::TopRight}, {200.0f, MenuCorner::TopLeft}, {height_for(3, 0), MenuCorner::TopRight}};
  for (const Case& c : cases) {
    MenuState menu = open_form();
    PanelInputs in = inputs(c.height);
    in.corner = c.corner;
    PanelFrame frame;
    Canvas canvas = canvas_on(frame);
    report_form(canvas, menu, in);
    // Taken from the same inputs as the form, so the expected gap follows the button if its place
    // or size changes.
    const PanelRect close = corner_button_rects(in, 1).front();
    std::vector<PanelRect> segments;
    for (const HitRegion& hit : frame.hits)
      if (const auto* f = game_action(hit.action).get_if<act::Feedback>(); f && f->action.kind == K::Kind)
        segments.push_back(hit.rect);
    ASSERT_EQ(segments.size(), 2u);
    const float left = frame.sheets.front().x + 24.0f;
    const float right = left + 312.0f;
    // A sheet that starts below 44 is the page rectangle, which lies under the corner buttons'
    // row. Nothing has to be avoided there, so the segments fill the text width from edge to edge.
    if (frame.sheets.front().y > 44.0f) {
      EXPECT_EQ(segments.front().x, left);
      EXPECT_EQ(segments.back().x + segments.back().w, right);
      continue;
    }
    for (const PanelRect& segment : segments) {
      const bool clear = segment.x + segment.w <= close.x - 8.0f || segment.x >= close.x + close.w + 8.0f;
      EXPECT_TRUE(clear) << segment.x << " " << segment.w << " beside " << close.x;
    }
    // Only the side next to the close button gives way; the opposite end of the chooser still
    // lines up with the text.
    if (c.corner == MenuCorner::TopRight) {
      EXPECT_EQ(segments.front().x, left);
    } else {
      EXPECT_EQ(segments.back().x + segments.back().w, right);
    }
  }
}

TEST(ReportDraw, AShotAndThreeFilesUnderLayoutThreeShowTheLastTwoFilesAndTheCount) {
  MenuState menu = open_form("Fish stuck");
  menu.report.form.draft.shot = true;
  menu.report.form.draft.files = {file("first.png", 10), file("second.txt", 1048576), file("third.log", 1572864)};
  // Holds 22 by 14 pixels of three bytes each; a thumbnail goes with the shot flag, as the form
  // would have them after a screenshot.
  menu.report.form.thumbnail = std::vector<std::uint8_t>(22 * 14 * 3, 40);
  PanelFrame frame;
  Canvas canvas = canvas_on(frame);
  // The shot and three files make four items, but this layout has room for two rows. The newest
  // two are shown and the other two, the shot and first.png, are counted in \"+2 more\".
  report_form(canvas, menu, inputs(height_for(2, 4)));

  EXPECT_FALSE(text_of(frame, "Screenshot"));
  EXPECT_FALSE(text_of(frame, "first.png"));
  ASSERT_TRUE(text_of(frame, "second.txt"));
  ASSERT_TRUE(text_of(frame, "third.log"));
  EXPECT_TRUE(text_of(frame, "1 MB"));
  EXPECT_TRUE(text_of(frame, "1.5 MB"));
  EXPECT_TRUE(text_of(frame, "TXT"));
  EXPECT_TRUE(text_of(frame, "LOG"));
  // With three files and a shot nothing more can be added, so both buttons go; the glass button
  // does not depend on items and stays.
  EXPECT_FALSE(text_of(frame, "+ File"));
  EXPECT_FALSE(text_of(frame, "+ Screenshot"));
  EXPECT_TRUE(text_of(frame, "+ Glass"));
  const std::optional<cmd::Text> more = text_of(frame, "+2 more");
  ASSERT_TRUE(more);
  // The count is aligned to the right, so its left edge depends on the measured width of the text.
  EXPECT_FLOAT_EQ(more->left, right_edge - trimmed_width(canvas, "+2 more"));
  // Crosses for the two rows shown: files 1 and 2 (values 2 and 3).
  std::vector<std::uint64_t> drops;
  for (const HitRegion& hit : frame.hits)
    if (const auto* f = game_action(hit.action).get_if<act::Feedback>(); f && f->action.kind == K::Drop)
      drops.push_back(f->action.value);
  EXPECT_EQ(drops, (std::vector<std::uint64_t>{2, 3}));
}

TEST(ReportDraw, TheShotRowShowsTheThumbnailAndNoAddButtons) {
  MenuState menu = open_form();
  menu.report.form.draft.shot = true;
  menu.report.form.draft.files = {file("a.png", 1), file("b.png", 1), file("c.png", 1)};
  menu.report.form.thumbnail = std::vector<std::uint8_t>(22 * 14 * 3, 200);
  PanelFrame frame;
  Canvas canvas = canvas_on(frame);
  report_form(canvas, menu, inputs(900.0f));  // layout 1: four item rows
  EXPECT_TRUE(text_of(frame, "Screenshot"));
  EXPECT_FALSE(text_of(frame, "+2 more"));
  // The thumbnail is drawn as one 2 by 2 square per pixel. Its bytes are 200, and 200 / 255 is
  // about 0.784, so the narrow range picks out these squares and no other small shapes. The total
  // must be 22 * 14 = 308.
  const auto squares = std::ranges::count_if(commands_of<cmd::GlassRect>(frame), [](const cmd::GlassRect& g) {
    return g.rect.w == 2.0f && g.rect.h == 2.0f && g.fill[0] > 0.78f && g.fill[0] < 0.79f;
  });
  EXPECT_EQ(squares, 22 * 14);
}

TEST(ReportDraw, ABlankTextDimsSendAndRegistersNoHit) {
  // Spaces and line feeds alone count as blank, just like an empty text.
  for (const std::string text : {"", " \n \n", "Fish stuck"}) {
    MenuState menu = open_form(text);
    PanelFrame frame;
    Canvas canvas = canvas_on(frame);
    report_form(canvas, menu, inputs(700.0f));
    const std::optional<cmd::Text> label = text_of(frame, "Send");
    ASSERT_TRUE(label);
    const bool sendable = text == "Fish stuck";
    std::optional<cmd::GlassRect> button;
    // The button has no name in the command list, so it is found by its 104 by 40 size.
    for (const cmd::GlassRect& g : commands_of<cmd::GlassRect>(frame))
      if (g.rect.w == 104.0f && g.rect.h == 40.0f) button = g;
    ASSERT_TRUE(button);
    EXPECT_FLOAT_EQ(button->fill[3], sendable ? 1.0f : 0.3f) << text;
    EXPECT_EQ(button->rect.x, right_edge - 104.0f);
    // The dimmed button leaves out its hit region altogether, so a press on it cannot reach the
    // form's action. When it is there, the region matches the drawn rectangle exactly.
    EXPECT_EQ(hit_of(frame, K::Send).has_value(), sendable) << text;
    if (sendable) {
      EXPECT_EQ(*hit_of(frame, K::Send), button->rect);
    }
  }
}

TEST(ReportDraw, ANoticeLongerThanTheNoteShowsTheNotesNumberOfLines) {
  MenuState menu = open_form();
  menu.report.form.notice = std::string(no_room_notice);
  PanelFrame frame;
  Canvas canvas = canvas_on(frame);
  report_form(canvas, menu, inputs(200.0f));  // layout 4: a one-line note
  // The notice is recognised by its colour role, since its wrapped text is not known in advance.
  const Vec4f notice = role_colour(canvas, 6);
  std::vector<std::string> lines;
  for (const cmd::Text& t : texts(frame))
    if (t.colour == notice) lines.push_back(t.text);
  ASSERT_EQ(lines.size(), 1u);
  // The notice takes the note's place and is cut to the note's line count, so the fixed height
  // computed from the note still holds.
  EXPECT_TRUE(std::string(no_room_notice).starts_with(lines[0]));
  EXPECT_FALSE(text_of(frame, "Never sends your name."));
}

TEST(ReportDraw, TheBoxShowsTheLastLinesWithTheCaretAfterTheLast) {
  MenuState menu = open_form("one\ntwo\nthree\nfour\nfive\nsix\nseven\neight\nnine\nten\n");
  PanelFrame frame;
  Canvas canvas = canvas_on(frame);
  // Ten lines and an empty eleventh are more than the box has rows for, so the view keeps the end,
  // where typing goes on, and \"one\" scrolls out.
  report_form(canvas, menu, inputs(700.0f));
  EXPECT_FALSE(text_of(frame, "one"));
  EXPECT_FALSE(text_of(frame, "What went wrong?"));
  const std::optional<cmd::Text> ten = text_of(frame, "ten");
  ASSERT_TRUE(ten);
  // The final line feed gives an empty last line: the caret stands at its start, a line below "ten".
  bool caret = false;
  for (const cmd::GlassRect& g : commands_of<cmd::GlassRect>(frame))
    if (g.rect.w == 2.0f && g.rect.h == 20.0f) {
      caret = true;
      EXPECT_EQ(g.rect.x, ten->left);
      // Lines are 24 points apart and the caret is 20 high, so 2 points above and below centre it
      // in its line.
      EXPECT_EQ(g.rect.y, ten->top + 24.0f + 2.0f);
    }
  EXPECT_TRUE(caret);
}

TEST(ReportDraw, AnEmptyIdeaShowsItsPlaceholderAndTitleInItsAccent) {
  MenuState menu = open_form();
  menu.report.form.draft.kind = ReportKind::Idea;
  PanelFrame frame;
  Canvas canvas = canvas_on(frame, true);
  report_form(canvas, menu, inputs(900.0f));
  const std::optional<cmd::Text> title = text_of(frame, "‹ FEEDBACK · BETA");
  ASSERT_TRUE(title);
  EXPECT_EQ(title->colour, role_colour(canvas, 10));
  EXPECT_TRUE(text_of(frame, "What would you like?"));
  EXPECT_TRUE(hit_of(frame, K::Text));
  EXPECT_TRUE(hit_of(frame, K::Log));
  EXPECT_TRUE(text_of(frame, "+ Screenshot"));
  EXPECT_TRUE(text_of(frame, "+ File"));
  ASSERT_EQ(frame.switches.size(), 1u);
  EXPECT_FALSE(frame.switches.front().on);  // an idea leaves the play log off
}

TEST(ReportDraw, TextLinesSplitAtLineFeedsAndKeepEmptyOnes) {
  PanelFrame frame;
  const Canvas canvas = canvas_on(frame);
  EXPECT_EQ(report_text_lines(canvas, "", 300.0f), (std::vector<std::string>{""}));
  // Two line feeds in a row give an empty line between, and a final one gives an empty last line.
  // The caret needs that last entry to stand on a new line.
  EXPECT_EQ(report_text_lines(canvas, "a\n\nb\n", 300.0f), (std::vector<std::string>{"a", "", "b", ""}));
}

}  // namespace
}  // namespace kelvane
