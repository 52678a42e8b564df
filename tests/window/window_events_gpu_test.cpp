// The App's handling of window input over a real offscreen scene and the tests' desktop: keys,
// typing, the wheel, clicks, the lab keys and focus.
#include <gtest/gtest.h>

#include <algorithm>

#include "fake_desktop.h"
#include "catch/wild_pool.h"
#include "collection/collection.h"
#include "menu/cards/glance.h"
#include "menu/guide/guide_bubble.h"
#include "menu/menu_navigation.h"
#include "menu/menu_typing.h"
#include "scene/scene.h"
#include "scene/scene_catch.h"
#include "school/cast.h"
#include "school/school_source.h"
#include "species/packs.h"
#include "species/species_table.h"
#include "tuning/fake_tuning_host.h"
#include "visitors/catch_lab.h"
#include "window/app.h"
#include "window/window_events.h"
#include "window/window_start.h"

namespace kelvane {
namespace {

class WindowEvents : public testing::Test {
 protected:
  void SetUp() override { start(false); }

  void start(bool lab, std::vector<std::string> hidden = {}) {
    desktop.window = false;
    app = std::make_unique<App>();
    WindowStart s;
    s.run.headless = true;
    s.run.size = {640.0f, 480.0f};
    s.run.warmup = 0.0;
    s.run.catch_lab = lab;
    s.settings.hidden = std::move(hidden);
    s.cast = build_cast(load_builtin_packs(), {}, s.settings.hidden);
    s.school = make_school_source(s.run.demo, s.run.seed, s.cast, AquariumKind{});
    s.tuning_host = &host;
    const Status started = start_app(*app, s, desktop);
    ASSERT_TRUE(started) << started.error().message;
    desktop.window = true;  // the scene is offscreen; its input comes as a window's would
  }

  MenuState& menu() { return app->scene->menu.menu; }

  void key(NamedKey named, std::string text = {}, KeyModifiers mods = {}, bool repeat = false) {
    WindowEvent e;
    e.kind = WindowEvent::Kind::Key;
    e.down = true;
    e.key = named;
    e.text = std::move(text);
    e.modifiers = mods;
    e.repeat = repeat;
    handle_window_event(*app, e);
  }
  void typed(std::string text) {
    WindowEvent e;
    e.kind = WindowEvent::Kind::Text;
    e.text = std::move(text);
    handle_window_event(*app, e);
  }
  void move_to(float x, float y) {
    WindowEvent e;
    e.kind = WindowEvent::Kind::PointerMoved;
    e.x = x * app->scene->dpr;
    e.y = y * app->scene->dpr;
    handle_window_event(*app, e);
  }
  void wheel(float lines) {
    WindowEvent e;
    e.kind = WindowEvent::Kind::Wheel;
    e.x = lines;
    handle_window_event(*app, e);
  }

  testing_support::FakeTuningHost host;
  test::FakeDesktop desktop;
  std::unique_ptr<App> app;
};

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
  const bool was = app->scene->world.slow_motion;
  EXPECT_TRUE(was) << "the window's slow-motion focus starts on";
  key(NamedKey::Other, "m");
  EXPECT_NE(app->scene->world.slow_motion, was);
  ASSERT_TRUE(menu().note);
  key(NamedKey::Other, "m", KeyModifiers{.control = true});
  EXPECT_NE(app->scene->world.slow_motion, was);  // a modifier held: not the binding

