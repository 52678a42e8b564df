// The settings rows played in the real window, driven by xdotool on the test's own X display: every
// category opened from the side list and its rows pressed as a player presses them, each press saved
// to the settings file, noted in the session record and followed by the game at once; the search
// typed into its field finds a row by its help words and a locked Admin tab keeps its rows out of
// it; a category's reset asks first and puts its settings back.
#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "settings/settings.h"
#include "temp_folder.h"
#include "window/settings_playtest.h"
#include "window/x_display.h"

namespace kelvane::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Where the 800 x 1000 tank's open Settings panel puts things, in window points: the side list's
// category entries (one every 44 points from Window), the search field, and a spot of the page's
// own glass below every row, which presses nothing.
constexpr int side_x = 308;
constexpr int window_entry_y = 320;
constexpr int entry_step = 44;
constexpr int search_x = 600, search_y = 216;
constexpr int rest_x = 600, rest_y = 900;
// The first row under a search's category heading: a switch's toggle, a button's word.
constexpr int first_found_toggle_x = 734, first_found_button_x = 696, first_found_y = 276;

struct Box {
  int x, y, w, h;
};
// The Window page's reset in its title, and the "yes" of the card it opens.
constexpr int reset_x = 724, reset_y = 140;
constexpr Box reset_yes{614, 196, 56, 24};
// School's card says one line, "Sizes go back to default. Your fish stay.": its "yes" stands higher.
constexpr int school_yes_x = 641, school_yes_y = 170;
// Where the card stands over the page's title, headline and search field.
constexpr Box reset_card{440, 110, 240, 110};
// Under Performance's quality row: automatic quality's note while the quality is auto, the frame
// rate row once it is not.
constexpr Box auto_quality_note{448, 330, 300, 50};
// The unlocked Admin page with the link off: the visitors stepper's arrows, then the chest's button.
constexpr int visitors_next_x = 738, visitors_y = 516;
constexpr Box visitors_back{600, 502, 28, 28};
constexpr int drop_chest_x = 696, drop_chest_y = 564;

// The pixels of a box whose colour moved by more than 40 in a channel between two pictures; none
// when either is torn.
int changed_pixels(const std::string& a, const std::string& b, Box box) {
  if (a.empty() || b.empty()) return 0;
  int n = 0;
  for (int y = box.y; y < box.y + box.h; ++y)
    for (int x = box.x; x < box.x + box.w; ++x) {
      const std::size_t i = (std::size_t(y) * 800u + std::size_t(x)) * 3u;
      for (std::size_t c = 0; c < 3; ++c)
        if (std::abs(int(static_cast<unsigned char>(a[i + c])) - int(static_cast<unsigned char>(b[i + c]))) > 40) {
          ++n;
          break;
        }
    }
  return n;
}

struct RowsGame {
  SettingsPlaytest run;
  TempFolder shots;

  explicit RowsGame(const Settings& settings, std::vector<std::string> env = {}) : run(settings, std::move(env)) {}

  bool ready() const { return run.display.ok() && run.id && run.panel_drawn; }
  std::string err() const { return run.game ? run.game->err() : std::string(); }

  int clicks_at(int x, int y) const { return int(clicks_did_at(run.state.path(), x, y).size()); }

  // A click at (x, y), after `typed` is typed into the window when given, held until the session
  // record has it (the game takes the press at its next frame); then the pointer rests where
  // nothing presses, since a control the pointer rests on presses by itself. The keys reach the
  // game before the click does.
  bool click(int x, int y, const std::string& typed = {}) {
    const int seen = clicks_at(x, y);
    if (!typed.empty()) {
      run.display.tool({"xdotool", "windowfocus", "--sync", *run.id});
      run.display.tool({"xdotool", "type", "--delay", "60", typed});
    }
    run.display.tool({"xdotool", "mousemove", "--window", *run.id, "--sync", std::to_string(x), std::to_string(y),
                      "click", "1"});
    const bool taken = comes_within([&] { return clicks_at(x, y) > seen; }, 60s, 100ms);
    rest();
    return taken;
  }
  void rest() const {
    run.display.tool({"xdotool", "mousemove", "--window", *run.id, std::to_string(rest_x), std::to_string(rest_y)});
  }
  void key(const std::string& keys) const { run.display.tool({"xdotool", "key", keys}); }

