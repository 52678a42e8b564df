// The App's commands for the species in the tank over a real offscreen scene and the tests' desktop:
// the picks, the keep steps and the aquarium choice. (The catch, the lab and the report are in
// app_catch_commands_gpu_test.cpp.)
#include <cstdint>
#include <filesystem>
#include <string>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

#include "app_commands_fixture.h"
#include "scene/scene.h"
#include "scene/scene_menu.h"
#include "school/cast.h"
#include "settings_file.h"
#include "species/species_table.h"
#include "window/app.h"
#include "window/app_commands.h"
#include "window/app_commands_school.h"

namespace kelvane {
namespace {

namespace fs = std::filesystem;
using test::AppCommands;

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
  EXPECT_EQ(app.scene->menu->menu.school.picker.refused_target, (SwimTarget{SwimTargetKind::Shelf, 2}));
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
  EXPECT_EQ(app.scene->menu->menu.school.picker.refused_target, (SwimTarget{SwimTargetKind::Fish, only}));
  // A change that goes through clears it.
  run_command(app, command::Pick{cast.owned[1]});
  EXPECT_EQ(app.settings.hidden.size(), 1u);
  EXPECT_FALSE(app.scene->menu->menu.school.picker.refused_target);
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
  EXPECT_EQ(app.scene->menu->menu.school.picker.refused_target, (SwimTarget{SwimTargetKind::Fish, sp}));
}

TEST_F(AppCommands, AnAquariumChoiceIsSavedAndSwum) {
  const AquariumKind demo{AquariumMember::Demo, 0};
  run_command(app, command::Aquarium{demo});
  EXPECT_EQ(saved_settings().aquarium, demo);
  const auto* source = std::get_if<AquariumSource>(&app.scene->school.source.state);
  ASSERT_TRUE(source);
  EXPECT_EQ(source->choice, demo);
  EXPECT_EQ(app.scene->menu->menu.school.aquarium_choice, demo);

  // Own: the edited schools become the settings', with the menu's choice.
  const std::uint64_t sp = app.scene->school.cast.owned[0];
  app.scene->menu->menu.school.book.own_school = {{sp, 2}};
  app.scene->menu->menu.school.aquarium_choice = AquariumKind{AquariumMember::Mine, 0};
  run_command(app, command::Own{});
  const Settings read = saved_settings();
  EXPECT_EQ(read.school_mine, (std::vector<SchoolMember>{{sp, 2}}));
  EXPECT_EQ(read.aquarium, (AquariumKind{AquariumMember::Mine, 0}));
  EXPECT_EQ(source->mine, read.school_mine);
  EXPECT_EQ(source->members.size(), 2u);
}

}  // namespace
}  // namespace kelvane
