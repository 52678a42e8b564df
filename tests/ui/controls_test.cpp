/*
 * Draws each panel control into a frame and checks the commands, hit regions and remembered state
 * it leaves there. Inputs such as presses, hover amounts and last frame's switches are set on the
 * frame before the draw call, since the controls read them while drawing. Many checks index the
 * glass commands by position, so the drawing order is part of what is tested. Expected widths are
 * measured with the canvas's own fonts, not written as fixed numbers.
 */
#include "ui/controls.h"

#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "ui/ui_action_fixture.h"

#include "ui/canvas_fixture.h"
#include "ui/panel_sheet.h"
#include "text/text_layout.h"

namespace kelvane {
namespace {

using test::canvas_on;
using test::commands_of;

// The row spans 24 to 456, and L and R lie 16 inside its edges. At 48 high from y 100, a part of
// height h centred in it starts at 100 + (48 - h) / 2, as with the 28-high track at 110.
const PanelRect row{24, 100, 432, 48};
constexpr float L = 40.0f;
constexpr float R = 440.0f;

// --- Switch -------------------------------------------------------------------------------------

const UiAction tips = test::control("Switch(Tips)");
const ControlId tips_id = tips.id;

// The knob is the last glass drawn.
cmd::GlassRect knob_of(const PanelFrame& frame) { return commands_of<cmd::GlassRect>(frame).back(); }

// The switch is drawn on in every case, so the outcome depends on the remembered state. A change
// from last frame's value starts at the old place; a switch with no remembered value is taken as
// settled, so opening the panel doesn't set its knobs sliding.
TEST(Toggle, AnimatesOnlyFromTheFrameItFlips) {
  const PanelRect track{R - 52, 110, 52, 28};
  // The knob is 22 wide with 3 to spare inside the 52 by 28 track, so its on place begins at 52 -
  // 3 - 22 = 27.
  const PanelRect off_place{track.x + 3, track.y + 3, 22, 22};
  const PanelRect on_place{track.x + 27, track.y + 3, 22, 22};
  struct Case {
    std::string_view name;
    std::vector<SwitchState> last;
    std::vector<SwitchAnimation> running;
    bool no_animation;
    PanelRect want;
  };
  const Case cases[] = {
      {"on twice", {{tips_id, true}}, {}, false, on_place},
      {"first frame", {}, {}, false, on_place},
      {"flipped this frame starts at the old place", {{tips_id, false}}, {}, false, off_place},
      {"flipped without animation", {{tips_id, false}}, {}, true, on_place},
      {"finished", {{tips_id, true}}, {{tips_id, 0.22f, true}}, false, on_place},
      {"another switch flipped", {{test::id_of("Switch(Chime)"), false}}, {}, false, on_place},
  };
  for (const Case& c : cases) {
    PanelFrame frame;
    frame.last_switches = c.last;
    frame.switch_animations = c.running;
    frame.no_animation = c.no_animation;
    Canvas canvas = canvas_on(frame);
    draw_toggle(canvas, row, R, true, tips);
    EXPECT_EQ(knob_of(frame).rect, c.want) << c.name;
    // Drawing also records the switch's value in the frame, the same kind of entry that
    // last_switches holds here for the comparison.
    ASSERT_EQ(frame.switches.size(), 1u);
    EXPECT_TRUE(frame.switches[0].on);
    EXPECT_TRUE(frame.hits.empty()) << "the row's caller registers the region";
  }
}

TEST(Toggle, HalfwayOnTheKnobIsWiderAndThinner) {
  PanelFrame frame;
  // A quarter of the 0.22 seconds has run. The knob is stretched along its path and flattened
  // across it, yet keeps its vertical centre, and its radius follows the new height so the ends
  // stay round.
  frame.switch_animations = {{tips_id, 0.055f, true}};
  Canvas canvas = canvas_on(frame);
  draw_toggle(canvas, row, R, true, tips);
  const cmd::GlassRect knob = knob_of(frame);
  EXPECT_GT(knob.rect.w, 22.0f);
  EXPECT_LT(knob.rect.h, 22.0f);
  EXPECT_FLOAT_EQ(knob.rect.y + knob.rect.h / 2.0f, 110 + 3 + 11);  // centred in its band
  EXPECT_FLOAT_EQ(knob.radius, knob.rect.h / 2.0f);
  // Its colour is on its way from muted to white.
  EXPECT_GT(knob.fill[0], 193 / 255.0f);
  EXPECT_LT(knob.fill[0], 1.0f);
}

TEST(Toggle, TrackAndKnobAreGlassAndTheTodayLookAddsShadows) {
  PanelFrame frame;
  Canvas canvas = canvas_on(frame, false, glass_look_today);
  draw_toggle(canvas, row, R, false, tips);
  const auto glass = commands_of<cmd::GlassRect>(frame);
  ASSERT_EQ(glass.size(), 4u);  // track, two shadows, knob
  EXPECT_EQ(glass[0].rect, (PanelRect{R - 52, 110, 52, 28}));
  // Each shadow check looks at one of the two panes between track and knob. The first is the off
  // knob's rect grown by 2 on each side and lowered by 1, which gives 26 by 26.
  EXPECT_EQ(glass[1].rect, (PanelRect{R - 52 + 3 - 2, 110 + 3 - 2 + 1, 26, 26}));
  EXPECT_EQ(glass[2].fill[3], 0.14f);
  // Four panes are drawn but two are recorded as glass, so the shadows don't add to that list.
  EXPECT_EQ(frame.glass_rects.size(), 2u);
}

// --- Stepper ------------------------------------------------------------------------------------

const UiAction back = test::control("CogOpacity(Back)");
const UiAction next = test::control("CogOpacity(Next)");

// A missing action still draws its arrow, in a weaker colour, but registers no region. The
// remaining region is 44 wide and takes the full row height, a little more than the 44-high box.
TEST(Stepper, WithoutABackActionTheLeftArrowIsDisabledAndAnswersToNothing) {
  PanelFrame frame;
  Canvas canvas = canvas_on(frame);
  draw_stepper(canvas, row, R, "40%", "hidden", std::nullopt, next);
  ASSERT_EQ(frame.hits.size(), 1u);
  EXPECT_EQ(frame.hits[0].rect, (PanelRect{R - 44, row.y, 44, row.h}));
  EXPECT_EQ(frame.hits[0].action.id, next.id);
  const auto glass = commands_of<cmd::GlassRect>(frame);
  // The box is sized by the widest text, not the shown value, so stepping from one value to the
  // next doesn't move the arrows. The 88 is room for two 44-wide arrows.
  const float w = round_up4(trimmed_width(canvas, "hidden") + 88);
  EXPECT_EQ(glass[0].rect, (PanelRect{R - w, 102, w, 44}));
  // The back button in ink at 0.06, the next one in the accent at 0.16.
  EXPECT_EQ(glass[1].fill, role_colour(canvas, theme_role::ink, 0.06f));
  // Index 9 is the right button: the box is 0, the left button 1, and the seven squares of its
  // chevron take 2 to 8.
  EXPECT_EQ(glass[9].fill, role_colour(canvas, theme_role::accent, 0.16f));
}

TEST(Stepper, ArrowsOfEachLook) {
  PanelFrame frame;
  Canvas canvas = canvas_on(frame, false, glass_look_today);
  draw_stepper(canvas, row, R, "40%", "hidden", back, std::nullopt);
  const auto glass = commands_of<cmd::GlassRect>(frame);
  // In this look an available arrow is filled with the full accent and a missing one with the
  // accent at 0.3, here with the sides swapped from the test above.
  EXPECT_EQ(glass[0].fill, role_colour(canvas, theme_role::switch_off));
  EXPECT_EQ(glass[1].fill, role_colour(canvas, theme_role::accent, 1.0f));
  EXPECT_EQ(glass[9].fill, role_colour(canvas, theme_role::accent, 0.3f));
  // A back chevron: seven 2-point squares, their left edges 6, 4, 2, 0, 2, 4, 6 in.
  const float left = std::round(glass[1].rect.x + 14);
  const float offsets[] = {6, 4, 2, 0, 2, 4, 6};
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(glass[2 + i].rect, (PanelRect{left + offsets[i], std::round(glass[1].rect.y + 11) + 2.0f * i, 2, 2}));
    EXPECT_EQ(glass[2 + i].fill, role_colour(canvas, 0));
  }
  ASSERT_EQ(frame.hits.size(), 1u);
  EXPECT_EQ(frame.hits[0].rect.x, glass[0].rect.x);
}

// The same stepper is drawn without a press, so the layout cancels out and the kick alone remains.
// At half its run the leftover is 0.5 cubed, 0.125: the value stands 1.5 points towards the
// pressed arrow at opacity 1 - 0.125 = 0.875.
TEST(Stepper, APressKicksTheValueInFromItsArrow) {
  for (const bool forward : {true, false}) {
    PanelFrame frame;
    frame.presses = {{(forward ? next : back).id, 0.07f}};
    Canvas canvas = canvas_on(frame);
    draw_stepper(canvas, row, R, "40%", "hidden", back, next);
    PanelFrame still;
    Canvas still_canvas = canvas_on(still);
    draw_stepper(still_canvas, row, R, "40%", "hidden", back, next);
    // The value is the last text drawn, which is why back() finds it in both frames.
    const cmd::Text moved = commands_of<cmd::Text>(frame).back();
    const cmd::Text rest = commands_of<cmd::Text>(still).back();
    EXPECT_FLOAT_EQ(moved.left - rest.left, forward ? 1.5f : -1.5f);  // 12 × (1 − 0.5)³
    EXPECT_FLOAT_EQ(moved.colour[3], 0.875f);
    EXPECT_EQ(rest.colour[3], 1.0f);
  }
}

TEST(StepperRow, AnEmptyWidestSizesTheBoxForFrantic) {
  PanelFrame frame;
  Canvas canvas = canvas_on(frame);
  draw_stepper_row(canvas, row, L, R, "pace", "calm", "", back, next);
  // With no widest text given, the row measures "frantic" instead of the shown "calm"; otherwise
  // the box would be sized by an empty string.
  const float w = round_up4(trimmed_width(canvas, "frantic") + 88);
  EXPECT_EQ(commands_of<cmd::GlassRect>(frame)[0].rect.w, w);
  const cmd::Text label = commands_of<cmd::Text>(frame).front();
  EXPECT_EQ(label.text, "pace");
  EXPECT_EQ(label.left, L);
  EXPECT_EQ(label.top, 112);
  EXPECT_EQ(frame.hits.size(), 2u);
}

// --- Cycling row --------------------------------------------------------------------------------

TEST(CycleRow, ValueStandsRightAlignedAndTheWholeRowPresses) {
  PanelFrame frame;
  const UiAction look = test::control("Palette(Next)");
  // A full hover amount makes the row draw its glow, the glass rect checked below.
  frame.hover_amounts = {{look.id, 1.0f, 0.0f}};
  Canvas canvas = canvas_on(frame);
  draw_cycle_row(canvas, row, L, R, "menu look", "depth", look);
  const auto texts = commands_of<cmd::Text>(frame);
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[1].text, "depth \u203A");
  EXPECT_FLOAT_EQ(texts[1].left, R - trimmed_width(canvas, texts[1].text));
  EXPECT_EQ(texts[1].colour, role_colour(canvas, theme_role::accent));
  // The glow runs 8 past L and R but stays 8 inside the row's top and bottom, from 32 to 448
  // across. The region that answers a press is larger: the whole row.
  EXPECT_EQ(commands_of<cmd::GlassRect>(frame)[0].rect, (PanelRect{L - 8, row.y + 8, R - L + 16, 32}));
  ASSERT_EQ(frame.hits.size(), 1u);
  EXPECT_EQ(frame.hits[0].rect, row);
}