  // The category's side-list entry clicked, and the page open on it once the settings say so.
  bool open(Category category) {
    const int y = window_entry_y + entry_step * static_cast<int>(category);
    return click(side_x, y) && run.saved_when([&](const Settings& s) { return s.settings_tab == category; });
  }

  // The window as it shows now, 8-bit RGB rows of the 800 x 1000 tank (empty when torn).
  std::string shot() const {
    const fs::path file = shots.path() / "window.rgb";
    run.display.tool({"import", "-window", *run.id, "-depth", "8", "rgb:" + file.string()});
    std::string rgb = file_bytes(file);
    if (rgb.size() != 800u * 1000u * 3u) rgb.clear();
    return rgb;
  }

  // How bright the window is at a point now, 0 to 765; -1 for a torn picture.
  int brightness(int x, int y) const {
    const std::string rgb = shot();
    if (rgb.empty()) return -1;
    const std::size_t i = (std::size_t(y) * 800u + std::size_t(x)) * 3u;
    return int(static_cast<unsigned char>(rgb[i])) + int(static_cast<unsigned char>(rgb[i + 1])) +
           int(static_cast<unsigned char>(rgb[i + 2]));
  }

  int setting_lines(const std::string& pref) const {
    return count_events(record_lines(run.state.path()), "setting", "pref", pref);
  }
};

// Settings with Zazirav's tour answered and the menu open on Settings, Window.
Settings on_settings(Category category = Category::Window) {
  Settings s;
  s.tips = Tips::Off;
  s.menu_tab = Place::Settings;
  s.settings_tab = category;
  return s;
}

// One row pressed: where, what the saved settings then hold, and the record's word for the setting.
struct RowPress {
  Category category;
  const char* row;
  int x, y;
  std::function<bool(const Settings&)> saved;
  const char* pref;
};

