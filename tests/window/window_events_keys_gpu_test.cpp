// The App's handling of window keys and typing over a real offscreen scene and the tests' desktop:
// Escape, the bindings, text boxes and the key capture. (The wheel, clicks, focus and the lab keys
// are in window_events_gpu_test.cpp.)
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "menu/cards/glance.h"
#include "menu/guide/guide_bubble.h"
#include "menu/menu_navigation.h"
#include "menu/menu_typing.h"
#include "school/world.h"
#include "settings/admin.h"
#include "window_events_fixture.h"
#include "menu/panel_action.h"

namespace kelvane {
namespace {

using test::WindowEvents;

TEST_F(WindowEvents, EscapeEndsTheLoopWhenNothingIsOpenShiftEscapeDoesNot) {
  key(NamedKey::Escape, {}, KeyModifiers{.shift = true});
  EXPECT_FALSE(desktop.closing);
  key(NamedKey::Escape, {}, {}, true);  // a repeat
  EXPECT_FALSE(desktop.closing);
  key(NamedKey::Other, "a");
  ASSERT_TRUE(menu().open);
  key(NamedKey::Escape);  // closes the menu first
  EXPECT_FALSE(menu().open);
  EXPECT_FALSE(desktop.closing);
  key(NamedKey::Escape);
  EXPECT_TRUE(desktop.closing);
}

TEST_F(WindowEvents, MFlipsSlowMotionWithItsNoteAndATextBoxTakesIt) {
  const bool was = scene_world(*app->scene).slow_motion;
  EXPECT_TRUE(was) << "the window's slow-motion focus starts on";
  key(NamedKey::Other, "m");
  EXPECT_NE(scene_world(*app->scene).slow_motion, was);
  ASSERT_TRUE(menu().messages.note);
  key(NamedKey::Other, "m", KeyModifiers{.control = true});
  EXPECT_NE(scene_world(*app->scene).slow_motion, was);  // a modifier held: not the binding

  open_menu_place(menu(), Place::Settings);
  menu().settings_draft.search.clear();
  key(NamedKey::Other, "m");
  typed("m");
  EXPECT_NE(scene_world(*app->scene).slow_motion, was);
  EXPECT_EQ(menu().settings_draft.search, "m");
  key(NamedKey::Backspace);
  EXPECT_EQ(menu().settings_draft.search, "");
}

TEST_F(WindowEvents, TabAndPageDownPassATextBoxBy) {
  open_menu_place(menu(), Place::Settings);
  const auto focus = menu().controls.focus;
  key(NamedKey::Tab);
  EXPECT_NE(menu().controls.focus, focus);
  EXPECT_EQ(menu().settings_draft.search, "");
  const float scroll = menu().scroll.target;
  const std::uint64_t page = menu().page;
  key(NamedKey::PageDown);
  EXPECT_TRUE(menu().scroll.target != scroll || menu().page != page);
}

// Keys go by the last drawn frame's regions while nothing changed the panel since it was drawn; an
// earlier event of the same batch that did (a key that opened the menu) has the panel laid out again.
TEST_F(WindowEvents, KeysGoByTheDrawnFrameUntilAnEarlierEventChangedThePanel) {
  key(NamedKey::Other, "a");
  ASSERT_TRUE(menu().open);
  PanelFrame drawn;  // a frame drawn with one control on it
  drawn.hits.push_back({Rect{10, 10, 40, 40}, PanelAction{act::MenuClose{}}});
  keep_drawn_panel(*app->scene, drawn);
  key(NamedKey::Tab);
  EXPECT_EQ(menu().controls.focus, control_id(act::MenuClose{}));

  menu().open = false;
  menu().controls.focus.reset();
  PanelFrame closed;  // drawn with the menu closed: nothing to take the focus
  keep_drawn_panel(*app->scene, closed);
  key(NamedKey::Other, "a");
  ASSERT_TRUE(menu().open);
  key(NamedKey::Tab);
  EXPECT_TRUE(menu().controls.focus) << "Tab went by the closed menu's frame";
}

TEST_F(WindowEvents, InTheReportTextEnterIsALineAndControlEnterSends) {
  key(NamedKey::Other, "a");
  menu().report.open = true;
  typed("hi");
  key(NamedKey::Enter);
  EXPECT_EQ(menu().report.form.draft.text, "hi\n");
  EXPECT_TRUE(menu().report.open);
  testing::internal::CaptureStderr();
  key(NamedKey::Enter, {}, KeyModifiers{.control = true});
  const std::string said = testing::internal::GetCapturedStderr();
  // Sent: this run keeps no reports, so the note says so and the trimmed text comes back to the form.
  EXPECT_NE(said.find("this run keeps no reports"), std::string::npos) << said;
  EXPECT_TRUE(menu().report.open);
  EXPECT_EQ(menu().report.form.draft.text, "hi");
}

// With Admin locked the window's typing reaches the passcode box, not the settings search.
TEST_F(WindowEvents, TheLockedAdminsPasscodeBoxTakesTheTyping) {
  AdminState& admin = scene_admin(*app->scene);
  admin.kind = AdminKind::Locked;
  open_menu_place(menu(), Place::Settings);
  menu().category = Category::Admin;
  menu().settings_draft.search.clear();
  ASSERT_TRUE(menu_has_text_focus(menu(), &admin)) << menu().settings_draft.key_capture.has_value();
  typed("pw");
  EXPECT_EQ(admin.typed, "pw");
  EXPECT_EQ(menu().settings_draft.search, "");
  key(NamedKey::Escape);
  EXPECT_EQ(admin.typed, "");
  EXPECT_TRUE(menu().open);
}

// Escape unwinds what passes soonest first: Zazirav's line, then the glanced fish (not glanced again
// for 3 s), and only then would it end the game.
TEST_F(WindowEvents, EscapeDropsZaziravsLineThenTheGlanceBeforeEndingTheGame) {
  scene_guide(*app->scene).shown = remark_bubble("hello");
  scene_guide(*app->scene).waiting = remark_bubble("later");
  GlanceState glance;
  glance.key = "fish-1";
  menu().glance.card = glance;
  key(NamedKey::Escape);
  EXPECT_FALSE(scene_guide(*app->scene).shown);
  EXPECT_FALSE(scene_guide(*app->scene).waiting);
  ASSERT_TRUE(menu().glance.card);
  EXPECT_FALSE(desktop.closing);
  key(NamedKey::Escape);
  EXPECT_FALSE(menu().glance.card);
  EXPECT_EQ(menu().glance.cooldown_key, "fish-1");
  EXPECT_FLOAT_EQ(menu().glance.cooldown, 3.0f);
  EXPECT_FALSE(desktop.closing);
  key(NamedKey::Escape);
  EXPECT_TRUE(desktop.closing);
}

TEST_F(WindowEvents, ACaptureTakesEveryKeyAndKeepsTheChord) {
  menu().open = true;
  menu().settings_draft.key_capture = HotkeySlot::BackKeys;
  const bool slow = scene_world(*app->scene).slow_motion;
  WindowEvent e;
  e.kind = WindowEvent::Kind::Key;
  e.down = true;
  e.text = "m";
  e.usage = 0x10;  // M
  e.modifiers = KeyModifiers{.control = true, .alt = true};
  handle_window_event(*app, e);
  EXPECT_EQ(scene_world(*app->scene).slow_motion, slow);
  EXPECT_FALSE(menu().settings_draft.key_capture);
  EXPECT_EQ(app->settings.hotkey, *parse_hotkey("ctrl+alt+m"));
}

TEST_F(WindowEvents, ANewLockInChordIsRegisteredAndATakenOneIsNoted) {
  struct Case {
    bool registers;
    bool taken;
  };
  for (const Case c : {Case{true, false}, Case{false, true}}) {
    desktop.registers = c.registers;
    desktop.lock_in_chords.clear();
    menu().open = true;
    menu().settings_draft.key_capture = HotkeySlot::LockInKeys;
    WindowEvent e;
    e.kind = WindowEvent::Kind::Key;
    e.down = true;
    e.usage = 0x0B;  // H
    e.modifiers = KeyModifiers{.control = true, .alt = true};
    handle_window_event(*app, e);
    ASSERT_EQ(desktop.lock_in_chords.size(), 1u);
    EXPECT_EQ(desktop.lock_in_chords[0], *parse_hotkey("ctrl+alt+h"));
    EXPECT_EQ(app->input.lock_in_taken, c.taken);
  }
}

TEST_F(WindowEvents, EscapeHoldsThePanelsEscapeControlOnceThenGoesBack) {
  key(NamedKey::Other, "a");
  ASSERT_TRUE(menu().open);
  app->input.escape_action = std::make_unique<PanelAction>(act::HoverCog{});
  key(NamedKey::Escape);
  ASSERT_TRUE(menu().controls.held);
  EXPECT_TRUE(control_is<act::HoverCog>(*menu().controls.held));
  EXPECT_FALSE(app->input.escape_action);
  EXPECT_TRUE(menu().open) << "the held control, not the menu's own step";
  key(NamedKey::Escape);
  EXPECT_FALSE(menu().open);
  EXPECT_FALSE(desktop.closing);
}

TEST_F(WindowEvents, NoInputWithoutAWindow) {
  desktop.window = false;
  key(NamedKey::Other, "a");
  EXPECT_FALSE(menu().open);
}

}  // namespace
}  // namespace kelvane