  open_menu_place(menu(), Place::Settings);
  menu().search_text.clear();
  key(NamedKey::Other, "m");
  typed("m");
  EXPECT_NE(app->scene->world.slow_motion, was);
  EXPECT_EQ(menu().search_text, "m");
  key(NamedKey::Backspace);
  EXPECT_EQ(menu().search_text, "");
}

TEST_F(WindowEvents, TabAndPageDownPassATextBoxBy) {
  open_menu_place(menu(), Place::Settings);
  const auto focus = menu().focus;
  key(NamedKey::Tab);
  EXPECT_NE(menu().focus, focus);
  EXPECT_EQ(menu().search_text, "");
  const float scroll = menu().scroll_target;
  const std::uint64_t page = menu().page;
  key(NamedKey::PageDown);
  EXPECT_TRUE(menu().scroll_target != scroll || menu().page != page);
}

// Keys go by the last drawn frame's regions while nothing changed the panel since it was drawn; an
// earlier event of the same batch that did (a key that opened the menu) has the panel laid out again.
TEST_F(WindowEvents, KeysGoByTheDrawnFrameUntilAnEarlierEventChangedThePanel) {
  key(NamedKey::Other, "a");
  ASSERT_TRUE(menu().open);
  PanelFrame drawn;  // a frame drawn with one control on it
  drawn.hits.push_back({Rect{10, 10, 40, 40}, act::MenuClose{}});
  keep_drawn_panel(*app->scene, drawn);
  key(NamedKey::Tab);
  EXPECT_EQ(menu().focus, control_id(act::MenuClose{}));

  menu().open = false;
  menu().focus.reset();
  PanelFrame closed;  // drawn with the menu closed: nothing to take the focus
  keep_drawn_panel(*app->scene, closed);
  key(NamedKey::Other, "a");
  ASSERT_TRUE(menu().open);
  key(NamedKey::Tab);
  EXPECT_TRUE(menu().focus) << "Tab went by the closed menu's frame";
}

TEST_F(WindowEvents, InTheReportTextEnterIsALineAndControlEnterSends) {
  key(NamedKey::Other, "a");
  menu().report_open = true;
  typed("hi");
  key(NamedKey::Enter);
  EXPECT_EQ(menu().report.draft.text, "hi\n");
  EXPECT_TRUE(menu().report_open);
  testing::internal::CaptureStderr();
  key(NamedKey::Enter, {}, KeyModifiers{.control = true});
  const std::string said = testing::internal::GetCapturedStderr();
  // Sent: this run keeps no reports, so the note says so and the trimmed text comes back to the form.
  EXPECT_NE(said.find("this run keeps no reports"), std::string::npos) << said;
  EXPECT_TRUE(menu().report_open);
  EXPECT_EQ(menu().report.draft.text, "hi");
}

// With Admin locked the window's typing reaches the passcode box, not the settings search.
TEST_F(WindowEvents, TheLockedAdminsPasscodeBoxTakesTheTyping) {
  AdminState& admin = app->scene->menu.settings.admin;
  admin.kind = AdminKind::Locked;
  open_menu_place(menu(), Place::Settings);
  menu().category = Category::Admin;
  menu().search_text.clear();
  ASSERT_TRUE(menu_has_text_focus(menu(), &admin)) << menu().key_capture.has_value();
  typed("pw");
  EXPECT_EQ(admin.typed, "pw");
  EXPECT_EQ(menu().search_text, "");
  key(NamedKey::Escape);
  EXPECT_EQ(admin.typed, "");
  EXPECT_TRUE(menu().open);
}

// Escape unwinds what passes soonest first: Zazirav's line, then the glanced fish (not glanced again
// for 3 s), and only then would it end the game.
TEST_F(WindowEvents, EscapeDropsZaziravsLineThenTheGlanceBeforeEndingTheGame) {
  app->scene->menu.guide.shown = remark_bubble("hello");
  app->scene->menu.guide.waiting = remark_bubble("later");
  GlanceState glance;
  glance.key = "fish-1";
  menu().glance = glance;
  key(NamedKey::Escape);
  EXPECT_FALSE(app->scene->menu.guide.shown);
  EXPECT_FALSE(app->scene->menu.guide.waiting);
  ASSERT_TRUE(menu().glance);
  EXPECT_FALSE(desktop.closing);
  key(NamedKey::Escape);
  EXPECT_FALSE(menu().glance);
  EXPECT_EQ(menu().glance_cooldown_key, "fish-1");
  EXPECT_FLOAT_EQ(menu().glance_cooldown, 3.0f);
  EXPECT_FALSE(desktop.closing);
  key(NamedKey::Escape);
  EXPECT_TRUE(desktop.closing);
}

TEST_F(WindowEvents, ThreeWheelLinesTurnOnePageTwoNone) {
  key(NamedKey::Other, "a");
  ASSERT_TRUE(menu().open);
  app->scene->reach.reset();  // a paged view: no scroll
  const PanelFrame panel = scene_menu_panel(*app->scene);
  ASSERT_FALSE(panel.hits.empty());
  const Rect r = panel.hits.front().rect;
  move_to(r.x + r.w / 2, r.y + r.h / 2);
  const std::uint64_t page = menu().page;
  wheel(-1.0f);
  wheel(-1.0f);
  EXPECT_EQ(menu().page, page);
  EXPECT_NE(app->input.wheel_rest, 0.0f);
  wheel(-1.0f);
  EXPECT_EQ(app->input.wheel_rest, 0.0f);
}

TEST_F(WindowEvents, AClickRecordsThePressPointAndAMoveSpoilsIt) {
  move_to(300.0f, 200.0f);
  menu().rest = RestTarget{control_id(act::HoverCog{}), 0.6f};  // a rest-to-press under way
  WindowEvent down;
  down.kind = WindowEvent::Kind::Button;
  down.down = true;
  down.x = 300.0f;  // a button says where it went down
  down.y = 200.0f;
  handle_window_event(*app, down);
  EXPECT_TRUE(app->input.press.pressed);
  EXPECT_FALSE(menu().rest) << "a press drops the hover charge";
  ASSERT_TRUE(menu().last_press);
  EXPECT_EQ(menu().last_press->point, (PanelPoint{300.0f, 200.0f}));
  WindowEvent moved;
  moved.kind = WindowEvent::Kind::Moved;
  handle_window_event(*app, moved);
  WindowEvent up = down;
  up.down = false;
  handle_window_event(*app, up);
  EXPECT_FALSE(app->input.press.pressed);
  EXPECT_FALSE(app->input.press.moved);

  WindowEvent lost;
  lost.kind = WindowEvent::Kind::Focus;
  handle_window_event(*app, down);
  handle_window_event(*app, lost);
  EXPECT_FALSE(app->input.press.pressed);
}

// What changed while the window was away (a catch saved, a species hidden) swims once the focus
// comes back: the cast, the menu's copy of it and the aquarium's caught school follow.
TEST_F(WindowEvents, FocusGainedMakesTheSchoolAnewFromTheSettingsAndTheCollection) {
  const std::uint64_t wild = builtin_wild_pool().front().species;
  const std::uint64_t hidden = load_builtin_packs().front().species.front();
  ASSERT_FALSE(std::ranges::binary_search(app->scene->school.cast.caught, wild));
  record_catch(app->scene->collection, wild, Variant::Normal, 1'700'000'000);
  app->settings.hidden = {std::string(species(hidden).slug)};
  WindowEvent lost;
  lost.kind = WindowEvent::Kind::Focus;
  handle_window_event(*app, lost);
  EXPECT_FALSE(std::ranges::binary_search(app->scene->school.cast.caught, wild)) << "only a gain looks again";

  WindowEvent gained = lost;
  gained.down = true;
  handle_window_event(*app, gained);
  const Cast& cast = app->scene->school.cast;
  EXPECT_TRUE(std::ranges::binary_search(cast.caught, wild));
  EXPECT_TRUE(std::ranges::binary_search(cast.allowed, wild));
  EXPECT_FALSE(std::ranges::binary_search(cast.allowed, hidden));
  EXPECT_EQ(app->scene->catches.hidden, app->settings.hidden) << "a later catch keeps the species hidden";
  const auto* aquarium = std::get_if<AquariumSource>(&app->scene->school.source.state);
  ASSERT_NE(aquarium, nullptr);
  EXPECT_TRUE(std::ranges::any_of(aquarium->caught_rows, [&](const SchoolRow& row) { return row.species == wild; }));
  EXPECT_GE(app->scene->school.source.since_read, school_read_interval) << "the next step hands it out";
}

TEST_F(WindowEvents, LabKeysBringFreshFishSixNothing) {
  app.reset();
  start(true);
  ASSERT_TRUE(app->scene->visitors.catch_lab);
  const auto& visitors = app->scene->visitors.wild.visitors;
  const auto of_species = [&](std::uint64_t species) {
    return std::ranges::count_if(visitors, [&](const Visitor& v) { return v.species == species; });
  };
  const std::size_t before = visitors.size();
  key(NamedKey::Other, "6");
  key(NamedKey::Other, "f");  // outside test mode a lab key like any other: none
  EXPECT_EQ(visitors.size(), before);
  for (std::size_t n = 1; n <= 5; ++n) {
    const std::uint64_t species = lab_species()[n - 1];
    key(NamedKey::Other, std::to_string(n));
    EXPECT_GE(of_species(species), 1) << "a fresh fish of the rarity of key " << n;
  }
  EXPECT_GT(visitors.size(), before);
}

// A catch makes the cast again with the new species: what the player hid in the settings stays out.
TEST_F(WindowEvents, ACatchKeepsTheSpeciesThePlayerHid) {
  const std::uint64_t hidden = load_builtin_packs().front().species.front();
  app.reset();
  start(true, {std::string(species(hidden).slug)});
  ASSERT_FALSE(std::ranges::binary_search(app->scene->school.cast.allowed, hidden));
  key(NamedKey::Other, "1");
  const auto& visitors = app->scene->visitors.wild.visitors;
  ASSERT_FALSE(visitors.empty());
  const std::uint64_t caught = visitors.back().species;
  catch_by_key(*app->scene, visitors.back().fish.key);
  const Cast& cast = app->scene->school.cast;
  ASSERT_TRUE(std::ranges::binary_search(cast.caught, caught));
  EXPECT_FALSE(std::ranges::binary_search(cast.allowed, hidden));
}

TEST_F(WindowEvents, ACaptureTakesEveryKeyAndKeepsTheChord) {
  menu().open = true;
  menu().key_capture = HotkeySlot::BackKeys;
  const bool slow = app->scene->world.slow_motion;
  WindowEvent e;
  e.kind = WindowEvent::Kind::Key;
  e.down = true;
  e.text = "m";
  e.usage = 0x10;  // M
  e.modifiers = KeyModifiers{.control = true, .alt = true};
  handle_window_event(*app, e);
  EXPECT_EQ(app->scene->world.slow_motion, slow);
  EXPECT_FALSE(menu().key_capture);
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
    menu().key_capture = HotkeySlot::LockInKeys;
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
  app->input.escape_action = PanelAction{act::HoverCog{}};
  key(NamedKey::Escape);
  ASSERT_TRUE(menu().held);
  EXPECT_TRUE(control_is<act::HoverCog>(*menu().held));
  EXPECT_FALSE(app->input.escape_action);
  EXPECT_TRUE(menu().open) << "the held control, not the menu's own step";
  key(NamedKey::Escape);
  EXPECT_FALSE(menu().open);
  EXPECT_FALSE(desktop.closing);
}

// Clicks pass only while the back keys are on and the pointer is off the open panel's controls; a
// held button keeps the reading it had, so a drag is not cut off; the style changes only on a change.
TEST_F(WindowEvents, ClickThroughFollowsThePointerOverTheLastFramesRegions) {
  app->shell.overlay.through_state = ThroughState::On;
  app->scene->drawn_hits = std::vector<HitRegion>{HitRegion{Rect{100, 100, 200, 200}, act::Panel{}}};
  desktop.overlay_styles.clear();
  move_to(500.0f, 400.0f);  // open water
  ASSERT_EQ(desktop.overlay_styles.size(), 1u);
  EXPECT_TRUE(desktop.overlay_styles.back().second);
  move_to(150.0f, 150.0f);  // over the region while the panel is closed: still passing
  EXPECT_EQ(desktop.overlay_styles.size(), 1u);

  menu().open = true;
  move_to(160.0f, 160.0f);
  ASSERT_EQ(desktop.overlay_styles.size(), 2u);
  EXPECT_FALSE(desktop.overlay_styles.back().second);
  app->input.buttons_down = true;  // a drag from the panel onto open water keeps the clicks
  move_to(500.0f, 400.0f);
  EXPECT_EQ(desktop.overlay_styles.size(), 2u);
  app->input.buttons_down = false;
  move_to(501.0f, 400.0f);
  ASSERT_EQ(desktop.overlay_styles.size(), 3u);
  EXPECT_TRUE(desktop.overlay_styles.back().second);

  app->shell.overlay.through_state = ThroughState::Off;  // the back keys off: the clicks stay whatever the pointer
  move_to(502.0f, 400.0f);
  ASSERT_EQ(desktop.overlay_styles.size(), 4u);
  EXPECT_FALSE(desktop.overlay_styles.back().second);
}

// Zazirav's bubble keeps the clicks with the panel closed: his buttons and the card that holds them,
// not other glass.
TEST_F(WindowEvents, ZaziravsBubbleKeepsTheClicksWithThePanelClosed) {
  app->shell.overlay.through_state = ThroughState::On;
  app->scene->drawn_hits = std::vector<HitRegion>{
      HitRegion{Rect{0, 0, 600, 40}, act::Panel{}},      // the caption bar
      HitRegion{Rect{100, 100, 300, 150}, act::Panel{}},  // his card
      HitRegion{Rect{280, 200, 100, 44}, act::Zazirav{GuideButton::ShowMe}}};
  desktop.overlay_styles.clear();
  move_to(500.0f, 400.0f);  // open water
  ASSERT_EQ(desktop.overlay_styles.size(), 1u);
  EXPECT_TRUE(desktop.overlay_styles.back().second);
  for (const auto& [x, y] : {std::pair{300.0f, 220.0f}, std::pair{150.0f, 120.0f}}) {
    move_to(x, y);
    EXPECT_FALSE(desktop.overlay_styles.back().second) << x << "," << y;
  }
  move_to(20.0f, 20.0f);  // the caption's glass holds none of his buttons
  EXPECT_TRUE(desktop.overlay_styles.back().second);
}

TEST_F(WindowEvents, NoInputWithoutAWindow) {
  desktop.window = false;
  key(NamedKey::Other, "a");
  EXPECT_FALSE(menu().open);
}

}  // namespace
}  // namespace kelvane