// From the built-in defaults, one press on a row of every category, in side-list order. The rows
// stand where the native font puts them, so the font goes first on Appearance; the bank goes last
// on Catching, as a waiting visitor's release row would move the rows under it; the quality dial
// goes first on Performance, as automatic quality's note, a line or two as the governor chooses,
// moves the rows under it.
const std::vector<RowPress>& row_presses() {
  static const std::vector<RowPress> rows{
      {Category::Window, "menu button back", 642, 576, [](const Settings& s) { return s.cog_opacity == 25; },
       "menu_button"},
      {Category::Appearance, "font next", 738, 444, [](const Settings& s) { return s.font == Font::Native; }, "font"},
      {Category::Appearance, "menu look next", 738, 348, [](const Settings& s) { return s.palette == Look::Light; },
       "palette"},
      {Category::Appearance, "glass back", 622, 396,
       [](const Settings& s) {
         // The bubble preset; the liquid dial moves on below.
         return s.glass.rim == 1.0f && s.glass.glow == 1.0f && s.glass.depth == 1.0f && s.glass.bend == 1.0f;
       },
       nullptr},
      {Category::Appearance, "aquarium look next", 738, 528,
       [](const Settings& s) { return s.aquarium_look == Look::Light; }, "aquarium_look"},
      {Category::Appearance, "ring style next", 738, 576,
       [](const Settings& s) { return s.ring_style == RingStyle::Clear; }, "ring_style"},
      {Category::Appearance, "fish opacity next", 738, 624,
       [](const Settings& s) { return s.opacity == FishOpacity::P75; }, "opacity"},
      {Category::Appearance, "outlines next", 738, 672,
       [](const Settings& s) { return s.outline == FishOutline::TwoTone; }, "outline"},
      // Appearance's "advanced" tab shows the glass dials in place of the look rows.
      {Category::Appearance, "advanced tab", 574, 260, nullptr, nullptr},
      {Category::Appearance, "liquid back", 642, 348, [](const Settings& s) { return s.glass.liquid == 0.875f; },
       nullptr},
      {Category::Appearance, "rim lens next", 738, 624, [](const Settings& s) { return s.lens.on; }, nullptr},
      {Category::School, "pace next", 738, 420, [](const Settings& s) { return s.pace == Pace::Calm; }, nullptr},
      {Category::School, "sizes next", 738, 468, [](const Settings& s) { return s.sizes == Sizes::True; }, nullptr},
      {Category::Murmurations, "on the hour", 734, 300, [](const Settings& s) { return !s.chime; },
       "switch_chime"},
      {Category::Murmurations, "murmurations next", 738, 348,
       [](const Settings& s) { return s.murmurations == Every::Hour; }, "shows_murmurations"},
      {Category::Murmurations, "shapes next", 738, 396,
       [](const Settings& s) { return s.shapes == Every::Hours1To2; }, "shows_shapes"},
      {Category::Murmurations, "legend ring", 734, 528, [](const Settings& s) { return !s.legend_ring; },
       "switch_legend_ring"},
      {Category::Catching, "catch next", 738, 300,
       [](const Settings& s) { return s.catch_level == CatchLevel::Hard; }, "catch_level"},
      {Category::Catching, "show new fish", 734, 456, [](const Settings& s) { return s.mark_new_species; },
       "switch_mark_new"},
      {Category::Catching, "tries left", 734, 504, [](const Settings& s) { return !s.tries_left; },
       "switch_tries_left"},
      {Category::Catching, "new fish next", 738, 552,
       [](const Settings& s) { return s.new_fish_outline == NewFishOutline::Glow; }, "new_fish_outline"},
      {Category::Catching, "in a catch next", 738, 600,
       [](const Settings& s) { return s.catch_outline == CatchOutline::AllFish; }, "catch_outline"},
      {Category::Catching, "bank visitors", 734, 348, [](const Settings& s) { return s.bank; }, "switch_bank"},
      {Category::Focus, "focus", 734, 384, [](const Settings& s) { return s.clear_centre; }, "switch_clear_centre"},
      {Category::Focus, "lock-in length next", 738, 516, [](const Settings& s) { return s.lock_in_minutes == 45; },
       "lock_in_length"},
      {Category::Zazirav, "in the tank", 734, 300, [](const Settings& s) { return s.zazirav_away; },
       "switch_in_tank"},
      {Category::Zazirav, "notices visitors", 734, 396, [](const Settings& s) { return !s.zazirav_notices; },
       "switch_noticing"},
      {Category::Zazirav, "check for updates", 734, 480, [](const Settings& s) { return !s.update_check; },
       "switch_updates"},
      {Category::Performance, "quality next", 738, 300, [](const Settings& s) { return s.quality.quality == 1; },
       "perf_quality"},
      {Category::Performance, "frame rate back", 590, 348, [](const Settings& s) { return s.quality.frame_rate == 1; },
       "perf_frame_rate"},
      {Category::Performance, "most fish next", 738, 396, [](const Settings& s) { return s.quality.most_fish == 1; },
       "perf_most_fish"},
      {Category::Performance, "show size next", 738, 444, [](const Settings& s) { return s.quality.show_size == 3; },
       "perf_show_size"},
      {Category::Performance, "big fish next", 738, 492,
       [](const Settings& s) { return s.quality.big_fish_detail == 0; }, "perf_detail"},
      {Category::Performance, "if asleep next", 738, 540, [](const Settings& s) { return s.quality.when_away == 2; },
       "perf_asleep"},
  };
  return rows;
}