// --- Search field -------------------------------------------------------------------------------

TEST(SearchField, ALongQueryShowsItsEnd) {
  PanelFrame frame;
  Canvas canvas = canvas_on(frame);
  // Too long for the field on purpose. It is plain ASCII, so the byte counts used below are also
  // character counts.
  const std::string query = "the quick brown fish swims past the glass and the school turns to follow it";
  search_field(canvas, row, L, R, query, "search", true, test::control("Search", {}));
  const cmd::Text shown = commands_of<cmd::Text>(frame).front();
  // These are assertions that stop the test because the later substr subtracts the shown length
  // and one more from the query's length, which needs something to have been cut off.
  ASSERT_LT(shown.text.size(), query.size());
  ASSERT_FALSE(shown.text.empty());
  EXPECT_TRUE(query.ends_with(shown.text));
  // The text must end 8 before the hint, which itself ends 16 inside the field. The 2 added to the
  // text's width in the checks below leaves room for the caret.
  const float limit = R - 16 - trimmed_width(canvas, "esc clears") - 8;
  EXPECT_LE(L + 16 + trimmed_width(canvas, shown.text) + 2, limit);
  // One more character would not have fitted.
  const std::string longer = query.substr(query.size() - shown.text.size() - 1);
  // Together with the check above this pins the cut exactly: the shown end fits, and one more
  // character would not, so the field cuts no more than it must.
  EXPECT_GT(L + 16 + trimmed_width(canvas, longer) + 2, limit);
  EXPECT_EQ(shown.left, L + 16);
}

