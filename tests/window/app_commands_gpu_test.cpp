// The App's commands over a real offscreen scene and the tests' desktop.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "fake_desktop.h"
#include "menu/guide/guide_bubble.h"
#include "menu/guide/guide_lines.h"
#include "menu/press_hooks.h"
#include "menu/settings_rows.h"
#include "small_start.h"
#include "scene/scene.h"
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
#include "window/app_commands.h"
#include "window/link_switch.h"
#include "window/window_start.h"
#include "platform/files.h"
#include "settings_file.h"

namespace kelvane {
namespace {

namespace fs = std::filesystem;

class AppCommands : public ::testing::Test {
 protected:
  TempFolder folder;
  testing_support::FakeTuningHost host;
  test::FakeDesktop desktop;
  // The test's own record, which its App is handed (it outlives the App).
  SessionRecorder recorder{session_frame};
  App app;
  fs::path settings_path = folder.path() / "settings";

  void SetUp() override {
    WindowStart start = test::small_window_start(host);
    start.settings_path = settings_path;
    start.data_folder = folder.path();
    start.record = &recorder;
    ASSERT_TRUE(start_app(app, start, desktop));
    ASSERT_EQ(list_sessions(folder.path() / "sessions").size(), 1u) << "no session record was started";
    read_from_here();
  }

  // What the record holds so far is passed over by `new_lines`.
  void read_from_here() {
    recorder.flush(true);
    record = list_sessions(folder.path() / "sessions").at(0);
  }
  SessionFile record;  // the test's record as `read_from_here` left it

  // Each line the test's record gained since `read_from_here`.
  template <typename Each>
  void new_lines(Each each) {
    recorder.flush(true);
    std::ifstream in(record.path);
    in.seekg(static_cast<std::streamoff>(record.size));
    for (std::string line; std::getline(in, line);) each(line);
  }

  // The settings file once everything handed to the saver is on the disk.
  Settings saved_settings() {
    settle_saves(app.saves, *app.session.events);
    return read_settings(settings_path);
  }
  bool settings_saved() {
    settle_saves(app.saves, *app.session.events);
    return fs::exists(settings_path);
  }

  // The `setting` events the session record holds so far, by their pref word.
  std::vector<std::string> setting_events() {
    std::vector<std::string> prefs;
    const test::TextPattern pref("\"k\"\\s*:\\s*\"setting\".*\"pref\"\\s*:\\s*\"([^\"]+)\"");
    new_lines([&](const std::string& line) {
      if (const auto m = pref.first(line)) prefs.push_back((*m)[1]);
    });
    return prefs;
  }