// A player walks the side list from Window to Performance and presses a row of each category: each
// press is saved at once, noted in the record as the setting it changed, and the menu's look follows
// its row in the very next frames.
TEST(SettingsRowsWindow, EveryCategorysRowsChangeTheirSettingsSavedAndFollowedAtOnce) {
  RowsGame game(on_settings());
  ASSERT_TRUE(game.run.display.ok());
  ASSERT_TRUE(game.ready()) << game.err();
  game.rest();
  const int dark_glass = game.brightness(rest_x, rest_y);
  std::optional<Category> open = Category::Window;
  for (const RowPress& row : row_presses()) {
    if (open != row.category) {
      ASSERT_TRUE(game.open(row.category)) << "the side list did not open the page of " << row.row << "\n"
                                           << game.err();
      open = row.category;
    }
    // Leaving auto takes automatic quality's note away, and the rows under it move up.
    ASSERT_TRUE(game.click(row.x, row.y)) << row.row << ": the click never reached the game\n" << game.err();
    if (row.saved) {
      EXPECT_TRUE(game.run.saved_when(row.saved)) << row.row << " was not saved\n" << game.err();
    }
    if (row.pref) {
      EXPECT_TRUE(comes_within([&] { return game.setting_lines(row.pref) > 0; }, 30s, 100ms))
          << row.row << ": no setting line " << row.pref << " in the record";
    }
    if (row.category == Category::Appearance && std::string(row.row) == "menu look next") {
      // The light menu look turns the panel's glass light, with no restart.
      EXPECT_TRUE(comes_within([&] { return game.brightness(rest_x, rest_y) > dark_glass + 200; }, 30s, 200ms))
          << "the panel kept its dark glass (" << dark_glass << ")";
    }
  }
  // The menu corner last: the panel moves with the menu button.
  ASSERT_TRUE(game.open(Category::Window)) << game.err();
  ASSERT_TRUE(game.click(700, 528)) << game.err();
  EXPECT_TRUE(game.run.saved_when([](const Settings& s) { return s.cog == MenuCorner::BottomLeft; })) << game.err();
  EXPECT_TRUE(comes_within([&] { return game.setting_lines("menu_corner") > 0; }, 30s, 100ms));
  EXPECT_EQ(game.run.game->finish(SIGTERM), 0) << game.err();
  // Everything pressed is still what the file holds once the game has ended.
  const Settings saved = game.run.saved();
  for (const RowPress& row : row_presses())
    if (row.saved) {
      EXPECT_TRUE(row.saved(saved)) << row.row;
    }
}

// With quality "auto", automatic quality's choice (its frame rate, shows, fish and big fish) shows
// as a note under the quality row; a level of the player's own takes it away and the frame rate row
// moves up into its place.
TEST(SettingsRowsWindow, AutoQualitysChoiceShowsUnderTheQualityRowUntilALevelIsChosen) {
  RowsGame game(on_settings(Category::Performance));
  ASSERT_TRUE(game.run.display.ok());
  ASSERT_TRUE(game.ready()) << game.err();
  game.rest();
  // The page drawn and still: two shots in a row the same under the quality row.
  std::string with_note;
  ASSERT_TRUE(comes_within(
      [&] {
        with_note = game.shot();
        return !with_note.empty() && changed_pixels(with_note, game.shot(), auto_quality_note) == 0;
      },
      30s, 200ms));
  ASSERT_TRUE(game.click(738, 300)) << game.err();
  ASSERT_TRUE(game.run.saved_when([](const Settings& s) { return s.quality.quality == 1; })) << game.err();
  EXPECT_TRUE(comes_within(
      [&] {
        return changed_pixels(with_note, game.shot(), auto_quality_note) > auto_quality_note.w * auto_quality_note.h / 25;
      },
      30s, 200ms))
      << "no note of automatic quality's choice stood under the quality row";
}

// The search typed into its field finds "float on top" by "tank" and "float", words of its label and
// its help, in capitals; its switch presses from the search's page. With Admin shown but locked, a
// search for "admin tab" finds nothing: the locked tab's "hide admin" is not there to press.
TEST(SettingsRowsWindow, TheSearchFindsRowsByTheirHelpWordsAndNeverALockedAdminRow) {
  Settings settings = on_settings();
  settings.admin = true;
  RowsGame game(settings);
  ASSERT_TRUE(game.run.display.ok());
  ASSERT_TRUE(game.ready()) << game.err();
  ASSERT_TRUE(game.click(search_x, search_y)) << game.err();
  // Locked Admin: "admin tab" is the label of its "hide admin" row, which a found row would put
  // first under the search's heading; a click there presses nothing.
  ASSERT_TRUE(game.click(first_found_button_x, first_found_y, "admin tab")) << game.err();
  game.key("Escape");
  ASSERT_TRUE(game.click(first_found_toggle_x, first_found_y, "TANK float")) << game.err();
  EXPECT_TRUE(game.run.saved_when([](const Settings& s) { return s.above; })) << game.err();
  EXPECT_TRUE(comes_within([&] { return game.setting_lines("switch_above") > 0; }, 30s, 100ms));
  EXPECT_EQ(game.run.game->finish(SIGTERM), 0) << game.err();
  const Settings saved = game.run.saved();
  EXPECT_TRUE(saved.above);
  EXPECT_TRUE(saved.admin) << "a locked Admin row was found and pressed";
  EXPECT_FALSE(saved.transparent);
}

