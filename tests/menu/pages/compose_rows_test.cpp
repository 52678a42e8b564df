/*
 * Checks the school editor's rows from menu state to drawn texts. build_compose_rows picks the
 * rows for the state and the width, compose_row_height gives each its height, and draw_compose_row
 * writes commands into a frame. The tests look at the row types, or search the frame for button
 * words and rectangles. The Editor fixture ties the three calls together.
 */
#include "menu/pages/compose_rows.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "ui/canvas_fixture.h"
#include "menu/menu_state.h"
#include "text/text_layout.h"

namespace kelvane {
namespace {

using test::canvas_on;

// Matches a whole text, not a part of it. The button cases rely on this, since "Swimming" must not
// count as "Swim", nor "Save as…" as "Save".
bool has_text(const PanelFrame& frame, std::string_view text) {
  for (const cmd::Text& t : test::commands_of<cmd::Text>(frame))
    if (t.text == text) return true;
  return false;
}

// The canvas draws into frame, so frame has to be declared, and thus built, before it.
struct Editor {
  PanelFrame frame;
  Canvas canvas = canvas_on(frame);
  MenuState menu;
  std::vector<ComposeRow> rows(float width = 900.0f, float tank_w = 800.0f, float tank_h = 600.0f) {
    return build_compose_rows(canvas, menu, width, tank_w, tank_h);
  }
  // Stacks the rows by their own heights in a column from 24 to 876, as a page would, and leaves
  // the commands in frame for the checks.
  void draw(const std::vector<ComposeRow>& rows) {
    float y = 0.0f;
    for (const ComposeRow& r : rows) {
      const float h = compose_row_height(r);
      draw_compose_row(canvas, {0.0f, y, 900.0f, h}, 24.0f, 876.0f, r);
      y += h;
    }
  }
};

TEST(SchoolCapacity, NinetyFillTheFullHdTankAndNeverUnderTen) {
  // Capacity grows with the tank's area: 480000 / 2073600 of 90 is 20.833. A tank of 100 by 100
  // would get 0.43 and is raised to 10.
  EXPECT_NEAR(school_capacity(800.0f, 600.0f), 20.833f, 0.001f);
  EXPECT_EQ(school_capacity(100.0f, 100.0f), 10.0f);
  EXPECT_EQ(school_capacity(1920.0f, 1080.0f), 90.0f);
}

TEST(ComposeRows, EmptyNewSchoolHasNoButtonsNoNameAndSaysWhatSuitsTheScreen) {
  Editor e;
  const std::vector<ComposeRow> rows = e.rows();
  ASSERT_GE(rows.size(), 3u);
  const auto* head = std::get_if<compose::Head>(&rows[0]);
  ASSERT_TRUE(head);
  EXPECT_EQ(head->title, "your own school");
  EXPECT_EQ(head->flags, 0u);
  EXPECT_TRUE(std::holds_alternative<compose::Count>(rows[1]));
  EXPECT_TRUE(std::holds_alternative<compose::Line>(rows.back()));
  e.draw(rows);
  // The default tank of 800 by 600 gives 20.833, shown rounded as 21.
  EXPECT_TRUE(has_text(e.frame, "about 21 suits this screen"));
  EXPECT_TRUE(has_text(e.frame, "0 fish"));
  EXPECT_FALSE(has_text(e.frame, "Save as\u2026"));
}

TEST(ComposeRows, ButtonsFollowSwimmingEditingAndTheShowcase) {
  struct Case {
    std::optional<AquariumKind> aquarium;
    bool editing;
    std::vector<SchoolMember> fish;
    std::vector<std::string> shown, hidden;
  };
  // Swimming shows when the own school is the aquarium's choice, Swim when another kind is, and
  // neither when there is no choice. Editing a saved school brings Cancel, and Save joins it only
  // once the school has fish.
  const std::vector<Case> cases{
      {AquariumKind{AquariumMember::Mine, 0}, false, {{3, 2}}, {"Swimming", "Save as\u2026"}, {"Swim", "Cancel"}},
      {std::nullopt, false, {{3, 2}}, {"Save as\u2026"}, {"Swim", "Swimming"}},
      {AquariumKind{AquariumMember::Caught, 0}, false, {{3, 2}}, {"Swim", "Save as\u2026"}, {"Cancel"}},
      {AquariumKind{AquariumMember::Caught, 0}, true, {}, {"Cancel"}, {"Save", "Swim"}},
      {AquariumKind{AquariumMember::Caught, 0}, true, {{3, 2}}, {"Save", "Cancel"}, {"Swim"}},
  };
  for (const Case& c : cases) {
    Editor e;
    e.menu.school.aquarium_choice = c.aquarium;
    e.menu.school.book.saved_schools = {{"Reef", {{3, 1}}}};
    if (c.editing) {
      e.menu.school.compose.fish = c.fish;
      // Index 0 points at the saved school "Reef". It marks the editor as changing that school, so
      // the fish come from compose instead of own_school.
      e.menu.school.compose.index = 0;
    } else {
      e.menu.school.book.own_school = c.fish;
    }
    const std::vector<ComposeRow> rows = e.rows();
    e.draw(rows);
    for (const std::string& s : c.shown) EXPECT_TRUE(has_text(e.frame, s)) << s;
    for (const std::string& s : c.hidden) EXPECT_FALSE(has_text(e.frame, s)) << s;
    // The name row shows the saved school's own name while it changes, else the next free name.
    EXPECT_TRUE(has_text(e.frame, c.editing ? "Reef" : "School 1"));
  }
}

TEST(ComposeRows, ButtonsTakeARowOfTheirOwnWhenTheHeadIsTooNarrow) {
  Editor e;
  e.menu.school.aquarium_choice = AquariumKind{AquariumMember::Caught, 0};
  e.menu.school.book.own_school = {{3, 2}};
  const std::vector<ComposeRow> narrow = e.rows(300.0f);
  ASSERT_GE(narrow.size(), 2u);
  // At 300 points the head is flagged to leave its buttons out and a Buttons row follows it. At
  // 900 the head holds them and the Name row comes straight after.
  EXPECT_EQ(std::get<compose::Head>(narrow[0]).flags, compose_no_buttons);
  EXPECT_TRUE(std::holds_alternative<compose::Buttons>(narrow[1]));
  const std::vector<ComposeRow> wide = e.rows(900.0f);
  EXPECT_NE(std::get<compose::Head>(wide[0]).flags & compose_has_fish, 0u);
  EXPECT_TRUE(std::holds_alternative<compose::Name>(wide[1]));
}

// The field starts 8 points after the full width of "name", and the caret stands after the full
// width of the typed text, tracking included.
TEST(ComposeRows, TheNameFieldAndItsCaretStandAfterTheirTextsFullWidth) {
  Editor e;
  e.draw({ComposeRow{compose::Name{"Reef", "School 1", true}}});
  const float x0 = 24.0f + text_width(e.canvas.fonts, e.canvas.look, "name", BODY) + 8.0f;
  std::optional<float> field;
  std::optional<float> caret;
  // Rectangles carry no names, so the field is known by its height of 36 and the caret by its size
  // of 2 by 22. A change to either size in the drawing has to be made here too.
  for (const cmd::GlassRect& r : test::commands_of<cmd::GlassRect>(e.frame)) {
    if (r.rect.h == 36.0f) field = r.rect.x;
    if (r.rect.w == 2.0f && r.rect.h == 22.0f) caret = r.rect.x;
  }
  EXPECT_EQ(field, x0);
  // The typed text starts 16 points inside the field. The caret is rounded to a whole point, while
  // the field keeps its exact x.
  EXPECT_EQ(caret, std::round(x0 + 16.0f + text_width(e.canvas.fonts, e.canvas.look, "Reef", BODY)));
}

}  // namespace
}  // namespace kelvane