  // How many events of a kind the session record holds so far.
  int events_of_kind(const std::string& kind) {
    int n = 0;
    const test::TextPattern of_kind("\"k\"\\s*:\\s*\"" + kind + "\"");
    new_lines([&](const std::string& line) { n += of_kind.found_in(line) ? 1 : 0; });
    return n;
  }
};

// A press the scene's panel gives waits for the App's step, which carries it out: the tank's
// opacity changes, the event is recorded and the settings saved.
TEST_F(AppCommands, APanelPressRunsOnTheAppAtItsNextStep) {
  apply_command(*app.scene, command::Opacity{Step::Next});
  EXPECT_EQ(app.settings.opacity, FishOpacity::P100);  // not yet
  step_world(app, 1.0 / 60.0);
  EXPECT_EQ(app.settings.opacity, FishOpacity::P75);
  EXPECT_FLOAT_EQ(app.scene->opacity, 0.75f);
  EXPECT_EQ(saved_settings().opacity, FishOpacity::P75);
  EXPECT_TRUE(app.scene->events.queue.empty());
}

// What a step queued is carried out in the order it happened, and the queue is left empty; however
// many cues asked, the step chimes once.
TEST_F(AppCommands, TheStepsEventsAreTakenInTheOrderTheyHappened) {
  const SceneEvent dart = scene_event::Darted{*find_species("trout")};
  const SceneEvent fled = scene_event::BrokeOut{};
  const SceneEvent caught = LandedCatch{{0, Variant::Normal}, 1, false, false, std::nullopt, {}};
  const SceneEvent pressed = scene_event::RunCommand{command::Opacity{Step::Next}};
  const SceneEvent chime = scene_event::Chime{};
  struct Case {
    std::vector<SceneEvent> queued;
    std::vector<std::string> recorded;
    int sounds;
  };
  for (const Case& c : {Case{{dart, fled, chime, caught, chime, pressed}, {"dart", "broke_out", "caught", "setting"}, 1},
                        Case{{pressed, caught, fled, dart}, {"setting", "caught", "broke_out", "dart"}, 0}}) {
    const int sounds = desktop.sounds;
    read_from_here();
    app.scene->events.queue = c.queued;
    step_world(app, 1.0 / 60.0);
    EXPECT_TRUE(app.scene->events.queue.empty());
    std::vector<std::string> recorded;
    const test::TextPattern kind("\"k\"\\s*:\\s*\"(dart|broke_out|caught|setting)\"");
    new_lines([&](const std::string& line) {
      if (const auto m = kind.first(line)) recorded.push_back((*m)[1]);
    });
    EXPECT_EQ(recorded, c.recorded);
    EXPECT_EQ(desktop.sounds - sounds, c.sounds);
  }
}

TEST_F(AppCommands, OpacityAtItsEndStillRecordsAndSaves) {
  app.settings.opacity = FishOpacity::P25;
  run_command(app, command::Opacity{Step::Next});
  EXPECT_EQ(app.settings.opacity, FishOpacity::P25);
  EXPECT_TRUE(settings_saved());
  EXPECT_EQ(setting_events(), std::vector<std::string>{"opacity"});
}

TEST_F(AppCommands, AnUnchangedShowsRecordsNothingAndRememberOnlyRecords) {
  app.settings.text = Every::Off;
  run_command(app, command::Shows{ShowsKind::Text, Step::Back});
  const Settings before = app.settings;
  run_command(app, command::Toggle{Switch::Remember});
  EXPECT_EQ(app.settings, before);
  EXPECT_FALSE(settings_saved());
  const std::vector<std::string> events = setting_events();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_NE(events[0].find("remember"), std::string::npos) << events[0];
}

TEST_F(AppCommands, ThePanelAndTheTankReadTheChangedSettings) {
  run_command(app, command::CogOpacity{Step::Next});
  EXPECT_EQ(app.scene->menu.settings.settings.cog_opacity, app.settings.cog_opacity);
  EXPECT_NE(app.settings.cog_opacity, 40);
  run_command(app, command::Sort{Step::Back});
  EXPECT_EQ(app.scene->menu.settings.settings.collection_sort, CollectionSort::Rarity);
  run_command(app, command::Toggle{Switch::ClearCentre});
  EXPECT_TRUE(app.settings.clear_centre);
  EXPECT_TRUE(app.scene->world.clear_centre);
  EXPECT_TRUE(app.scene->menu.settings.settings.clear_centre);
}

// The tank's new-species marks, agent pill and tries pill follow their switches, not only the
// saved settings.
TEST_F(AppCommands, TheTankSwitchesReachWhatTheTankShows) {
  const Settings& shown = shown_settings(app.scene->menu.inputs).settings;
  const auto same = [&] {
    return shown.agent_pill == app.settings.agent_pill && shown.mark_new_species == app.settings.mark_new_species &&
           shown.tries_left == app.settings.tries_left;
  };
  EXPECT_TRUE(same());
  for (const Switch which : {Switch::MarkNew, Switch::AgentPill, Switch::TriesLeft}) {
    run_command(app, command::Toggle{which});
    EXPECT_TRUE(same()) << static_cast<int>(which);
  }
  EXPECT_TRUE(shown.agent_pill && shown.mark_new_species && !shown.tries_left);
}

// The lab's notes of the frame are said on the terminal and the newest replaces lab-spot.txt in the
// data folder.
TEST_F(AppCommands, TheLabsNotesGoToTheLabSpotFile) {
  host.folder = folder.path();
  queue_event<scene_event::LabNote>(app.scene->events, "spot 1.0s preset shipped ideas a1 species koi");
  step_world(app, 0.0);
  settle_saves(app.saves, *app.session.events);
  const Result<std::string> written = read_file(folder.path() / "lab-spot.txt");
  ASSERT_TRUE(written) << written.error().message;
  EXPECT_TRUE(written->ends_with(" spot 1.0s preset shipped ideas a1 species koi\n")) << *written;
  EXPECT_NE(host.take_lines().find("kelvane lab: spot 1.0s"), std::string::npos);
}

TEST_F(AppCommands, VisitorPaceStepsBetweenRealFifteenAndSixtySeconds) {
  WildState& wild = app.scene->visitors.wild;
  run_command(app, command::VisitorPace{Step::Next});
  EXPECT_EQ(wild.clock_mode, ClockMode::Fixed);
  EXPECT_EQ(wild.fixed_seconds, 15u);
  run_command(app, command::VisitorPace{Step::Next});
  EXPECT_EQ(wild.fixed_seconds, 60u);
  run_command(app, command::VisitorPace{Step::Back});
  run_command(app, command::VisitorPace{Step::Back});
  EXPECT_EQ(wild.clock_mode, ClockMode::Real);
  EXPECT_FALSE(settings_saved());  // the pace is the run's
}

TEST_F(AppCommands, APastedLineTakesTheArtOnlyWhileAdminIsUnlocked) {
  const std::string line = glass_line_text(LiquidGlass{}, Lens{});
  for (const bool unlocked : {false, true}) {
    app.settings.art = FishArt::Pixel;
    app.scene->menu.menu.glass.art = FishArt::BlueInk;  // the art being edited
    set_admin_kind(app, unlocked ? AdminKind::Unlocked : AdminKind::Locked);
    desktop.clipboard = line;
    run_command(app, command::PasteGlass{});
    EXPECT_EQ(app.settings.art, unlocked ? FishArt::BlueInk : FishArt::Pixel);
    EXPECT_EQ(app.scene->menu.menu.note->text, "Glass settings pasted");
  }
  desktop.clipboard.reset();
  run_command(app, command::PasteGlass{});
  EXPECT_EQ(app.scene->menu.menu.note->text, "The clipboard has no text to paste.");
  desktop.clipboard = "hello";
  run_command(app, command::PasteGlass{});
  EXPECT_EQ(app.scene->menu.menu.note->text, "That is not a glass settings line.");
  run_command(app, command::CopyGlass{"kelvane-glass v1"});
  EXPECT_EQ(desktop.clipboard, "kelvane-glass v1");
  EXPECT_EQ(app.scene->menu.menu.note->text, "Glass settings copied");
  desktop.clipboard_reachable = false;
  run_command(app, command::CopyGlass{"kelvane-glass v2"});
  EXPECT_EQ(desktop.clipboard, "kelvane-glass v1");
  EXPECT_EQ(app.scene->menu.menu.note->text, "Could not reach the clipboard.");
}


TEST_F(AppCommands, HideAdminLocksTheTabAndPutsTheCaptainGlassBack) {
  set_admin_kind(app, AdminKind::Unlocked);
  app.scene->menu.menu.category = Category::Admin;
  app.settings.admin = true;
  app.settings.settings_tab = Category::Admin;
  app.settings.agent_link = LinkLevel::Watch;
  app.settings.glass.rim = 0.5f;
  app.settings.lens.on = true;
  app.settings.art = FishArt::BlueInk;
  run_command(app, command::HideAdmin{});
  const Settings read = saved_settings();
  EXPECT_FALSE(read.admin);
  EXPECT_EQ(read.settings_tab, Category::Window);
  EXPECT_EQ(read.agent_link, LinkLevel::Off);
  EXPECT_EQ(read.glass, LiquidGlass{});
  EXPECT_FLOAT_EQ(read.glass.liquid, 0.71f);
  EXPECT_EQ(read.lens, Lens{});
  EXPECT_FALSE(read.lens.on);
  EXPECT_EQ(read.art, FishArt::Pixel);
  EXPECT_EQ(app.scene->menu.settings.admin.kind, AdminKind::Off);
  EXPECT_EQ(app.link->admin, AdminKind::Off);
  EXPECT_EQ(app.scene->menu.menu.category, Category::Window);

  EXPECT_FALSE(app.scene->look.blue_ink);

  // Locked again, a style keeps the art.
  run_command(app, command::Style{Style{FishArt::BlueInk, LiquidGlass{0.2f}, Lens{}}});
  EXPECT_EQ(app.settings.art, FishArt::Pixel);
  EXPECT_FALSE(app.scene->look.blue_ink);
  set_admin_kind(app, AdminKind::Unlocked);
  run_command(app, command::Style{Style{FishArt::BlueInk, LiquidGlass{0.2f}, Lens{}}});
  EXPECT_TRUE(app.scene->look.blue_ink);
  EXPECT_FLOAT_EQ(app.settings.glass.liquid, 0.2f);
}

TEST_F(AppCommands, TheTanksPaceAndSizesClampAndSaveAtTheirEnds) {
  app.settings.pace = Pace::Frantic;
  run_command(app, command::Tank{TankDial::Pace, Step::Next});
  EXPECT_EQ(saved_settings().pace, Pace::Frantic);
  settle_saves(app.saves, *app.session.events);
  fs::remove(settings_path);
  run_command(app, command::Tank{TankDial::Sizes, Step::Next});
  EXPECT_EQ(saved_settings().sizes, Sizes::True);
  EXPECT_EQ(app.scene->world.sizes, Sizes::True);
}

// Four visitors held through a 50-minute focus come over its 600-second break, one every 150 s,
// the first after 75 s; a stop in the break lets none in.
TEST_F(AppCommands, StoppingAFocusLetsTheHeldInOverTheBreak) {
  WildState& wild = app.scene->visitors.wild;
  run_command(app, command::Focus{FocusAction{FocusAction::Kind::Start, 1}});
  EXPECT_TRUE(wild.holding);
  wild.held.resize(4);
  run_command(app, command::Focus{FocusAction{FocusAction::Kind::Stop}});
  EXPECT_FALSE(wild.holding);
  EXPECT_TRUE(wild.burst.active);
  EXPECT_FLOAT_EQ(wild.burst.interval, 150.0f);
  EXPECT_FLOAT_EQ(wild.burst.timer, 75.0f);

  wild.burst = Burst{};
  app.scene->props.focus = FocusClock{100.0f, FocusLength::Long, FocusPhase::Break};
  run_command(app, command::Focus{FocusAction{FocusAction::Kind::Stop}});
  EXPECT_FALSE(wild.burst.active);
}

// Without a report folder the draft goes nowhere: no thanks, and the picture taken for it is let go.
// With nothing to keep a report the note says so and the typed text goes back into the open form.
TEST_F(AppCommands, AReportWithoutAReportFolderIsKeptInTheFormAndSaidSo) {
  Draft draft;
  draft.text = "the fish sank";
  app.report.shot = ReportShot{};
  StderrCapture captured;
  run_command(app, command::Report{draft});
  const MenuState& menu = app.scene->menu.menu;
  ASSERT_TRUE(menu.note);
  EXPECT_NE(captured.text().find("kelvane: this run keeps no reports: the report was not sent"), std::string::npos);
  EXPECT_TRUE(menu.report_open);
  EXPECT_EQ(menu.report.draft.text, "the fish sank");
  EXPECT_FALSE(app.report.shot);
}


TEST_F(AppCommands, TheLabCallsALegendaryVisitorAndReleaseLetsTheBankedIn) {
  WildState& wild = app.scene->visitors.wild;
  wild.visitors.clear();
  run_command(app, command::Lab{LabTool::LegendNow});
  ASSERT_EQ(wild.visitors.size(), 1u);
  EXPECT_EQ(wild_rarity(wild.visitors[0].species), Rarity::Legendary);

  wild.visitors.clear();
  wild.bank.emplace();
  wild.bank->push_back(VisitorEntry{});
  run_command(app, command::Release{});
  EXPECT_TRUE(!wild.bank || wild.bank->empty());
  EXPECT_EQ(app.settings.bank, wild.bank.has_value());
}


// A pick hides the species, saves the list and takes it out of the tank's cast; a second brings it
// back; a pick the cast refuses leaves the list as it was.
TEST_F(AppCommands, APickHidesAndBringsBackASpecies) {
  const Cast& cast = app.scene->school.cast;
  ASSERT_GE(cast.owned.size(), 2u);
  const std::uint64_t sp = cast.owned[0];
  ASSERT_TRUE(toggle_species(cast, app.settings.hidden, sp));
  run_command(app, command::Pick{sp});
  EXPECT_EQ(app.settings.hidden.size(), 1u);
  EXPECT_EQ(saved_settings().hidden, app.settings.hidden);
  EXPECT_EQ(std::ranges::count(app.scene->school.cast.allowed, sp), 0);
  run_command(app, command::Pick{sp});
  EXPECT_TRUE(app.settings.hidden.empty());
  EXPECT_EQ(std::ranges::count(app.scene->school.cast.allowed, sp), 1);

  // Everything but one hidden: the cast refuses to hide the last.
  std::vector<std::uint64_t> all_but_last(cast.owned.begin(), cast.owned.end() - 1);
  run_command(app, command::Many{all_but_last, Side::Out, ManyFrom{}});
  const std::vector<std::string> before = app.settings.hidden;
  if (!toggle_species(app.scene->school.cast, before, cast.owned.back())) {
    settle_saves(app.saves, *app.session.events);
    fs::remove(settings_path);
    run_command(app, command::Pick{cast.owned.back()});
    EXPECT_EQ(app.settings.hidden, before);
    EXPECT_FALSE(settings_saved());
  }
}

// Taking every caught species out is refused: nothing changes and the picker's shelf shows why.
TEST_F(AppCommands, ARefusedSwimChangeLeavesItsNoticeUnderTheShelf) {
  Cast& cast = app.scene->school.cast;
  const std::vector<std::uint64_t> owned = cast.owned;
  ASSERT_FALSE(owned.empty());
  // A caught species that swims is what the rule keeps.
  if (cast.caught.empty()) cast.caught.push_back(cast.allowed.front());
  const std::vector<std::string> before = app.settings.hidden;
  ASSERT_FALSE(set_hidden(cast, before, owned, true));
  run_command(app, command::Many{owned, Side::Out, {ManyFrom::Kind::Shelf, 2, {}}});
  EXPECT_EQ(app.settings.hidden, before);
  EXPECT_EQ(app.scene->menu.menu.picker.refused_target, (SwimTarget{SwimTargetKind::Shelf, 2}));
}

// A refused pick leaves the list as it was and the menu's edit note says what was tried.
TEST_F(AppCommands, ARefusedPickShowsTheEditNote) {
  Cast& cast = app.scene->school.cast;
  const std::uint64_t only = cast.owned[0];
  cast.caught = {only};  // the one caught species must swim
  settle_saves(app.saves, *app.session.events);
  fs::remove(settings_path);
  run_command(app, command::Pick{only});
  EXPECT_TRUE(app.settings.hidden.empty());
  EXPECT_FALSE(settings_saved());
  EXPECT_EQ(app.scene->menu.menu.picker.refused_target, (SwimTarget{SwimTargetKind::Fish, only}));
  // A change that goes through clears it.
  run_command(app, command::Pick{cast.owned[1]});
  EXPECT_EQ(app.settings.hidden.size(), 1u);
  EXPECT_FALSE(app.scene->menu.menu.picker.refused_target);
}

// A species never caught may have one fish in a school; a caught one up to its catches, at most 80.
TEST_F(AppCommands, EachIsBoundByTheCatches) {
  const std::uint64_t sp = app.scene->school.cast.owned[0];
  ASSERT_EQ(school_count_bound(app, sp), 1u);
  for (int i = 0; i < 3; ++i) run_command(app, command::Each{sp, Step::Next});
  const std::uint64_t stored = swim_count(app.scene->school.cast, sp);
  EXPECT_LE(stored, 1u);
  EXPECT_EQ(saved_settings().school_counts, app.settings.school_counts);

  app.scene->collection = Collection{{{std::string(species(sp).slug), 0, 200}}, {}};
  EXPECT_EQ(school_count_bound(app, sp), 80u);
  app.scene->collection = Collection{{{std::string(species(sp).slug), 0, 3}}, {}};
  EXPECT_EQ(school_count_bound(app, sp), 3u);
  for (int i = 0; i < 5; ++i) run_command(app, command::Each{sp, Step::Next});
  EXPECT_EQ(swim_count(app.scene->school.cast, sp), 3u);
}

// Keep down from one leaves the species out and up brings it back; a refused step leaves the edit
// note and saves nothing.
TEST_F(AppCommands, KeepStepsASpeciesOutAndBackIn) {
  Cast& cast = app.scene->school.cast;
  const std::uint64_t sp = cast.owned[0];
  const std::string slug(species(sp).slug);
  run_command(app, command::Keep{sp, Step::Back});
  EXPECT_EQ(app.settings.hidden, std::vector<std::string>{slug});
  EXPECT_EQ(saved_settings().hidden, app.settings.hidden);
  EXPECT_EQ(std::ranges::count(app.scene->school.cast.allowed, sp), 0);
  run_command(app, command::Keep{sp, Step::Next});
  EXPECT_TRUE(app.settings.hidden.empty());

  cast.caught = {sp};  // the one caught species must swim
  settle_saves(app.saves, *app.session.events);
  fs::remove(settings_path);
  run_command(app, command::Keep{sp, Step::Back});
  EXPECT_TRUE(app.settings.hidden.empty());
  EXPECT_FALSE(settings_saved());
  EXPECT_EQ(app.scene->menu.menu.picker.refused_target, (SwimTarget{SwimTargetKind::Fish, sp}));
}

TEST_F(AppCommands, AnAquariumChoiceIsSavedAndSwum) {
  const AquariumKind demo{AquariumMember::Demo, 0};
  run_command(app, command::Aquarium{demo});
  EXPECT_EQ(saved_settings().aquarium, demo);
  const auto* source = std::get_if<AquariumSource>(&app.scene->school.source.state);
  ASSERT_TRUE(source);
  EXPECT_EQ(source->choice, demo);
  EXPECT_EQ(app.scene->menu.menu.aquarium_choice, demo);

  // Own: the edited schools become the settings', with the menu's choice.
  const std::uint64_t sp = app.scene->school.cast.owned[0];
  app.scene->menu.menu.schools.own_school = {{sp, 2}};
  app.scene->menu.menu.aquarium_choice = AquariumKind{AquariumMember::Mine, 0};
  run_command(app, command::Own{});
  const Settings read = saved_settings();
  EXPECT_EQ(read.school_mine, (std::vector<SchoolMember>{{sp, 2}}));
  EXPECT_EQ(read.aquarium, (AquariumKind{AquariumMember::Mine, 0}));
  EXPECT_EQ(source->mine, read.school_mine);
  EXPECT_EQ(source->members.size(), 2u);
}

TEST_F(AppCommands, TheCaptionsButtonsMinimiseAndMaximiseOrRestore) {
  desktop.window = true;
  run_command(app, command::Caption{CaptionButton::Minimize});
  EXPECT_EQ(desktop.minimised, 1);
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
  run_command(app, command::Palette{Step::Next});
  EXPECT_TRUE(app.scene->look.light);
  run_command(app, command::Font{Step::Back});
  EXPECT_EQ(app.scene->look.font, app.settings.font);
  run_command(app, command::Outline{Step::Next});
  EXPECT_EQ(app.scene->look.fish_outline, app.settings.outline);
  run_command(app, command::Shows{ShowsKind::Shapes, Step::Next});
  EXPECT_EQ(app.scene->world.every[1], static_cast<std::uint8_t>(app.settings.shapes));
  EXPECT_EQ(app.scene->menu.settings.settings.palette, Look::Light);
  run_command(app, command::CatchLevel{Step::Next});
  EXPECT_EQ(app.scene->visitors.wild.fight_setting.level, CatchLevel::Hard);
}

// Real fish only: a made-up colour's catch leaves the shown collection and the visitors learn it.
TEST_F(AppCommands, RealOnlyLeavesTheMadeUpColoursOut) {
  const std::string slug(species(app.scene->school.cast.owned[0]).slug);
  Collection mixed{{{slug, 0, 1}}, {}};
  mixed.caught.push_back({slug + "--shn", 0, 1});
  app.scene->collection = mixed;
  run_command(app, command::Toggle{Switch::RealOnly});
  EXPECT_TRUE(saved_settings().real_fish_only);
  EXPECT_TRUE(app.scene->visitors.wild.draw.real_only);
  EXPECT_EQ(app.scene->collection.caught, (std::vector<CaughtEntry>{{slug, 0, 1}}));
  run_command(app, command::Toggle{Switch::RealOnly});
  EXPECT_FALSE(app.scene->visitors.wild.draw.real_only);
}

// New lock-in keys are registered again; keys another program holds are said once, with no lock-in.
TEST_F(AppCommands, NewLockInKeysAreRegisteredAgain) {
  app.run.headless = false;
  desktop.registers = false;
  app.settings.lock_in_keys = Hotkey{true, true, false, false, {HotkeyKey::Kind::F, 5}};
  StderrCapture captured;
  apply_setting(app, SettingId::plain(SettingKind::LockInKeys));
  ASSERT_EQ(desktop.lock_in_chords.size(), 1u);
  EXPECT_EQ(desktop.lock_in_chords[0], app.settings.lock_in_keys);
  EXPECT_TRUE(app.input.lock_in_taken);
  EXPECT_EQ(captured.text(), "kelvane: the lock-in keys " + hotkey_text(app.settings.lock_in_keys) +
                                 " could not be registered: no lock-in until others are chosen\n");
  desktop.registers = true;
  apply_setting(app, SettingId::plain(SettingKind::LockInKeys));
  EXPECT_EQ(desktop.lock_in_chords.size(), 2u);
  EXPECT_FALSE(app.input.lock_in_taken);
  app.run.headless = true;
}

TEST_F(AppCommands, ForgettingTheUnlockClearsTheMarker) {
  app.scene->menu.settings.remembered = RememberedUnlock::Remembered;
  run_command(app, command::ForgetAdmin{});
  EXPECT_EQ(app.scene->menu.settings.remembered, RememberedUnlock::None);
}

// The scene starts from the player's settings.
TEST(AppCommandsStart, TheSceneStartsFromTheSettings) {
  testing_support::FakeTuningHost host;
  test::FakeDesktop desktop;
  App app;
  WindowStart start = test::small_window_start(host);
  start.settings.opacity = FishOpacity::P50;
  start.settings.palette = Look::Light;
  start.settings.sizes = Sizes::True;
  start.settings.cog_opacity = 75;
  start.settings.clear_centre = true;
  ASSERT_TRUE(start_app(app, start, desktop));
  EXPECT_FLOAT_EQ(app.scene->opacity, 0.5f);
  EXPECT_TRUE(app.scene->look.light);
  EXPECT_EQ(app.scene->world.sizes, Sizes::True);
  EXPECT_EQ(app.scene->menu.inputs.cog_opacity, 75);
  EXPECT_EQ(app.scene->menu.settings.settings, app.settings);
  EXPECT_TRUE(app.scene->world.clear_centre);
}

// The menu opens on the tab the settings remember.
TEST(AppCommandsStart, TheMenuOpensWhereThePlayerLeftIt) {
  testing_support::FakeTuningHost host;
  struct Case {
    Place place;
    Category page;
    PlaceTab tab;
    Place want;
    PlaceTab want_tab;
  };
  for (const Case& c : std::vector<Case>{{Place::Settings, Category::Appearance, PlaceTab::Dive, Place::Settings, PlaceTab::Dive},
                                         {Place::Collection, Category::Window, PlaceTab::Grid, Place::Collection, PlaceTab::Grid},
                                         {Place::Items, Category::Window, PlaceTab::Dive, Place::Items, PlaceTab::Dive}}) {
    test::FakeDesktop desktop;
    App app;
    WindowStart start = test::small_window_start(host);
    start.settings.menu_tab = c.place;
    start.settings.settings_tab = c.page;
    start.settings.collection_tab = c.tab;
    ASSERT_TRUE(start_app(app, start, desktop));
    const MenuState& menu = app.scene->menu.menu;
    EXPECT_EQ(menu.place, c.want);
    if (c.want == Place::Settings) {
      EXPECT_EQ(menu.category, c.page);
    }
    if (c.want == Place::Collection) {
      EXPECT_EQ(menu.place_tab, c.want_tab);
    }
  }
}

// The made-up school's fish count steps along its ladder and is not saved.
TEST(AppCommandsStart, TheFishDialResizesTheMadeUpSchool) {
  testing_support::FakeTuningHost host;
  test::FakeDesktop desktop;
  TempFolder folder;
  App app;
  WindowStart start = test::small_window_start(host, 7);
  start.settings_path = folder.path() / "settings";
  ASSERT_TRUE(start_app(app, start, desktop));
  auto& count = app.scene->menu.settings.demo_count;
  const auto& demo = std::get<DemoSchool>(app.scene->school.source.state);
  struct Case {
    std::uint64_t from;
    Step step;
    std::uint64_t to;
  };
  for (const Case& c : std::vector<Case>{{7, Step::Next, 10}, {300, Step::Next, 300}, {7, Step::Back, 5},
                                         {3, Step::Back, 3}}) {
    count = c.from;
    run_command(app, command::Tank{TankDial::Fish, c.step});
    EXPECT_EQ(count, c.to) << c.from;
    if (c.from != c.to) {
      EXPECT_EQ(demo.size, c.to);
    }
  }
  settle_saves(app.saves, *app.session.events);
  EXPECT_FALSE(fs::exists(folder.path() / "settings"));
}

// A made-up school swims what the cast allows: a species left out takes its group away.
TEST(AppCommandsStart, TheMadeUpSchoolFollowsTheHiddenList) {
  testing_support::FakeTuningHost host;
  test::FakeDesktop desktop;
  TempFolder folder;
  App app;
  WindowStart start = test::small_window_start(host, 300);
  start.settings_path = folder.path() / "settings";
  ASSERT_TRUE(start_app(app, start, desktop));
  const auto& demo = std::get<DemoSchool>(app.scene->school.source.state);
  ASSERT_FALSE(demo.species.empty());
  const std::uint64_t first = demo.species.front();
  run_command(app, command::Pick{first});
  ASSERT_EQ(app.settings.hidden.size(), 1u);
  EXPECT_EQ(std::ranges::count(demo.species, first), 0);
  EXPECT_TRUE(std::ranges::none_of(demo.groups, [&](const DemoGroup& g) { return g.id == first; }));
  run_command(app, command::Pick{first});
  EXPECT_EQ(std::ranges::count(demo.species, first), 1);
}

// The lab's figure button takes the figures in turn, centred; a show starts beside the panel.
TEST(AppCommandsStart, ShowNowTakesTheFiguresInTurn) {
  testing_support::FakeTuningHost host;
  test::FakeDesktop desktop;
  App app;
  WindowStart start = test::small_window_start(host, 40);
  ASSERT_TRUE(start_app(app, start, desktop));
  for (int i = 0; i < 30; ++i) step_world(app, 1.0 / 60.0);
  World& world = app.scene->world;
  world.clock_minutes.reset();
  const std::vector<std::uint64_t> cycle{0, 2, 3, 0};  // Hello, Spiral, Heart: no time to tell
  for (std::size_t i = 0; i < cycle.size(); ++i) {
    world.arrangement.reset();
    run_command(app, command::Lab{LabTool::ShowNow});
    EXPECT_EQ(app.scene->shows.lab_shows, i + 1);
    ASSERT_TRUE(world.arrangement) << i;
    const FigureRequest want = show_figure_points(static_cast<ShowFigureKind>(cycle[i]), 0,
                                                  {world.width / 2.0f, world.height / 2.0f}, world.width, world.height);
    EXPECT_EQ(world.arrangement->places.size(), want.places.size()) << i;
  }
  world.arrangement.reset();
  run_command(app, command::Show{ShowFigure{ShowFigureKind::Heart}});
  EXPECT_TRUE(world.arrangement);
}

// Zazirav starts from what the player told him and which hints he has said, not from a recording's
// silence; nothing of his is saved again while nothing changes.
TEST(AppGuide, ZaziravStartsFromTheSettings) {
  testing_support::FakeTuningHost host;
  struct Case {
    Tips tips;
    bool hints;
    bool notices;
    bool away;
  };
  for (const Case& c : std::vector<Case>{{Tips::Unasked, false, true, false}, {Tips::On, true, false, true}}) {
    TempFolder folder;
    test::FakeDesktop desktop;
    App app;
    WindowStart start = test::small_window_start(host);
    start.settings_path = folder.path() / "settings";
    start.settings.tips = c.tips;
    start.settings.visitor_hint = c.hints;
    start.settings.dart_hint = c.hints;
    start.settings.zazirav_quiet = c.hints;
    start.settings.zazirav_notices = c.notices;
    start.settings.zazirav_away = c.away;
    ASSERT_TRUE(start_app(app, start, desktop));
    const GuideState& guide = app.scene->menu.guide;
    EXPECT_EQ(guide.tips, c.tips);
    EXPECT_EQ(guide.visitor_hint_given, c.hints);
    EXPECT_EQ(guide.dart_hint_given, c.hints);
    EXPECT_EQ(guide.quiet, c.hints);
    EXPECT_EQ(guide.notices_off, !c.notices);
    EXPECT_EQ(guide.away, c.away);
    for (int i = 0; i < 3; ++i) step_world(app, 1.0 / 60.0);
    EXPECT_EQ(app.scene->school.roster_mode == GuideMode::Swims, !c.away);
    // Unasked, he offers the tour at once.
    EXPECT_EQ(guide.offered, c.tips == Tips::Unasked);
    const Settings kept = app.settings;
    EXPECT_EQ(kept.tips, c.tips);
    EXPECT_EQ(kept.visitor_hint, c.hints);
    EXPECT_EQ(kept.zazirav_notices, c.notices);
  }
}

// The tour offer's answer, pressed on the panel, reaches Zazirav at the next step and is saved.
TEST_F(AppCommands, TheTourOffersAnswerIsSaved) {
  struct Case {
    GuideButton button;
    Tips saved;
    std::optional<BubbleKind> shown;
  };
  for (const Case& c : std::vector<Case>{{GuideButton::ShowMe, Tips::On, BubbleKind::Tour},
                                         {GuideButton::NoThanks, Tips::Off, std::nullopt}}) {
    GuideState& guide = app.scene->menu.guide;
    guide.tips = Tips::Unasked;
    app.settings.tips = Tips::Unasked;
    guide.shown = offer_bubble(BubbleKind::TourOffer);
    run_command(app, guide_button(app.scene->menu.menu, c.button));
    step_world(app, 1.0 / 60.0);
    EXPECT_EQ(guide.tips, c.saved);
    EXPECT_EQ(saved_settings().tips, c.saved);
    EXPECT_EQ(guide.shown ? std::optional<BubbleKind>(guide.shown->kind) : std::nullopt, c.shown);
    EXPECT_TRUE(app.scene->menu.menu.guide_presses.empty());
  }
}

// A hint he has said is saved, so the next run does not say it again; with nothing new nothing is
// written.
TEST_F(AppCommands, AHintSaidIsSavedOnce) {
  GuideState& guide = app.scene->menu.guide;
  guide.tips = Tips::On;
  app.settings.tips = Tips::On;
  app.scene->menu.spotted = SpottedVisitor{"visitor-1", 1.0f};
  step_world(app, 1.0 / 60.0);
  ASSERT_TRUE(guide.shown);
  EXPECT_EQ(guide.shown->kind, BubbleKind::Hint);
  EXPECT_TRUE(saved_settings().visitor_hint);
  settle_saves(app.saves, *app.session.events);
  fs::remove(settings_path);
  app.scene->menu.spotted = SpottedVisitor{"visitor-1", 1.0f};
  step_world(app, 1.0 / 60.0);
  EXPECT_FALSE(settings_saved());
}

// His switches change him with the setting, and the next steps keep both.
TEST_F(AppCommands, ZaziravsSwitchesChangeHimAndStay) {
  run_command(app, command::Toggle{Switch::Noticing});
  run_command(app, command::Toggle{Switch::InTank});
  run_command(app, command::Toggle{Switch::Tips});
  for (int i = 0; i < 3; ++i) step_world(app, 1.0 / 60.0);
  const GuideState& guide = app.scene->menu.guide;
  EXPECT_TRUE(guide.notices_off);
  EXPECT_TRUE(guide.away);
  EXPECT_EQ(guide.tips, Tips::Off);
  EXPECT_NE(app.scene->school.roster_mode, GuideMode::Swims);
  const Settings saved = saved_settings();
  EXPECT_FALSE(saved.zazirav_notices);
  EXPECT_TRUE(saved.zazirav_away);
  EXPECT_EQ(saved.tips, Tips::Off);
}

// The school-file switch hands out the school at the next step; the adaptive glass only turns off,
// its marker telling whether it was on.
TEST_F(AppCommands, TheSchoolFileAndAdaptGlassSwitches) {
  SchoolSource& source = app.scene->school.source;
  source.since_read = 0.0;
  run_command(app, command::Toggle{Switch::SchoolFile});
  EXPECT_TRUE(app.settings.school_file);
  EXPECT_DOUBLE_EQ(source.since_read, school_read_interval);
  EXPECT_TRUE(saved_settings().school_file);

  MenuState& menu = app.scene->menu.menu;
  app.settings.adapt_glass = true;
  menu.glass_adapt = GlassAdapt::On;
  run_command(app, command::Toggle{Switch::AdaptGlass});
  EXPECT_EQ(menu.glass_adapt, GlassAdapt::TurnedOff);
  EXPECT_FALSE(saved_settings().adapt_glass);
  run_command(app, command::Toggle{Switch::AdaptGlass});
  EXPECT_EQ(menu.glass_adapt, GlassAdapt::Off);
}

// The tenth catch quiets him for good: the step is saved with his notices off. A brought visitor's
// catch does not count.
TEST_F(AppCommands, TheTenthCatchIsSaved) {
  app.scene->collection = Collection{{{"whale-shark", 1, 10}}, {}};
  for (const bool brought : {true, false}) {
    app.scene->events.queue.push_back(LandedCatch{{0, Variant::Normal}, 1, false, brought, std::nullopt, {}});
    step_world(app, 1.0 / 60.0);
    EXPECT_EQ(app.scene->menu.guide.quiet, !brought);
    EXPECT_EQ(app.settings.zazirav_quiet, !brought);
  }
  const Settings saved = saved_settings();
  EXPECT_TRUE(saved.zazirav_quiet);
  EXPECT_FALSE(saved.zazirav_notices);
}

// A catch that finishes sets gives a worm for each and has him name the first; a brought
// visitor's catch gives and says nothing.
TEST_F(AppCommands, AFinishedSetGivesWormsAndHisThemeLine) {
  const auto worms = [&] {
    std::uint32_t n = 0;
    for (const std::uint32_t held : app.scene->props.bait->state.held) n += held;
    return n;
  };
  app.scene->props.bait = new_bait_holder(BaitState{}, 1, nullptr);
  GuideState& guide = app.scene->menu.guide;
  guide.tips = Tips::Off;
  for (const bool brought : {true, false}) {
    guide.shown.reset();
    app.scene->events.queue.push_back(LandedCatch{{0, Variant::Normal}, 1, false, brought, std::nullopt, {2, 0}});
    step_world(app, 1.0 / 60.0);
    EXPECT_EQ(worms(), brought ? 0u : 2u);
    if (brought) {
      EXPECT_FALSE(guide.shown && guide.shown->kind == BubbleKind::Hint);
      continue;
    }
    ASSERT_TRUE(guide.shown);
    EXPECT_EQ(guide.shown->kind, BubbleKind::Hint);
    EXPECT_EQ(guide.shown->text, "You have every fish in " + theme_sets()[2].name + "!");
  }
}

// A beginner's dart brings his first-dart hint once, and the settings keep that it was said; a
// later visitor's dart, or tips off, leaves it owed.
TEST_F(AppCommands, ABeginnersDartBringsTheFirstDartHint) {
  struct Case {
    ArrivalClass arrival;
    Tips tips;
    bool said;
  };
  const std::string text(guide_line("first dart"));
  for (const Case c : {Case{ArrivalClass::Regular, Tips::On, false}, Case{ArrivalClass::Early, Tips::Off, false},
                       Case{ArrivalClass::Early, Tips::On, true}}) {
    SCOPED_TRACE(static_cast<int>(c.arrival));
    GuideState& guide = app.scene->menu.guide;
    guide.shown.reset();
    guide.tips = c.tips;
    app.settings.tips = c.tips;
    WildState& wild = app.scene->visitors.wild;
    wild.visitors.clear();
    bring_visitor(wild, app.scene->tuning->get(), {*find_species("trout"), Variant::Normal}, c.arrival);
    wild.visitors.back().stay = 1000.0f;
    app.scene->world.breakout_key = wild.visitors.back().fish.key;
    step_world(app, 1.0 / 60.0);
    EXPECT_FALSE(app.scene->world.breakout_key);
    EXPECT_EQ(guide.shown && guide.shown->text == text, c.said);
    EXPECT_EQ(guide.dart_hint_given, c.said);
    EXPECT_EQ(saved_settings().dart_hint, c.said);
  }
  // Said once: the next beginner's dart says nothing.
  GuideState& guide = app.scene->menu.guide;
  guide.shown.reset();
  app.scene->world.breakout_key = app.scene->visitors.wild.visitors.back().fish.key;
  step_world(app, 1.0 / 60.0);
  EXPECT_FALSE(guide.shown && guide.shown->text == text);
  // Each dart the steps reported is in the session record, hint or not.
  EXPECT_GE(events_of_kind("dart"), 4);
}

// A visitor that flees after a breakout is noted in the session record as "broke_out".
TEST_F(AppCommands, AVisitorFleeingAfterABreakoutIsRecorded) {
  WildState& wild = app.scene->visitors.wild;
  wild.visitors.clear();
  bring_visitor(wild, app.scene->tuning->get(), {*find_species("trout"), Variant::Normal}, ArrivalClass::Regular);
  Visitor& visitor = wild.visitors.back();
  visitor.stay = 1000.0f;
  visitor.allowance = 1;
  const int before = events_of_kind("broke_out");
  app.scene->world.thawed_keys.push_back(visitor.fish.key);
  step_world(app, 1.0 / 60.0);
  EXPECT_EQ(events_of_kind("broke_out"), before + 1);
}

}  // namespace
}  // namespace kelvane
