// The App's glass, admin, tank, look and desktop commands over a real offscreen scene and the tests'
// desktop.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "app_commands_fixture.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <fstream>
#include "menu/guide/guide_bubble.h"
#include "menu/guide/guide_lines.h"
#include "menu/press_hooks.h"
#include "menu/settings_rows.h"
#include "scene/scene_menu.h"
#include "scene/scene_props.h"
#include "scene/scene_visitors.h"
#include "small_start.h"
#include "scene/scene.h"
#include "scene/scene_window.h"
#include "school/cast.h"
#include "school/school_source.h"
#include "catch/wild_pool.h"
#include "session/session_record.h"
#include "session/session_recorder.h"
#include "species/packs.h"
#include "species/species_table.h"
#include "species/theme_sets.h"
#include "text_match.h"
#include "visitors/bait.h"
#include "visitors/visitor_life.h"
#include "window/app_commands_school.h"
#include "stderr_capture.h"
#include "temp_folder.h"
#include "tuning/fake_tuning_host.h"
#include "window/app.h"
#include "window/app_work.h"
#include "window/app_commands.h"
#include "window/link_switch.h"
#include "window/window_start.h"
#include "platform/files.h"
#include "settings_file.h"

namespace kelvane {
namespace {

namespace fs = std::filesystem;
using test::AppCommands;

// Each test sends commands to the fixture's App, mostly through run_command, and then compares the
// places a change must reach: the settings in memory, the saved settings, the scene's own copies
// and the fake desktop. Steps within a test build on one another, so their order matters. Whether
// admin is unlocked decides if a pasted line or a style may change the art. Where a test must tell
// a new write from an old one, it first settles the pending saves and removes the file.
TEST_F(AppCommands, APastedLineTakesTheArtOnlyWhileAdminIsUnlocked) {
  const std::string line = glass_line_text(LiquidGlass{}, Lens{});
  for (const bool unlocked : {false, true}) {
    app.settings.art = FishArt::Pixel;
    app.scene->menu->menu.settings_draft.glass.art = FishArt::BlueInk;  // the art being edited
    set_admin_kind(app, unlocked ? AdminKind::Unlocked : AdminKind::Locked);
    desktop.clipboard = line;
    run_command(app, command::PasteGlass{});
    EXPECT_EQ(app.settings.art, unlocked ? FishArt::BlueInk : FishArt::Pixel);
    EXPECT_EQ(app.scene->menu->menu.messages.note->text, "Glass settings pasted");
  }
  desktop.clipboard.reset();
  run_command(app, command::PasteGlass{});
  EXPECT_EQ(app.scene->menu->menu.messages.note->text, "The clipboard has no text to paste.");
  desktop.clipboard = "hello";
  run_command(app, command::PasteGlass{});
  EXPECT_EQ(app.scene->menu->menu.messages.note->text, "That is not a glass settings line.");
  run_command(app, command::CopyGlass{"kelvane-glass v1"});
  EXPECT_EQ(desktop.clipboard, "kelvane-glass v1");
  EXPECT_EQ(app.scene->menu->menu.messages.note->text, "Glass settings copied");
  desktop.clipboard_reachable = false;
  run_command(app, command::CopyGlass{"kelvane-glass v2"});
  EXPECT_EQ(desktop.clipboard, "kelvane-glass v1");
  EXPECT_EQ(app.scene->menu->menu.messages.note->text, "Could not reach the clipboard.");
}

TEST_F(AppCommands, HideAdminLocksTheTabAndPutsTheCaptainGlassBack) {
  // Every value below is first moved away from what hiding admin should leave, so a field the
  // command missed would still show its old value.
  set_admin_kind(app, AdminKind::Unlocked);
  app.scene->menu->menu.category = Category::Admin;
  app.settings.admin = true;
  app.settings.settings_tab = Category::Admin;
  app.settings.agent_link = LinkLevel::Watch;
  app.settings.glass.rim = 0.5f;
  app.settings.lens.on = true;
  app.settings.art = FishArt::BlueInk;
  run_command(app, command::HideAdmin{});
  // The checks read the saved settings, because a reset made only in memory would come undone at
  // the next start.
  const Settings read = saved_settings();
  EXPECT_FALSE(read.admin);
  EXPECT_EQ(read.settings_tab, Category::Window);
  EXPECT_EQ(read.agent_link, LinkLevel::Off);
  EXPECT_EQ(read.glass, LiquidGlass{});
  // Comparing with a default LiquidGlass would pass whatever the defaults were; this line pins the
  // liquid value itself.
  EXPECT_FLOAT_EQ(read.glass.liquid, 0.71f);
  EXPECT_EQ(read.lens, Lens{});
  EXPECT_FALSE(read.lens.on);
  EXPECT_EQ(read.art, FishArt::Pixel);
  EXPECT_EQ(app.scene->menu->settings.admin.kind, AdminKind::Off);
  // The link holds its own admin kind, apart from the menu's, and both must be turned off.
  EXPECT_EQ(app.link->admin, AdminKind::Off);
  EXPECT_EQ(app.scene->menu->menu.category, Category::Window);

  // The scene draws from its own flag, so resetting settings.art alone would leave the fish in
  // blue ink.
  EXPECT_FALSE(app.scene->look.blue_ink);

  // Locked again, a style keeps the art.
  run_command(app, command::Style{Style{FishArt::BlueInk, LiquidGlass{0.2f}, Lens{}}});
  EXPECT_EQ(app.settings.art, FishArt::Pixel);
  EXPECT_FALSE(app.scene->look.blue_ink);
  // The same style is sent again with admin unlocked, so the unlock alone accounts for the art now
  // being taken.
  set_admin_kind(app, AdminKind::Unlocked);
  run_command(app, command::Style{Style{FishArt::BlueInk, LiquidGlass{0.2f}, Lens{}}});
  EXPECT_TRUE(app.scene->look.blue_ink);
  EXPECT_FLOAT_EQ(app.settings.glass.liquid, 0.2f);
}

TEST_F(AppCommands, TheTanksPaceAndSizesClampAndSaveAtTheirEnds) {
  // Frantic is the last pace, so a step forward must stay there and not wrap round to the first.
  app.settings.pace = Pace::Frantic;
  run_command(app, command::Tank{TankDial::Pace, Step::Next});
  EXPECT_EQ(saved_settings().pace, Pace::Frantic);
  // The pace command's save is finished and its file removed, so the sizes read below can only
  // come from the next command's write.
  settle_saves(app.saves, *app.session.events);
  fs::remove(settings_path);
  run_command(app, command::Tank{TankDial::Sizes, Step::Next});
  EXPECT_EQ(saved_settings().sizes, Sizes::True);
  EXPECT_EQ(app.scene->world.sizes, Sizes::True);
}

// Four visitors held through a 50-minute focus come over its 600-second break, one every 150 s,
// the first after 75 s; a stop in the break lets none in.
TEST_F(AppCommands, StoppingAFocusLetsTheHeldInOverTheBreak) {
  WildState& wild = app.scene->visitors->wild;
  run_command(app, command::Focus{FocusAction{FocusAction::Kind::Start, 1}});
  EXPECT_TRUE(wild.holding);
  // Only the number held matters here: 600 s shared by 4 gives one every 150 s, and the first
  // waits half of that, 75 s. The last then comes at 75 + 3 x 150 = 525 s, still inside the break.
  wild.held.resize(4);
  run_command(app, command::Focus{FocusAction{FocusAction::Kind::Stop}});
  EXPECT_FALSE(wild.holding);
  EXPECT_TRUE(wild.burst.active);
  EXPECT_FLOAT_EQ(wild.burst.interval, 150.0f);
  EXPECT_FLOAT_EQ(wild.burst.timer, 75.0f);

  // The burst is cleared and the clock put into its break by hand, so an active burst afterwards
  // could only come from this second stop.
  wild.burst = Burst{};
  app.scene->props->focus = FocusClock{100.0f, FocusLength::Long, FocusPhase::Break};
  run_command(app, command::Focus{FocusAction{FocusAction::Kind::Stop}});
  EXPECT_FALSE(wild.burst.active);
}

TEST_F(AppCommands, TheCaptionsButtonsMinimiseAndMaximiseOrRestore) {
  desktop.window = true;
  run_command(app, command::Caption{CaptionButton::Minimize});
  EXPECT_EQ(desktop.minimised, 1);
  // One button does both jobs: the fake desktop reports its maximised field through chrome(), so
  // the first press maximises and the second restores.
  run_command(app, command::Caption{CaptionButton::Maximize});
  EXPECT_TRUE(desktop.maximised);
  run_command(app, command::Caption{CaptionButton::Maximize});
  EXPECT_FALSE(desktop.maximised);
  EXPECT_FALSE(desktop.closing);
  // Without a window neither does anything.
  desktop.window = false;
  run_command(app, command::Caption{CaptionButton::Maximize});
  EXPECT_FALSE(desktop.maximised);
}

TEST_F(AppCommands, TheLookFollowsItsSettingsAtOnce) {
  // No step_world runs in this test, so each check sees what the command itself handed to the
  // scene, without waiting for a frame.
  run_command(app, command::Palette{Step::Next});
  EXPECT_TRUE(app.scene->look.light);
  run_command(app, command::Font{Step::Back});
  EXPECT_EQ(app.scene->look.font, app.settings.font);
  run_command(app, command::Outline{Step::Next});
  EXPECT_EQ(app.scene->look.fish_outline, app.settings.outline);
  run_command(app, command::Shows{ShowsKind::Shapes, Step::Next});
  // Slot 1 of the world's array belongs to the shapes and holds the setting as a small number.
  EXPECT_EQ(app.scene->world.every[1], static_cast<std::uint8_t>(app.settings.shapes));
  // The menu keeps its own copy of the settings, which must follow too or its rows would show the
  // old palette.
  EXPECT_EQ(app.scene->menu->settings.settings.palette, Look::Light);
  run_command(app, command::CatchLevel{Step::Next});
  EXPECT_EQ(app.scene->visitors->wild.fight_setting.level, CatchLevel::Hard);
}

// Real fish only: a made-up colour's catch leaves the shown collection and the visitors learn it.
TEST_F(AppCommands, RealOnlyLeavesTheMadeUpColoursOut) {
  const std::string slug(species(app.scene->school.cast.owned[0]).slug);
  // Two catches of one species: the plain slug, and the same slug with a colour suffix. Only the
  // plain entry may remain once the switch is on.
  Collection mixed{{{slug, 0, 1}}, {}};
  mixed.caught.push_back({slug + "--shn", 0, 1});
  app.scene->collection = mixed;
  run_command(app, command::Toggle{Switch::RealOnly});
  EXPECT_TRUE(saved_settings().real_fish_only);
  EXPECT_TRUE(app.scene->visitors->wild.draw.real_only);
  EXPECT_EQ(app.scene->collection.caught, (std::vector<CaughtEntry>{{slug, 0, 1}}));
  run_command(app, command::Toggle{Switch::RealOnly});
  EXPECT_FALSE(app.scene->visitors->wild.draw.real_only);
}

// New lock-in keys are registered again; keys another program holds are said once, with no lock-in.
TEST_F(AppCommands, NewLockInKeysAreRegisteredAgain) {
  // Headless is off while the keys are registered and set back on at the end of the test, before
  // the fixture is torn down.
  app.run.headless = false;
  // The fake desktop now refuses every registration but still lists the chord, so the refused
  // attempt counts as the first of the two.
  desktop.registers = false;
  app.settings.lock_in_keys = Hotkey{true, true, false, false, {HotkeyKey::Kind::F, 5}};
  StderrCapture captured;
  apply_setting(app, SettingId::plain(SettingKind::LockInKeys));
  ASSERT_EQ(desktop.lock_in_chords.size(), 1u);
  EXPECT_EQ(desktop.lock_in_chords[0], app.settings.lock_in_keys);
  EXPECT_TRUE(app.input.lock_in_taken);
  // The whole of the captured text is compared, so a repeated or extra message would fail here.
  EXPECT_EQ(captured.text(), "kelvane: the lock-in keys " + hotkey_text(app.settings.lock_in_keys) +
                                 " could not be registered: no lock-in until others are chosen\n");
  // The keys are unchanged, yet applying the setting registers them again; success must clear the
  // taken flag left by the refusal.
  desktop.registers = true;
  apply_setting(app, SettingId::plain(SettingKind::LockInKeys));
  EXPECT_EQ(desktop.lock_in_chords.size(), 2u);
  EXPECT_FALSE(app.input.lock_in_taken);
  app.run.headless = true;
}

TEST_F(AppCommands, ForgettingTheUnlockClearsTheMarker) {
  // The marker is set by hand to Remembered, so None at the end can only come from the command.
  note_remembered_unlock(*app.scene, RememberedUnlock::Remembered);
  run_command(app, command::ForgetAdmin{});
  settle_worker(app);  // the file is deleted away from the frame; the marker follows its answer
  EXPECT_EQ(app.scene->menu->settings.remembered, RememberedUnlock::None);
}

// The school-file switch hands out the school at the next step; the adaptive glass only turns off,
// its marker telling whether it was on.
TEST_F(AppCommands, TheSchoolFileAndAdaptGlassSwitches) {
  SchoolSource& source = app.scene->school.source;
  // Starting from zero shows that the switch itself moves the timer. At the full interval the
  // source is due for a read, so the player need not wait for one.
  source.since_read = 0.0;
  run_command(app, command::Toggle{Switch::SchoolFile});
  EXPECT_TRUE(app.settings.school_file);
  EXPECT_DOUBLE_EQ(source.since_read, school_read_interval);
  EXPECT_TRUE(saved_settings().school_file);

  // No reader of the desktop's brightness runs here: the switch only ever turns off.
  app.settings.adapt_glass = true;
  run_command(app, command::Toggle{Switch::AdaptGlass});
  EXPECT_FALSE(app.settings.adapt_glass);
  EXPECT_FALSE(saved_settings().adapt_glass);
  // A plain toggle would turn the setting back on here; it must stay off.
  run_command(app, command::Toggle{Switch::AdaptGlass});
  EXPECT_FALSE(app.settings.adapt_glass);
}

}  // namespace
}  // namespace kelvane