// A player who floated the tank on top and turned the menu button up resets the Window page: the
// reset in its title asks first with a card beside it, and the card's "yes" puts both back, saved
// and noted. School's reset puts back the sizes it shows and leaves the school files, which it
// offers no row for.
// Advanced's "quit now" then ends the game.
TEST(SettingsRowsWindow, AWindowResetAsksFirstThenPutsItsSettingsBack) {
  Settings settings = on_settings();
  settings.above = true;
  settings.cog_opacity = 75;
  settings.sizes = Sizes::True;
  settings.school_file = true;
  RowsGame game(settings);
  ASSERT_TRUE(game.run.display.ok());
  ASSERT_TRUE(game.ready()) << game.err();
  const std::string before = game.shot();
  // The click on the reset leaves the pointer on it, inside the card's reach, until the card shows.
  game.run.display.tool({"xdotool", "mousemove", "--window", *game.run.id, "--sync", std::to_string(reset_x),
                         std::to_string(reset_y), "click", "1"});
  ASSERT_TRUE(comes_within([&] { return game.clicks_at(reset_x, reset_y) > 0; }, 60s, 100ms)) << game.err();
  ASSERT_TRUE(comes_within([&] { return changed_pixels(before, game.shot(), reset_card) > reset_card.w * reset_card.h / 25; },
                           60s, 200ms))
      << "no card came beside the reset\n" << game.err();
  EXPECT_EQ(game.run.saved().cog_opacity, 75) << "the reset did not ask first";
  ASSERT_TRUE(game.click(reset_yes.x + reset_yes.w / 2, reset_yes.y + reset_yes.h / 2)) << game.err();
  EXPECT_TRUE(game.run.saved_when(
      [](const Settings& s) { return !s.above && s.cog_opacity == 40; }))
      << game.err();
  EXPECT_TRUE(comes_within(
      [&] { return game.setting_lines("switch_above") > 0 && game.setting_lines("menu_button") > 0; }, 30s, 100ms));
  ASSERT_TRUE(game.open(Category::School)) << game.err();
  const std::string school = game.shot();
  game.run.display.tool({"xdotool", "mousemove", "--window", *game.run.id, "--sync", std::to_string(reset_x),
                         std::to_string(reset_y), "click", "1"});
  ASSERT_TRUE(comes_within([&] { return game.clicks_at(reset_x, reset_y) > 1; }, 60s, 100ms)) << game.err();
  ASSERT_TRUE(comes_within([&] { return changed_pixels(school, game.shot(), reset_card) > reset_card.w * reset_card.h / 25; },
                           60s, 200ms))
      << "no card came beside School's reset\n" << game.err();
  ASSERT_TRUE(game.click(school_yes_x, school_yes_y)) << game.err();
  EXPECT_TRUE(game.run.saved_when([](const Settings& s) { return s.sizes == Sizes::Default; })) << game.err();
  EXPECT_TRUE(game.run.saved().school_file) << "School's reset turned off the school files it shows no row for";
  // Advanced's "quit now" ends the game, the record closed.
  ASSERT_TRUE(game.open(Category::Advanced)) << game.err();
  ASSERT_TRUE(game.click(696, 480)) << game.err();
  EXPECT_TRUE(comes_within([&] { return !game.run.game->running(); }, 60s, 100ms)) << game.err();
  EXPECT_EQ(game.run.game->finish(SIGTERM), 0) << game.err();
  EXPECT_FALSE(game.run.saved().above);
  const auto lines = record_lines(game.run.state.path());
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back().value("k", ""), "end");
}

