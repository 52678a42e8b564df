/*
 * Checks the settings file from text to disk: how a record is written as key=value lines, how
 * lines are read back, and what a start-up does with a missing, empty or unreadable file. The text
 * tests go through parse(), which fixes the school and theme ids so that index values have a known
 * meaning. They pair a round trip of changed records with tables of odd input and the fallback
 * each one gives. The file tests point the state folder at a temporary one and follow
 * settings_for_run into save_settings, where the path in the result decides whether anything is
 * written.
 */
#include "settings/settings.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <set>

#include <gtest/gtest.h>

#include "base/text_line.h"
#include "platform/finishes_within.h"
#include "species/species_table.h"
#include "stderr_capture.h"
#include "temp_folder.h"

namespace kelvane {
namespace {

namespace fs = std::filesystem;

const std::vector<std::string> school_ids{"silver-shoal", "red-blue-reef"};
const std::vector<std::string> theme_ids{"deep-sea", "reef"};
// Aquarium members are stored as an index into these lists and written as an id. Index 1 is
// therefore red-blue-reef for a preset and reef for a theme.
const AquariumIds ids{school_ids, theme_ids};

Settings parse(std::string_view text) { return parse_settings(text, ids); }

// The key and value of every line of a settings text.
std::vector<std::pair<std::string_view, std::string_view>> key_values(std::string_view text) {
  // The pairs are views into the text passed in, so the caller has to keep that string alive and
  // unmoved while using them.
  std::vector<std::pair<std::string_view, std::string_view>> out;
  for (std::string_view line : split_lines(text)) {
    auto pair = cut_first(line, '=');
    // Records the failure and goes on with the next line, so one bad line does not hide the
    // others.
    if (!pair) ADD_FAILURE() << "no '=' in " << line;
    else out.push_back(*pair);
  }
  return out;
}

std::uint64_t species_of(std::string_view slug) {
  auto index = find_species(slug);
  if (!index) ADD_FAILURE() << "no species " << slug;
  // An unknown slug has already failed the test above. Index 0 just lets the caller finish
  // building its record.
  return index.value_or(0);
}

// Every field away from its default.
Settings everything_changed() {
  Settings s;
  s.transparent = s.above = s.through = true;
  s.hidden = {"tuna", "koi"};
  s.school_file = true;
  s.hotkey = Hotkey{true, true, true, false, {HotkeyKey::Kind::F, 5}};
  s.lock_in_keys = Hotkey{true, true, false, false, {HotkeyKey::Kind::Char, 'q'}};
  s.lock_in_minutes = 240;
  s.bank = true;
  s.banked = {"clownfish"};
  s.legends_seen = {"tuna", "green-moray"};
  s.visitor_hint = s.dart_hint = true;
  // The largest 32-bit value, and update_checked below holds the largest 64-bit one: both must
  // pass through the text without loss.
  s.visitors = 4294967295u;
  s.tips = Tips::Off;
  s.never_ask_move = true;
  s.zazirav_notices = false;
  s.zazirav_away = s.zazirav_quiet = true;
  s.update_check = false;
  s.update_checked = 18446744073709551615u;
  s.update_told = "0.5.8";
  s.catch_level = CatchLevel::Hard;
  s.opacity = FishOpacity::P25;
  s.cog = MenuCorner::TopLeft;
  s.cog_opacity = 0;
  s.palette = Look::Light;
  // Depth is also what an empty file gives, but next to a light palette a missing key would read
  // as Light. The round trip thus still shows that this key is read.
  s.aquarium_look = Look::Depth;
  s.adapt_glass = true;
  s.ring_style = RingStyle::Dark;
  s.font = Font::Native;
  s.outline = FishOutline::TwoTone;
  s.new_fish_outline = NewFishOutline::Glow;
  s.catch_outline = CatchOutline::AllFish;
  s.sizes = Sizes::True;
  s.pace = Pace::Frantic;
  s.chime = false;
  s.murmurations = Every::Min12;
  s.shapes = Every::Hour;
  s.text = Every::Min30;
  s.legend_ring = false;
  s.menu_tab = Place::Lab;
  // The Admin page, the agent link and the art below read back only in a record with admin on, so
  // s.admin has to be true for the round trip to hold.
  s.settings_tab = Category::Admin;
  s.collection_tab = PlaceTab::Themes;
  s.collection_sort = CollectionSort::Rarity;
  s.school_counts = {{species_of("tuna"), 3}, {species_of("koi"), 80}};
  // Index 1 counts from 0 and means the second entry of school_saved below. With fewer than two
  // saved schools it would read back as the default aquarium.
  s.aquarium = AquariumKind{AquariumMember::Saved, 1};
  s.clear_centre = s.real_fish_only = s.mark_new_species = true;
  s.tries_left = false;
  s.admin = true;
  s.agent_link = LinkLevel::Admin;
  s.agent_pill = true;
  s.art = FishArt::BlueInk;
  s.quality = QualityDials{4, 0, 5, 3, 0, 2};
  s.school_mine = {{species_of("tuna"), 1}};
  s.school_saved = {{"Reef", {{species_of("koi"), 2}}}, {"Two words", {{species_of("tuna"), 9}}}};
  // The middle preset is 0.75 followed by four ones. A first number of 0.5 matches no preset, so
  // the file says custom and the numbers themselves have to be read back.
  s.glass = LiquidGlass{0.5f, 1, 1, 1, 1};
  s.lens = Lens{28, 0, 5, 0.3f, true};
  return s;
}

TEST(SettingsTest, WritingAndReadingBackGivesTheSameRecord) {
  std::vector<Settings> records{Settings{}, first_run_settings(), everything_changed()};
  // Covers values that the fully changed record cannot hold at the same time: the demo aquarium,
  // tips switched on and a named glass preset.
  Settings demo;
  demo.aquarium = AquariumKind{AquariumMember::Demo, 0};
  demo.tips = Tips::On;
  demo.glass = LiquidGlass{0.75f, 1, 1, 1, 1};
  records.push_back(demo);
  for (AquariumKind kind : {AquariumKind{AquariumMember::Preset, 1}, AquariumKind{AquariumMember::Theme, 1},
                            AquariumKind{AquariumMember::Mine, 0}}) {
    Settings s;
    s.aquarium = kind;
    records.push_back(s);
  }
  Settings own_look;  // the one key everything_changed() leaves at its value in an empty file
  own_look.aquarium_look = Look::Light;
  records.push_back(own_look);
  std::map<std::string_view, std::string_view> missing;
  // Kept in a variable of its own because the map of default values holds views into it.
  const std::string missing_text = settings_text(Settings{}, ids);
  for (auto [key, value] : key_values(missing_text)) missing.emplace(key, value);
  std::set<std::string_view> moved;
  std::vector<std::string> texts;
  texts.reserve(records.size());  // `moved` keeps views into the texts: they must not move
  for (const Settings& record : records) {
    const std::string& text = texts.emplace_back(settings_text(record, ids));
    EXPECT_EQ(parse(text), record) << text;
    // Writing what was read must give the same bytes, so loading and saving an unchanged file does
    // not alter it.
    EXPECT_EQ(settings_text(parse(text), ids), text);
    for (auto [key, value] : key_values(text))
      if (auto at = missing.find(key); at == missing.end() || at->second != value) moved.insert(key);
  }
  // So every key of the file has carried a value other than its default through a write and a read.
  for (auto [key, value] : missing) EXPECT_TRUE(moved.contains(key)) << key;
}

TEST(SettingsTest, AValueThatDoesNotReadGivesTheValueOfAFileWithoutTheKey) {
  std::string text;
  // The written text outlives the loop: the keys are views into it.
  const std::string written = settings_text(everything_changed(), ids);
  // Takes the keys from the changed record rather than the default one, so that school_saved is
  // among them. The question mark is a value that none of the keys accepts.
  for (auto [key, value] : key_values(written)) text += fmt::format("{}=?\n", key);
  EXPECT_EQ(parse(text), Settings{}) << text;
}

TEST(SettingsTest, TheFileHasEveryKeyInOrder) {
  // Spells out the whole default file, so a new key, a changed default or a different order fails
  // here. Tips not yet asked about are written as an empty value, distinct from on and off.
  EXPECT_EQ(settings_text(Settings{}, ids),
            "transparent=false\nabove=false\nthrough=false\nhidden=\nschool_file=false\nhotkey=shift+esc\n"
            "lock_in_keys=ctrl+alt+l\nlock_in_minutes=25\nbank=false\nbanked=\nlegends_seen=\n"
            "visitor_hint=false\ndart_hint=false\nvisitors=0\ntips=\nnever_ask_move=false\n"
            "zazirav_notices=on\nzazirav_away=false\nzazirav_quiet=false\nupdate_check=on\n"
            "update_checked=0\nupdate_told=\ncatch_level=normal\nopacity=100\ncog=bottom-right\n"
            "cog_opacity=40\npalette=depth\naquarium_look=depth\nadapt_glass=false\nring_style=auto\n"
            "font=mixed\noutline=natural\nnew_fish_outline=ring\ncatch_outline=rarity\nsizes=default\n"
            "pace=auto\nchime=on\nmurmurations=1-2hours\nshapes=off\ntext=off\nlegend_ring=on\n"
            "menu_tab=aquarium\nsettings_tab=window\ncollection_tab=dive\ncollection_sort=depth\n"
            "school_counts=\ndemo_aquarium=false\naquarium=caught\nclear_centre=false\n"
            "real_fish_only=false\nmark_new_species=false\ntries_left=on\nadmin=false\nagent_link=off\n"
            "agent_pill=false\nart=pixel\nquality=auto\nframe_rate=display\nmost_fish=auto\n"
            "show_size=medium\nbig_fish_detail=full\nwhen_away=slow\nschool_mine=\n"
            "glass_preset=captain\nliquid=0.71\nliquid_rim=1.6\nliquid_glow=2.35\nliquid_depth=3\n"
            "liquid_bend=3\nlens=off\nlens_width=12\nlens_bend=1.9\nlens_frost=1\nlens_split=0.04\n");
  std::string changed = settings_text(everything_changed(), ids);
  // Strings with several lines also check that those lines are neighbours. Modifiers are written
  // in a fixed order, shift then ctrl then alt, whatever order a chord was typed in.
  for (std::string_view line :
       {"hidden=tuna,koi\n", "hotkey=shift+ctrl+alt+f5\n", "lock_in_keys=shift+ctrl+q\n", "tips=off\n",
        "opacity=25\n", "cog=top-left\n", "cog_opacity=0\n", "menu_tab=lab\n", "settings_tab=admin\n",
        "collection_tab=themes\n", "demo_aquarium=false\naquarium=saved:1\n",
        "school_mine=tuna:1\nschool_saved=Reef|koi:2\nschool_saved=Two words|tuna:9\nglass_preset=custom\n"})
    EXPECT_NE(changed.find(line), std::string::npos) << line;
}

TEST(SettingsTest, ValuesThatReadBackAsTheirFallback) {
  // These values can stand in a record but are not accepted from a file. Reading gives the default
  // instead, so this is the one place where a round trip is meant to change the record.
  Settings s;
  s.menu_tab = Place::Agents;
  s.collection_tab = PlaceTab::Compose;
  s.shapes = Every::Min1;
  s.text = Every::Sec20;
  s.murmurations = Every::Sec20;
  std::string text = settings_text(s, ids);
  // The Compose tab is already replaced when it is written, not first when it is read.
  EXPECT_NE(text.find("collection_tab=tank\n"), std::string::npos);
  Settings back = parse(text);
  EXPECT_EQ(back.menu_tab, Place::Aquarium);
  EXPECT_EQ(back.collection_tab, PlaceTab::Tank);
  EXPECT_EQ(back.shapes, Every::Off);
  EXPECT_EQ(back.text, Every::Off);
  EXPECT_EQ(back.murmurations, Every::Hours1To2);
}

TEST(SettingsTest, AnEmptyFileGivesAPlainWindowUnlikeAFirstRun) {
  Settings empty = parse("");
  EXPECT_EQ(empty, Settings{});
  EXPECT_FALSE(empty.transparent || empty.above || empty.through);
  Settings first = first_run_settings();
  EXPECT_TRUE(first.transparent && first.above && first.through);
  // The three window switches are the whole difference between a first run and an empty file. Any
  // further first-run default has to be added here.
  first.transparent = first.above = first.through = false;
  EXPECT_EQ(first, Settings{});
}

TEST(SettingsTest, TheSizeCap) {
  std::string head = "transparent=true\n";
  // The first line has 17 bytes, so 16366 filler characters and a newline bring the text to
  // exactly 16384. That size is still read.
  std::string at_cap = head + std::string(settings_max_bytes - head.size() - 1, '#') + "\n";
  ASSERT_EQ(at_cap.size(), 16384u);
  EXPECT_TRUE(parse_settings(at_cap, ids).transparent);
  // One byte more and nothing is read: the result is the full defaults, not the lines that fit
  // below the cap.
  EXPECT_EQ(parse_settings(at_cap + "#", ids), Settings{});
  // A single byte that is not valid UTF-8 rejects the whole text, including the good line before
  // it.
  EXPECT_EQ(parse_settings("transparent=true\n\xff\n", ids), Settings{});
}

TEST(SettingsTest, LinesKeysAndValues) {
  EXPECT_TRUE(parse(" \t transparent = true  \n").transparent);
  // A byte order mark before the first key and carriage returns at the line ends are both dropped.
  // Otherwise the first key would not match and the value would not be exactly true.
  EXPECT_TRUE(parse("\xEF\xBB\xBFtransparent=true\r\nabove=true\r\n").above);
  EXPECT_TRUE(parse("\xEF\xBB\xBFtransparent=true").transparent);
  for (std::string_view no : {"True", "TRUE", "yes", "1", ""})
    EXPECT_FALSE(parse("transparent=" + std::string(no)).transparent) << no;
  EXPECT_FALSE(parse("Transparent=true\ntransparent\n").transparent);  // keys match exactly
  EXPECT_EQ(parse("update_told=1.2=3\n").update_told, "1.23");         // a value may hold "="
  // The last line of a key wins, even if its value is unreadable: transparent=yes undoes the true
  // before it. Unknown keys are skipped.
  Settings repeated = parse("hidden=tuna,koi\nhidden=clownfish\nnot_a_key=1\ntransparent=true\ntransparent=yes\n");
  EXPECT_EQ(repeated.hidden, std::vector<std::string>{"clownfish"});
  EXPECT_FALSE(repeated.transparent);
}

TEST(SettingsTest, ValueRules) {
  // Items are trimmed and then checked one by one. Blue-Tang fails on its capitals, a_b on the
  // underscore, and the empty item is dropped; the rest of the list survives.
  EXPECT_EQ(parse("hidden=clownfish, Blue-Tang, a_b, , reef-shark").hidden,
            (std::vector<std::string>{"clownfish", "reef-shark"}));
  // A name may have 32 characters. The one with 33 is dropped whole, not shortened.
  EXPECT_EQ(parse("banked=" + std::string(33, 'a') + "," + std::string(32, 'b')).banked,
            std::vector<std::string>{std::string(32, 'b')});
  struct Minutes {
    std::string_view text;
    std::uint32_t minutes;
  };
  // The range is 1 to 240. Numbers outside it are not clamped: 241 gives the default 25, not 240.
  // A leading plus is accepted.
  for (Minutes m : {Minutes{"0", 25}, {"241", 25}, {"+30", 30}, {"240", 240}, {"1", 1}, {"x", 25}, {"-5", 25}})
    EXPECT_EQ(parse("lock_in_minutes=" + std::string(m.text)).lock_in_minutes, m.minutes) << m.text;
  // Keeps the digits and dots and drops the other characters, which is also why 1.2=3 gives 1.23
  // in the test above.
  EXPECT_EQ(parse("update_told=release-0.5.8b").update_told, "0.5.8");
  EXPECT_EQ(parse("visitors=+7").visitors, 7u);
  // One above the 32-bit maximum. An overflow gives 0 instead of wrapping or stopping at the
  // maximum, and update_checked does the same one above its 64-bit limit.
  EXPECT_EQ(parse("visitors=4294967296").visitors, 0u);
  EXPECT_EQ(parse("visitors=+").visitors, 0u);
  EXPECT_EQ(parse("update_checked=18446744073709551616").update_checked, 0u);
  EXPECT_EQ(parse("tips=on").tips, Tips::On);
  EXPECT_EQ(parse("tips=ON").tips, Tips::Unasked);
  EXPECT_FALSE(parse("chime=off").chime);
  // This switch is on by default and just the exact word off turns it off, so a misspelt value
  // leaves it on.
  EXPECT_TRUE(parse("chime=Off").chime);
  EXPECT_EQ(parse("opacity=75%").opacity, FishOpacity::P75);
  EXPECT_EQ(parse("cog_opacity=hidden").cog_opacity, 0);
  // The opacity is a choice among fixed steps, not a free number. 60 is not one of them and gives
  // the default 40.
  EXPECT_EQ(parse("cog_opacity=60").cog_opacity, 40);
  EXPECT_EQ(parse("cog=top left").cog, MenuCorner::TopLeft);
  EXPECT_EQ(parse("catch_level=Hard").catch_level, CatchLevel::Normal);
  EXPECT_EQ(parse("quality=Battery-Saver").quality.quality, 1);
  // The twelve x characters follow a line break, so they form a line without a key. It is skipped
  // and adds no school.
  EXPECT_EQ(parse("school_saved=" + std::string("A|tuna:1\n").append(std::string(12, 'x')) + "\n").school_saved.size(),
            1u);
}

TEST(SettingsTest, SavedSchoolsStopAtTwelve) {
  std::string text;
  // Thirteen good lines, School 0 to School 12. The first twelve are kept, so the last name left
  // is School 11 and later lines do not push out earlier ones.
  for (int i = 0; i < 13; ++i) text += fmt::format("school_saved=School {}|tuna:{}\n", i, i + 1);
  text += "school_saved=no bar\nschool_saved=|tuna:1\nschool_saved=Empty|\n";
  Settings s = parse(text);
  ASSERT_EQ(s.school_saved.size(), 12u);
  EXPECT_EQ(s.school_saved.back().name, "School 11");
}

TEST(SettingsTest, DependentValues) {
  // aquarium_look follows palette when absent or unreadable.
  EXPECT_EQ(parse("palette=light").aquarium_look, Look::Light);
  EXPECT_EQ(parse("palette=light\naquarium_look=nope").aquarium_look, Look::Light);
  EXPECT_EQ(parse("palette=light\naquarium_look=deep").aquarium_look, Look::Depth);
  // The aquarium.
  std::string two_saved = "school_saved=A|tuna:1\nschool_saved=B|koi:1\n";
  // Two schools are saved, so the valid indexes are 0 and 1. An index past the end gives the
  // default aquarium rather than the nearest school.
  EXPECT_EQ(parse(two_saved + "aquarium=saved:3").aquarium, AquariumKind{});
  EXPECT_EQ(parse(two_saved + "aquarium=saved:1").aquarium, (AquariumKind{AquariumMember::Saved, 1}));
  EXPECT_EQ(parse("demo_aquarium=true").aquarium.member, AquariumMember::Demo);
  EXPECT_EQ(parse("demo_aquarium=true\naquarium=mine").aquarium.member, AquariumMember::Mine);
  // A present aquarium line decides alone, even when it cannot be read: Demo with a capital gives
  // Caught and does not fall back to demo_aquarium.
  EXPECT_EQ(parse("demo_aquarium=true\naquarium=Demo").aquarium.member, AquariumMember::Caught);
  EXPECT_EQ(parse("aquarium=school:red-blue-reef").aquarium, (AquariumKind{AquariumMember::Preset, 1}));
  // Admin-only values.
  Settings locked = parse("agent_link=admin\nart=blue-ink\nsettings_tab=admin");
  EXPECT_EQ(locked.agent_link, LinkLevel::Off);
  EXPECT_EQ(locked.art, FishArt::Pixel);
  EXPECT_EQ(locked.settings_tab, Category::Window);
  Settings open = parse("admin=true\nagent_link=watch\nart=blue-ink\nsettings_tab=Admin");
  EXPECT_EQ(open.agent_link, LinkLevel::Watch);
  EXPECT_EQ(open.art, FishArt::BlueInk);
  EXPECT_EQ(open.settings_tab, Category::Admin);
  // The menu's place and the settings page.
  EXPECT_EQ(parse("menu_tab=agents").menu_tab, Place::Aquarium);
  // The word look stands for two things at once: the Settings place and its Appearance page. It is
  // matched without regard to case.
  Settings look = parse("menu_tab=LOOK");
  EXPECT_EQ(look.menu_tab, Place::Settings);
  EXPECT_EQ(look.settings_tab, Category::Appearance);
  // A readable settings_tab takes precedence over the page that menu_tab implies.
  EXPECT_EQ(parse("menu_tab=look\nsettings_tab=focus").settings_tab, Category::Focus);
  EXPECT_EQ(parse("menu_tab=general\nsettings_tab=nope").settings_tab, Category::Window);
  // Since the last menu_tab line wins, the page implied by the earlier look is dropped along with
  // it.
  EXPECT_EQ(parse("menu_tab=look\nmenu_tab=items").settings_tab, Category::Window);
  // Sizes and pace.
  EXPECT_EQ(parse("species_sizes=true").sizes, Sizes::True);
  EXPECT_EQ(parse("species_sizes=yes").sizes, Sizes::Default);
  // The species_sizes key counts only while there is no sizes line. An unreadable sizes such as
  // huge still hides it and gives the default, not True.
  EXPECT_EQ(parse("species_sizes=true\nsizes=even").sizes, Sizes::Consistent);
  EXPECT_EQ(parse("species_sizes=true\nsizes=huge").sizes, Sizes::Default);
  EXPECT_EQ(parse("pace=lively").pace, Pace::Lively);
  EXPECT_EQ(parse("pace=Lively").pace, Pace::Auto);
}

TEST(SettingsTest, MurmurationsAndTheirOlderKeys) {
  struct Case {
    std::string_view text;
    Every every;
  };
  // Three keys are tried in order: murmurations, shows, murmurs. An unreadable value passes on to
  // the next key, unlike with sizes: HOUR is skipped and 30min from shows is used. The word off
  // counts in the first two, but in murmurs it is unreadable and leaves the default.
  const Case cases[] = {
      {"", Every::Hours1To2},
      {"murmurs=off", Every::Hours1To2},
      {"murmurs=hour", Every::Hour},
      {"murmurs=20s", Every::Hours1To2},
      {"shows=20s", Every::Hours1To2},
      {"shows=off", Every::Off},
      {"shows=30min\nmurmurs=hour", Every::Min30},
      {"murmurations=12min\nshows=30min\nmurmurs=hour", Every::Min12},
      {"murmurations=off\nshows=30min", Every::Off},
      {"murmurations=HOUR\nshows=30min", Every::Min30},
      {"murmurations=1min", Every::Hours1To2},
  };
  for (const Case& c : cases) EXPECT_EQ(parse(c.text).murmurations, c.every) << c.text;
}

TEST(SettingsTest, KeyChords) {
  struct Case {
    std::string_view text;
    std::string hotkey, lock_in_keys;
  };
  // The two chords must never be equal. If the lock-in keys match the hotkey they go back to
  // ctrl+alt+l, and if the hotkey already holds that chord they become ctrl+alt+h. This applies to
  // a missing lock_in_keys line as well, as the second case shows.
  const Case cases[] = {
      {"hotkey=ctrl+alt+l\nlock_in_keys=ctrl+alt+l", "ctrl+alt+l", "ctrl+alt+h"},
      {"hotkey=ctrl+alt+l", "ctrl+alt+l", "ctrl+alt+h"},
      {"hotkey=Shift + Ctrl + F5\nlock_in_keys=ctrl+shift+f5", "shift+ctrl+f5", "ctrl+alt+l"},
      {"lock_in_keys=shift+escape", "shift+esc", "ctrl+alt+l"},
      {"hotkey=ctrl+a\nlock_in_keys=meta+alt+q", "shift+esc", "ctrl+alt+l"},  // refused chords
      {"hotkey=ctrl+alt+f13\nlock_in_keys=ctrl+alt", "shift+esc", "ctrl+alt+l"},
      {"hotkey=alt+f4\nlock_in_keys=ctrl+shift+`", "alt+f4", "shift+ctrl+`"},
  };
  for (const Case& c : cases) {
    Settings s = parse(c.text);
    EXPECT_EQ(hotkey_setting_text(s.hotkey), c.hotkey) << c.text;
    EXPECT_EQ(hotkey_setting_text(s.lock_in_keys), c.lock_in_keys) << c.text;
  }
}

TEST(SettingsTest, LiquidLinesNeedAGlassPreset) {
  LiquidGlass captain;
  // Without a glass_preset line the numbers are ignored and the default captain glass stays.
  EXPECT_EQ(parse("liquid=0.2\nliquid_rim=3").glass, captain);
  // Where the preset line stands does not matter: liquid comes before it and liquid_rim after it,
  // and both count. Numbers not given are taken from captain.
  EXPECT_EQ(parse("liquid=0.2\nglass_preset=custom\nliquid_rim=3").glass, (LiquidGlass{0.2f, 3, 2.35f, 3, 3}));
  // A named preset brings its own numbers, so the liquid line next to it has no effect.
  EXPECT_EQ(parse("glass_preset=middle\nliquid=0.2").glass, (LiquidGlass{0.75f, 1, 1, 1, 1}));
  EXPECT_EQ(parse("glass_preset=custom\nliquid=0.5").glass, (LiquidGlass{0.5f, 1.6f, 2.35f, 3, 3}));
  // Unlike the lock-in minutes, glass numbers are clamped to their range: 2 becomes 1 and -1
  // becomes 0. The lens width below is likewise raised from 2 to 4.
  EXPECT_EQ(parse("glass_preset=custom\nliquid=2\nliquid_rim=-1").glass, (LiquidGlass{1, 0, 2.35f, 3, 3}));
  EXPECT_EQ(parse("lens=on\nlens_width=2").lens, (Lens{4, 1.9f, 1, 0.04f, true}));
  EXPECT_EQ(parse("lens=ON").lens, Lens{});
}

TEST(SettingsTest, BuiltInAquariumIdsNameTheCuratedSchools) {
  AquariumIds built_in = settings_aquarium_ids();
  // Stops the test here, because back() and size() - 1 below need at least one school.
  ASSERT_FALSE(built_in.schools.empty());
  std::string text = "aquarium=school:" + built_in.schools.back();
  Settings s = parse_settings(text, built_in);
  EXPECT_EQ(s.aquarium, (AquariumKind{AquariumMember::Preset, built_in.schools.size() - 1}));
  EXPECT_NE(settings_text(s, built_in).find(text + "\n"), std::string::npos);
}

// Gives each test a fresh temporary folder and points the state variable at a data folder inside
// it. That data folder is not created here, so a test starts out as a first run. The temp member
// has to stay first, since the members after it use its path while they are being initialised.
class SettingsFileTest : public ::testing::Test {
 protected:
  TempFolder temp;
  ScopedEnv playtest{"KELVANE_PLAYTEST", "1"};
  ScopedEnv state{"KELVANE_STATE", (temp.path() / "data").c_str()};
  fs::path path = temp.path() / "data" / "settings";
};

TEST_F(SettingsFileTest, StartUpTellsAFirstRun) {
  EXPECT_EQ(settings_file_path(), path);
  SettingsForRun first = settings_for_run();
  EXPECT_TRUE(first.first_run);
  EXPECT_EQ(first.path, path);
  EXPECT_EQ(first.settings, first_run_settings());

  ASSERT_TRUE(write_settings(path, everything_changed()));  // makes the data folder
  SettingsForRun later = settings_for_run();
  EXPECT_FALSE(later.first_run);
  EXPECT_EQ(later.settings, everything_changed());

  // An empty file is still a file: it gives the plain defaults and not the first-run values, so
  // existence and not content decides.
  write_file_bytes(path, "");
  EXPECT_EQ(settings_for_run().settings, Settings{});
}

TEST(SettingsNoFolderTest, WithoutADataFolderTheFirstRunValuesHoldButItIsNoFirstRun) {
  // All four variables are unset, so that no data folder can be worked out from the environment.
  // The result then has no path.
  ScopedEnv playtest("KELVANE_PLAYTEST", nullptr), quorl("QUORL_PLAYTEST", nullptr),
      xdg("XDG_DATA_HOME", nullptr), home("HOME", nullptr);
  SettingsForRun run = settings_for_run();
  EXPECT_FALSE(run.path);
  EXPECT_FALSE(run.first_run);
  EXPECT_EQ(run.settings, first_run_settings());
  // Saving without a path does nothing and reports success, so callers need no special case for a
  // run that has nowhere to save.
  EXPECT_TRUE(save_settings(run.path, run.settings));
}

TEST_F(SettingsFileTest, SaveFailuresAreReported) {
  // Puts a plain file where the data folder belongs, so that creating the folder and writing
  // inside it must fail.
  write_file_bytes(temp.path() / "data", "a file where the folder should be");
  auto written = write_settings(path, Settings{});
  ASSERT_FALSE(written);
  EXPECT_EQ(written.error().message, path.string() + ": Not a directory");

  StderrCapture save_line;
  EXPECT_FALSE(save_settings(path, Settings{}));
  EXPECT_EQ(save_line.text(), "kelvane: could not save the settings: " + path.string() + ": Not a directory\n");

  SettingsForRun run{Settings{}, path, false};
  StderrCapture admin_line;
  show_admin_tab_for_option(run, true);
  EXPECT_EQ(admin_line.text(),
            "kelvane: could not save the Admin tab as shown: " + path.string() + ": Not a directory\n");
  // The failed save is reported, but the tab stays shown for this run: the record in memory is
  // changed regardless of the file.
  EXPECT_TRUE(run.settings.admin);
}

// Whatever stands at the path, the player's bytes outlive the next save.
TEST_F(SettingsFileTest, AFileThatCannotBeReadIsSetAsideBeforeAnySave) {
  const std::string kept_bytes = "transparent=true\n";
  // The number at the end is the second argument given to settings_for_run below, which lets the
  // test know the name in advance.
  const fs::path aside = temp.path() / "data" / "settings.unreadable-77";
  struct Case {
    std::string_view name;
    std::function<void()> make;
    std::function<bool()> kept_aside;  // what the player had stands whole at the set-aside path
  };
  const Case cases[] = {
      {"a folder",
       [&] {
         fs::create_directories(path);
         write_file_bytes(path / "kept", kept_bytes);
       },
       [&] { return file_bytes(aside / "kept") == kept_bytes; }},
      {"a FIFO", [&] { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }, [&] { return fs::is_fifo(aside); }},
      {"a file without read permission",
       [&] {
         write_file_bytes(path, kept_bytes);
         fs::permissions(path, fs::perms::none);
       },
       [&] {
         // The file keeps its mode when it is set aside, so read permission has to be given back
         // before its bytes can be compared.
         fs::permissions(aside, fs::perms::owner_read);
         return file_bytes(aside) == kept_bytes;
       }},
  };
  fs::create_directories(path.parent_path());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Root reads a file whatever its mode.
    if (c.name == "a file without read permission" && ::geteuid() == 0) continue;
    c.make();
    StderrCapture captured;
    // Opening a FIFO for reading can block until a writer appears. The time limit turns such a
    // hang into a failed test.
    auto run = finishes_within(std::chrono::seconds(10), [&] { return settings_for_run(path, 77); });
    const std::string line = captured.text();
    ASSERT_TRUE(run) << "reading the settings did not finish";
    // The plain defaults, not the first-run values: the player did have settings. The path is
    // kept, so later saves work as usual.
    EXPECT_EQ(run->settings, Settings{});
    EXPECT_FALSE(run->first_run);
    EXPECT_EQ(run->path, path);
    EXPECT_TRUE(line.starts_with("kelvane: " + path.string() + ": ")) << line;
    EXPECT_TRUE(line.ends_with(": kept as " + aside.string() + ", starting from the defaults\n")) << line;
    EXPECT_EQ(std::ranges::count(line, '\n'), 1) << line;

    // The old item has been moved away, so the save creates a new file at the path. Checking the
    // kept bytes after it proves the save did not touch them.
    ASSERT_TRUE(save_settings(run->path, run->settings));
    EXPECT_EQ(file_bytes(path), settings_text(Settings{}));
    EXPECT_TRUE(c.kept_aside());
    // Clears both places for the next case, which uses the same two names. The set-aside item may
    // be a folder and needs remove_all; the path holds a plain file by now.
    fs::remove_all(aside);
    fs::remove(path);
  }
}

TEST(SettingsUnreadableTest, AFileThatCannotBeSetAsideIsNeverSavedOver) {
  TempFolder temp;
  // A name so long that the set-aside name no longer fits the folder.
  const fs::path path = temp.path() / std::string(250, 's');
  fs::create_directories(path);
  write_file_bytes(path / "kept", "transparent=true\n");
  StderrCapture captured;
  SettingsForRun run = settings_for_run(path, 77);
  const std::string line = captured.text();
  EXPECT_EQ(run.settings, Settings{});
  // With the path removed from the result, both calls below that would save leave the folder and
  // its content alone.
  EXPECT_FALSE(run.path);
  EXPECT_EQ(line, "kelvane: " + path.string() +
                      ": Is a directory: could not set it aside (File name too long): the settings are not saved "
                      "this run\n");
  EXPECT_TRUE(save_settings(run.path, run.settings));
  show_admin_tab_for_option(run, true);
  EXPECT_TRUE(fs::is_directory(path));
  EXPECT_EQ(file_bytes(path / "kept"), "transparent=true\n");
}

TEST_F(SettingsFileTest, TheAdminOptionShowsTheTabAndSavesOnlyWhenItChanged) {
  SettingsForRun run = settings_for_run();
  show_admin_tab_for_option(run, false);
  // No file has been written yet: neither the start-up nor an option that is off creates one.
  EXPECT_FALSE(fs::exists(path));
  show_admin_tab_for_option(run, true);
  EXPECT_TRUE(run.settings.admin);
  EXPECT_NE(file_bytes(path).find("\nadmin=true\n"), std::string::npos);

  // A save would write out every key. If the file still holds just this one line afterwards,
  // nothing was saved, because the tab was already shown.
  write_file_bytes(path, "admin=true\n");
  SettingsForRun shown = settings_for_run();
  show_admin_tab_for_option(shown, true);
  EXPECT_EQ(file_bytes(path), "admin=true\n");
}

}  // namespace
}  // namespace kelvane