// The placeholder moves 6 to the right when focused, clear of the 2-wide caret standing at the
// text's usual start. An empty field shows no "esc clears" hint, so one text is expected.
TEST(SearchField, EmptyFocusedFieldMakesRoomForTheCaret) {
  for (const bool focused : {true, false}) {
    PanelFrame frame;
    Canvas canvas = canvas_on(frame);
    search_field(canvas, row, L, R, "", "search settings", focused, test::control("Search", {}));
    const auto texts = commands_of<cmd::Text>(frame);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].left, L + 16 + (focused ? 6 : 0));
    EXPECT_EQ(texts[0].colour, role_colour(canvas, theme_role::muted));
    const auto glass = commands_of<cmd::GlassRect>(frame);
    EXPECT_EQ(glass[0].rect, (PanelRect{L, 108, R - L, 32}));
    EXPECT_EQ(glass[0].rim, focused ? role_colour(canvas, theme_role::accent) : glass_tint(canvas.look).rim);
    ASSERT_EQ(glass.size(), focused ? 2u : 1u);
    if (focused) {
      // The caret is 20 high and centred in the 32-high field, hence 108 + 6 = 114.
      EXPECT_EQ(glass[1].rect, (PanelRect{L + 16, 114, 2, 20}));
    }
    ASSERT_EQ(frame.hits.size(), 1u);
    // Here the region is the field itself, not the full row as with the cycling row.
    EXPECT_EQ(frame.hits[0].rect, glass[0].rect);
  }
}