// With Admin unlocked and bait on, the Admin page offers the chest and bait tools under its
// visitors stepper: "drop one now" drops a sunken chest, kept in the bait file at once; the
// visitors stepper shows the clock it set ("every 15 s" lights its back arrow).
TEST(SettingsRowsWindow, TheUnlockedAdminPageShowsItsClocksAndDropsAChest) {
  Settings settings = on_settings(Category::Admin);
  settings.admin = true;
  RowsGame game(settings, {"KELVANE_ADMIN_PASSCODE=kelvane-dev-admin"});
  ASSERT_TRUE(game.run.display.ok());
  ASSERT_TRUE(game.ready()) << game.err();
  const fs::path bait = game.run.state.path() / "bait";
  ASSERT_TRUE(comes_within([&] { return fs::exists(bait); }, 60s, 100ms)) << game.err();
  EXPECT_EQ(file_bytes(bait).find("\nchest\n"), std::string::npos);
  const std::string real = game.shot();
  ASSERT_TRUE(game.click(visitors_next_x, visitors_y)) << game.err();
  EXPECT_TRUE(comes_within([&] { return changed_pixels(real, game.shot(), visitors_back) > 20; }, 30s, 200ms))
      << "the visitors stepper still reads real\n" << game.err();
  ASSERT_TRUE(game.click(drop_chest_x, drop_chest_y)) << game.err();
  EXPECT_TRUE(comes_within([&] { return file_bytes(bait).find("\nchest\n") != std::string::npos; }, 30s, 100ms))
      << file_bytes(bait) << game.err();
  EXPECT_EQ(game.run.game->finish(SIGTERM), 0) << game.err();
  EXPECT_TRUE(game.run.saved().admin) << "the press found the admin tab's hide button instead";
}

// The School page's pace and sizes steppers: their arrows at the row's two ends.
constexpr int stepper_back_x = 546, stepper_next_x = 738;
constexpr int pace_y = 420, sizes_y = 468;

// Pace and sizes stop at their ends: a press past the last word or before the first one changes
// nothing (it does not go round), and every step between is saved at once. Each press past an end
// is followed by a step the other way, whose saved word shows where the dial stood.
TEST(SettingsRowsWindow, ThePaceAndSizesStopAtTheirEndsAndEachStepIsSaved) {
  Settings start = on_settings(Category::School);
  start.pace = Pace::Frantic;
  start.sizes = Sizes::True;
  RowsGame game(start);
  ASSERT_TRUE(game.run.display.ok());
  ASSERT_TRUE(game.ready()) << game.err();
  game.rest();
  struct Press {
    const char* what;
    int x, y;
    Pace pace;
    Sizes sizes;
  };
  const Press presses[] = {
      {"pace past frantic", stepper_next_x, pace_y, Pace::Frantic, Sizes::True},
      {"sizes past true", stepper_next_x, sizes_y, Pace::Frantic, Sizes::True},
      {"pace back", stepper_back_x, pace_y, Pace::Lively, Sizes::True},
      {"pace back", stepper_back_x, pace_y, Pace::Calm, Sizes::True},
      {"pace back", stepper_back_x, pace_y, Pace::Auto, Sizes::True},
      {"sizes back", stepper_back_x, sizes_y, Pace::Auto, Sizes::Default},
      {"sizes back", stepper_back_x, sizes_y, Pace::Auto, Sizes::Consistent},
      {"pace before auto", stepper_back_x, pace_y, Pace::Auto, Sizes::Consistent},
      {"sizes before consistent", stepper_back_x, sizes_y, Pace::Auto, Sizes::Consistent},
      {"pace next", stepper_next_x, pace_y, Pace::Calm, Sizes::Consistent},
      {"sizes next", stepper_next_x, sizes_y, Pace::Calm, Sizes::Default},
  };
  for (const Press& press : presses) {
    ASSERT_TRUE(game.click(press.x, press.y)) << press.what << ": the click never reached the game\n" << game.err();
    EXPECT_TRUE(game.run.saved_when([&](const Settings& s) { return s.pace == press.pace && s.sizes == press.sizes; },
                                    std::chrono::seconds(10)))
        << press.what << ": the saved pace " << int(game.run.saved().pace) << ", sizes "
        << int(game.run.saved().sizes) << "\n" << game.err();
  }
  EXPECT_EQ(game.run.game->finish(SIGTERM), 0) << game.err();
  EXPECT_EQ(game.run.saved().pace, Pace::Calm);
  EXPECT_EQ(game.run.saved().sizes, Sizes::Default);
}

}  // namespace
}  // namespace kelvane::test
