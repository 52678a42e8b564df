// The App's settings commands over a real offscreen scene and the tests' desktop.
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
#include "scene/scene_commands.h"
#include "scene/scene_events.h"
#include "scene/scene_menu.h"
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
#include "window/app_commands.h"
#include "window/link_switch.h"
#include "window/window_start.h"
#include "scene/scene_presses.h"
#include "platform/files.h"
#include "settings_file.h"

namespace kelvane {
namespace {

namespace fs = std::filesystem;
using test::AppCommands;

// A press the scene's panel gives runs on the App as the press is taken: the tank's opacity
// changes, the event is recorded and the settings saved, with no step between.
TEST_F(AppCommands, APanelPressRunsOnTheAppAsItIsTaken) {
  // No step_world follows, so whatever is checked below must have happened inside this call.
  press_done(*app.scene, command::Opacity{Step::Next});
  EXPECT_EQ(app.settings.opacity, FishOpacity::P75);
  // The scene draws from its own opacity value, which has to follow the setting: P75 is 0.75.
  EXPECT_FLOAT_EQ(app.scene->drawing.opacity, 0.75f);
  EXPECT_EQ(saved_settings().opacity, FishOpacity::P75);
  // An entry left here would mean the press was queued for a later step as well as run.
  EXPECT_TRUE(app.scene->menu->menu.presses.queue.empty());
}

// What a step queued is carried out in the order it happened, and the queue is left empty; however
// many cues asked, the step chimes once.
TEST_F(AppCommands, TheStepsEventsAreTakenInTheOrderTheyHappened) {
  const SceneEvent dart = scene_event::Darted{*find_species("trout")};
  const SceneEvent fled = scene_event::BrokeOut{};
  const SceneEvent caught = LandedCatch{{0, Variant::Normal}, 1, false, false, std::nullopt, {}};
  const SceneEvent chime = scene_event::Chime{};
  struct Case {
    std::vector<SceneEvent> queued;
    std::vector<std::string> recorded;
    int sounds;
  };
  // The second case queues the same three recorded events in the reverse order, so handling them
  // in a fixed order by kind would fail. The first holds two chimes among its five events and
  // expects one sound; the second holds none and expects silence.
  for (const Case& c : {Case{{dart, fled, chime, caught, chime}, {"dart", "broke_out", "caught"}, 1},
                        Case{{caught, fled, dart}, {"caught", "broke_out", "dart"}, 0}}) {
    // The desktop's count runs on through both cases, so each one checks only the difference it
    // made.
    const int sounds = desktop.sounds;
    // Without a new mark the second case would also read the lines of the first.
    read_from_here();
    app.scene->events->queue = c.queued;
    step_world(app, 1.0 / 60.0);
    EXPECT_TRUE(app.scene->events->queue.empty());
    std::vector<std::string> recorded;
    // Other kinds of line the step may write are passed over. `setting` is listed although no case
    // expects it, so a stray settings event would show up as an extra entry and fail the
    // comparison.
    const test::TextPattern kind("\"k\"\\s*:\\s*\"(dart|broke_out|caught|setting)\"");
    for (const std::string& line : new_lines()) {
      if (const auto m = kind.first(line)) recorded.push_back((*m)[1]);
    }
    EXPECT_EQ(recorded, c.recorded);
    EXPECT_EQ(desktop.sounds - sounds, c.sounds);
  }
}

// P25 is the last stop for Next, so the value stays, yet the command still writes the file and
// records one event. Shows commands differ: with nothing to change they do neither.
TEST_F(AppCommands, OpacityAtItsEndStillRecordsAndSaves) {
  app.settings.opacity = FishOpacity::P25;
  run_command(app, command::Opacity{Step::Next});
  EXPECT_EQ(app.settings.opacity, FishOpacity::P25);
  EXPECT_TRUE(settings_saved());
  EXPECT_EQ(setting_events(), std::vector<std::string>{"opacity"});
}

// Two commands run but only one event may come out. Shows Back from Off has nowhere to go and
// leaves no trace; the Remember switch leaves every setting equal and no file behind, but is still
// recorded.
TEST_F(AppCommands, AnUnchangedShowsRecordsNothingAndRememberOnlyRecords) {
  app.settings.text = Every::Off;
  run_command(app, command::Shows{ShowsKind::Text, Step::Back});
  const Settings before = app.settings;
  run_command(app, command::Toggle{Switch::Remember});
  EXPECT_EQ(app.settings, before);
  EXPECT_FALSE(settings_saved());
  const std::vector<std::string> events = setting_events();
  // Proves the Shows command recorded nothing, and guards the `events[0]` below.
  ASSERT_EQ(events.size(), 1u);
  EXPECT_NE(events[0].find("remember"), std::string::npos) << events[0];
}

TEST_F(AppCommands, ThePanelAndTheTankReadTheChangedSettings) {
  run_command(app, command::CogOpacity{Step::Next});
  EXPECT_EQ(app.scene->menu->settings.settings.cog_opacity, app.settings.cog_opacity);
  // The panel and the App would also agree if the command had done nothing, so the value must have
  // left its starting 40.
  EXPECT_NE(app.settings.cog_opacity, 40);
  run_command(app, command::Sort{Step::Back});
  EXPECT_EQ(app.scene->menu->settings.settings.collection_sort, CollectionSort::Rarity);
  // One switch has to reach three places: the App's settings, the world the fish swim in, and the
  // panel's copy of the settings.
  run_command(app, command::Toggle{Switch::ClearCentre});
  EXPECT_TRUE(app.settings.clear_centre);
  EXPECT_TRUE(app.scene->world.clear_centre);
  EXPECT_TRUE(app.scene->menu->settings.settings.clear_centre);
}

// The tank's new-species marks, agent pill and tries pill follow their switches, not only the
// saved settings.
TEST_F(AppCommands, TheTankSwitchesReachWhatTheTankShows) {
  // Bound once and read again after each toggle, so `same` compares what the tank shows at that
  // moment.
  const Settings& shown = shown_settings(app.scene->menu->inputs).settings;
  const auto same = [&] {
    return shown.agent_pill == app.settings.agent_pill && shown.mark_new_species == app.settings.mark_new_species &&
           shown.tries_left == app.settings.tries_left;
  };
  EXPECT_TRUE(same());
  for (const Switch which : {Switch::MarkNew, Switch::AgentPill, Switch::TriesLeft}) {
    run_command(app, command::Toggle{which});
    EXPECT_TRUE(same()) << static_cast<int>(which);
  }
  // `same` alone would pass if a toggle changed neither side. One toggle each must leave the agent
  // pill and the new-species marks on and the tries pill off.
  EXPECT_TRUE(shown.agent_pill && shown.mark_new_species && !shown.tries_left);
}

// The lab's notes of the frame are said on the terminal and the newest replaces lab-spot.txt in the
// data folder.
TEST_F(AppCommands, TheLabsNotesGoToTheLabSpotFile) {
  host.folder = folder.path();
  queue_event<scene_event::LabNote>(*app.scene->events, "spot 1.0s preset shipped ideas a1 species koi");
  // A step of zero seconds still takes the queued events, so the note is handled without the
  // world's time moving on.
  step_world(app, 0.0);
  // The note's file goes through the saver too, so it has to settle before the file is read.
  settle_saves(app.saves, *app.session.events);
  const Result<std::string> written = read_file(folder.path() / "lab-spot.txt");
  ASSERT_TRUE(written) << written.error().message;
  // Only the end of the line is compared: the file puts something of its own before the note, and
  // the terminal line has a different prefix.
  EXPECT_TRUE(written->ends_with(" spot 1.0s preset shipped ideas a1 species koi\n")) << *written;
  EXPECT_NE(host.take_lines().find("kelvane lab: spot 1.0s"), std::string::npos);
}

// The pace lives in the scene's wild state and not in Settings, which is why the test looks there
// and expects no file at the end.
TEST_F(AppCommands, VisitorPaceStepsBetweenRealFifteenAndSixtySeconds) {
  WildState& wild = app.scene->visitors->wild;
  run_command(app, command::VisitorPace{Step::Next});
  EXPECT_EQ(wild.clock_mode, ClockMode::Fixed);
  EXPECT_EQ(wild.fixed_seconds, 15u);
  run_command(app, command::VisitorPace{Step::Next});
  EXPECT_EQ(wild.fixed_seconds, 60u);
  // Two steps back from 60 go through 15 to the real clock, undoing the two steps forward.
  run_command(app, command::VisitorPace{Step::Back});
  run_command(app, command::VisitorPace{Step::Back});
  EXPECT_EQ(wild.clock_mode, ClockMode::Real);
  EXPECT_FALSE(settings_saved());  // the pace is the run's
}

}  // namespace
}  // namespace kelvane