TEST(SearchField, AShortQueryShowsTheHint) {
  PanelFrame frame;
  Canvas canvas = canvas_on(frame);
  search_field(canvas, row, L, R, "reef", "search", false, test::control("Search", {}));
  const auto texts = commands_of<cmd::Text>(frame);
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0].text, "reef");
  EXPECT_EQ(texts[1].text, "esc clears");
  // The hint depends on there being a query, not on focus: the field is unfocused here and still
  // shows it.
  EXPECT_FLOAT_EQ(texts[1].left, R - 16 - trimmed_width(canvas, "esc clears"));
}

// --- Buttons ------------------------------------------------------------------------------------

TEST(ButtonLine, OneButtonAtTheRight) {
  PanelFrame frame;
  Canvas canvas = canvas_on(frame);
  draw_button_line(canvas, row, L, R, "default glass", "reset", test::control("GlassReset"));
  const auto panes = commands_of<cmd::Control>(frame);
  ASSERT_EQ(panes.size(), 1u);
  EXPECT_EQ(panes[0].rect, (PanelRect{R - 128, 108, 128, 32}));
  EXPECT_EQ(panes[0].radius, 16.0f);
  EXPECT_EQ(panes[0].border, role_colour(canvas, theme_role::accent));
  ASSERT_EQ(frame.hits.size(), 1u);
  // The pane is 32 high, but its region takes the row's full 48, so a press just above or below
  // the pane still counts.
  EXPECT_EQ(frame.hits[0].rect, (PanelRect{R - 128, row.y, 128, row.h}));
}

TEST(ButtonRow, ButtonsEndAtRightEightApart) {
  PanelFrame frame;
  Canvas canvas = canvas_on(frame);
  // The buttons keep the order given, and the group as a whole is set against R, so the first
  // one's place depends on the widths of both.
  const LabelledAction buttons[] = {{"copy", test::control("GlassCopy")}, {"paste", test::control("GlassPaste")}};
  draw_button_row(canvas, row.y, row.h, L, R, "glass line", buttons);
  ASSERT_EQ(frame.hits.size(), 2u);
  const PanelRect& a = frame.hits[0].rect;
  const PanelRect& b = frame.hits[1].rect;
  EXPECT_EQ(b.x + b.w, R);
  EXPECT_EQ(a.x + a.w + 8, b.x);
  EXPECT_EQ(a.w, round_up4(trimmed_width(canvas, "copy") + 32));
  EXPECT_EQ(commands_of<cmd::Control>(frame)[0].rect, (PanelRect{a.x, 102, a.w, 44}));
}

// --- Segments and tab bar -----------------------------------------------------------------------

const LabelledAction shows[] = {
    {"caught", test::control("Show(Caught)")},
    {"patterns", test::control("Show(Patterns)")},
    {"school", test::control("Show(School)")},
};

// A choice that matches none of the words is allowed: each word keeps its pane, and with no slab
// there is no place to record for sliding. The return value is the right edge of the last word.
TEST(Segments, NoWordCarryingTheChoiceDrawsNoSlab) {
  PanelFrame frame;
  Canvas canvas = canvas_on(frame);
  const float end = draw_segments(canvas, L, 100, shows, test::control("Tile(0)"));
  EXPECT_EQ(commands_of<cmd::Control>(frame).size(), 3u);
  EXPECT_TRUE(commands_of<cmd::GlassRect>(frame).empty());
  EXPECT_TRUE(frame.places.empty());
  ASSERT_EQ(frame.hits.size(), 3u);
  EXPECT_EQ(end, frame.hits[2].rect.x + frame.hits[2].rect.w);
  EXPECT_EQ(frame.hits[1].rect.x, frame.hits[0].rect.x + frame.hits[0].rect.w + 8);
}

TEST(Segments, TheSlabStandsOnTheChosenWordInsteadOfItsPane) {
  PanelFrame frame;
  Canvas canvas = canvas_on(frame);
  draw_segments(canvas, L, 100, shows, shows[1].action);
  EXPECT_EQ(commands_of<cmd::Control>(frame).size(), 2u);
  const auto slab = commands_of<cmd::GlassRect>(frame);
  ASSERT_EQ(slab.size(), 1u);
  EXPECT_EQ(slab[0].rect, frame.hits[1].rect);
  EXPECT_EQ(slab[0].rim_width, 2.0f);
  ASSERT_EQ(frame.places.size(), 1u);
  // The slab is recorded under the first word's id whichever word is chosen, with the chosen word
  // as its group. That constant id lets a later frame find the same slab, and the changed group
  // tells it that the choice moved.
  EXPECT_EQ(frame.places[0].id, shows[0].action.id);
  EXPECT_EQ(frame.places[0].group, shows[1].action.id);
  // The chosen word in ink, the others muted.
  const auto texts = commands_of<cmd::Text>(frame);
  EXPECT_EQ(texts[1].colour, role_colour(canvas, theme_role::ink));
  EXPECT_EQ(texts[0].colour, role_colour(canvas, theme_role::muted));
}

TEST(Segments, WhileTheSlabSlidesTheChosenWordKeepsItsPane) {
  PanelFrame frame;
  const ControlId first = shows[0].action.id;
  // The slab's move began under the first word and is still running, so under the new choice it
  // stays on its old path, away from the chosen word. That word would have nothing behind it
  // without its own pane.
  frame.moves.push_back({first, first, {40, 100, 90, 40}, {40, 100, 90, 40}, 0.05f});
  Canvas canvas = canvas_on(frame);
  draw_segments(canvas, L, 100, shows, shows[2].action);
  EXPECT_EQ(commands_of<cmd::Control>(frame).size(), 3u);
}

const LabelledAction tabs[] = {
    {"Dive", test::control("SubTab(Dive)")},
    {"Grid", test::control("SubTab(Grid)")},
    {"Items", test::control("SubTab(Items)")},
};

// The bar width expected for a given margin. The 16 holds for exactly these three tabs: 2 at each
// end of the bar plus 4 for each tab. Each width is rounded before summing, so rounding the total
// instead would give another result.
float bar_width(float margin) {
  PanelFrame frame;
  const Canvas canvas = canvas_on(frame);
  float sum = 16;
  for (const LabelledAction& t : tabs) sum += round_up4(trimmed_width(canvas, t.text) + margin);
  return sum;
}

// The margin is tried from 40 downwards and the bar takes the widest that fits, equality included:
// exactly bar_width(30) available gives 30. When 10 is already one point too wide, 8 is used
// whatever the space.
TEST(TabBar, TheMarginIsTheWidestThatFitsAndFallsBackTo8) {
  struct Case {
    float available;
    float margin;
  };
  const Case cases[] = {
      {400, 40},
      {bar_width(40), 40},
      {bar_width(30), 30},
      {bar_width(10), 10},
      {bar_width(10) - 1, 8},  // may run past what is available
      {0, 8},
  };
  for (const Case& c : cases) {
    PanelFrame frame;
    Canvas canvas = canvas_on(frame);
    const PanelRect bar = draw_tab_bar(canvas, L, 264, c.available, tabs, tabs[0].action, true);
    EXPECT_EQ(bar, (PanelRect{L, 264, bar_width(c.margin), 48})) << c.available;
  }
  PanelFrame frame;
  Canvas canvas = canvas_on(frame);
  // Without tabs only the 2 points at each end remain, and the chosen action matches nothing.
  EXPECT_EQ(draw_tab_bar(canvas, L, 264, 400, {}, tabs[0].action, true).w, 4.0f);
}

// The regions leave no gaps, so a press between two tabs still reaches one of them. They cover the
// bar's full height and all of its width but 2 points at each end.
TEST(TabBar, TabRegionsAbutAcrossTheBar) {
  PanelFrame frame;
  Canvas canvas = canvas_on(frame);
  const PanelRect bar = draw_tab_bar(canvas, L, 264, 400, tabs, tabs[1].action, true);
  ASSERT_EQ(frame.hits.size(), 3u);
  EXPECT_EQ(frame.hits[0].rect.x, L + 2);
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(frame.hits[i].rect.y, 264.0f);
    EXPECT_EQ(frame.hits[i].rect.h, 48.0f);
    if (i > 0) {
      EXPECT_EQ(frame.hits[i].rect.x, frame.hits[i - 1].rect.x + frame.hits[i - 1].rect.w);
    }
  }
  EXPECT_EQ(frame.hits[2].rect.x + frame.hits[2].rect.w, bar.x + bar.w - 2);
}

TEST(TabBar, SolidChosenTabWithColouredDots) {
  PanelFrame frame;
  Canvas canvas = canvas_on(frame);
  // One colour for each tab, in the tabs' order; the chosen tab's own colour fills it.
  const RoleColour colours[] = {{theme_role::rare, 0}, {theme_role::epic, 0}, {theme_role::legendary, 0}};
  draw_tab_bar(canvas, L, 264, 400, tabs, tabs[2].action, false, colours);
  const auto glass = commands_of<cmd::GlassRect>(frame);
  ASSERT_EQ(glass.size(), 4u);  // the solid tab and three dots
  EXPECT_EQ(glass[0].fill, role_colour(canvas, theme_role::legendary));
  const PanelRect& hit = frame.hits[2].rect;
  // The solid pane sits inside its region, 2 in from the sides and 4 from top and bottom, so
  // neighbouring tabs keep a visible gap although their regions touch.
  EXPECT_EQ(glass[0].rect, (PanelRect{hit.x + 2, 268, hit.w - 4, 40}));
  EXPECT_EQ(glass[1].fill, role_colour(canvas, theme_role::rare));
  // The chosen tab is already filled with its own colour, so a dot in that colour would vanish;
  // dot and word both take colour 0 instead.
  EXPECT_EQ(glass[3].fill, role_colour(canvas, 0));  // the chosen tab's dot
  const auto texts = commands_of<cmd::Text>(frame);
  EXPECT_EQ(texts[2].colour, role_colour(canvas, 0));
  // The dot is 8 wide and starts 14 before the word, leaving 6 between them. Centred in the
  // 48-high bar it lies at 264 + 20.
  EXPECT_EQ(glass[1].rect, (PanelRect{texts[0].left - 14, 284, 8, 8}));
}

// --- Key caps -----------------------------------------------------------------------------------

TEST(KeyCaps, CapsStandEightApartOnTheTextLine) {
  PanelFrame frame;
  Canvas canvas = canvas_on(frame);
  const std::string keys[] = {"ctrl", "K"};
  const float width = draw_key_caps(canvas, L, row, keys);
  const auto caps = commands_of<cmd::GlassRect>(frame);
  ASSERT_EQ(caps.size(), 2u);
  // A cap is 16 wider than its text, measured with text_width at the body size. At 24 high it is
  // centred in the 48-high row, so it starts at 112.
  EXPECT_EQ(caps[0].rect, (PanelRect{L, 112, text_width(canvas.fonts, canvas.look, "ctrl", BODY) + 16, 24}));
  EXPECT_EQ(caps[1].rect.x, caps[0].rect.x + caps[0].rect.w + 8);
  // The width returned runs from the first cap's left edge to the last one's right, with no gap
  // added after it. An empty list gives 0, not a negative gap.
  EXPECT_EQ(width, caps[1].rect.x + caps[1].rect.w - L);
  EXPECT_EQ(draw_key_caps(canvas, L, row, {}), 0.0f);
}

}  // namespace
}  // namespace kelvane
