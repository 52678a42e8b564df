#include "cli/options.h"

#include <algorithm>
#include <functional>

#include <gtest/gtest.h>

#include "cli/command_line_test_support.h"
#include "cli/help.h"

namespace kelvane {
namespace {

using namespace command_line_test;

TEST(CommandLine, NoArgumentsKeepEveryDefault) {
  const Options o = read({});
  EXPECT_EQ(o, Options{});
  EXPECT_EQ(o.seed, 7u);
  EXPECT_EQ(o.fps, 30u);
  EXPECT_EQ(o.frames, 180u);
  EXPECT_EQ(o.warmup, 3.0);
  EXPECT_EQ(o.dpr, 2.0f);
  EXPECT_EQ(o.size, (PointSize{1100, 700}));
  EXPECT_FALSE(o.size_given);
  EXPECT_EQ(o.cog_opacity, 40u);
  EXPECT_EQ(o.session_pace, 1.0f);
  EXPECT_EQ(o.aquarium, AquariumKind{});
  EXPECT_EQ(o.liquid, LiquidGlass{});
  EXPECT_EQ(o.lens, Lens{});
}

TEST(CommandLine, KnowsExactlyTheOptionNames) {
  const std::vector<std::string_view> names = option_names();
  EXPECT_EQ(names.size(), 136u);  // -h, --help and 134 options
  for (std::string_view name : names) {
    EXPECT_GE(name.size(), 2u);
    EXPECT_LE(name.size(), 18u);
    if (name != "-h") {
      EXPECT_TRUE(name.starts_with("--")) << name;
    }
    EXPECT_EQ(std::count(names.begin(), names.end(), name), 1) << name;
  }
}

TEST(CommandLine, UnknownArgumentsCarryTheHelp) {
  const std::string help = usage_text();
  for (const char* arg : {"--fps=30", "--FPS", "", "--replay", "-x", "--new-fish-outlines",
                          "--a-very-long-option-name"}) {
    EXPECT_EQ(refusal({arg}), fmt::format("unknown argument {}\n\n{}", arg, help)) << arg;
  }
  // The first bad argument ends the reading, even before --help.
  EXPECT_EQ(refusal({"--nope", "--help"}), fmt::format("unknown argument --nope\n\n{}", help));
}

TEST(CommandLine, HelpStopsTheReading) {
  for (const char* help : {"-h", "--help"}) {
    Result<CommandLine> line = parse({"--seed", "9", help, "--nope", "--fps"});
    ASSERT_TRUE(line);
    EXPECT_TRUE(line->help);
  }
}

TEST(CommandLine, LastOptionWithoutItsValue) {
  for (const char* option : {"--frames", "--seed", "--tab", "--record", "--arrange", "--say"}) {
    EXPECT_EQ(refusal({option}), fmt::format("{} needs a value", option));
  }
  EXPECT_EQ(needs_a_value("--frames"), "--frames needs a value");
}

TEST(CommandLine, AValueIsTheNextArgumentWhateverItIs) {
  EXPECT_EQ(read({"--card", "--panel"}).card, "--panel");
  EXPECT_FALSE(read({"--card", "--panel"}).panel);
  EXPECT_EQ(read({"--search", ""}).search, "");
}

TEST(CommandLine, LaterValuesWinAndListsAdd) {
  EXPECT_EQ(read({"--seed", "1", "--seed", "2"}).seed, 2u);
  const Options o = read({"--click", "1,2@3", "--click", "4,5@0.5", "--saved", "a|tuna:1", "--saved",
                          "b|koi:2", "--pick-filter", "reef", "--pick-filter", "fresh,out"});
  ASSERT_EQ(o.clicks.size(), 2u);
  EXPECT_EQ(o.clicks[0], (Click{3, 1, 2}));
  EXPECT_EQ(o.clicks[1], (Click{0.5, 4, 5}));
  EXPECT_EQ(o.saved, (std::vector<std::string>{"a|tuna:1", "b|koi:2"}));
  EXPECT_EQ(o.pick_filter,
            (std::vector<PickChip>{PickChip::Reef, PickChip::FreshWater, PickChip::LeftOut}));
  EXPECT_EQ(read({"--caught", "a,b", "--caught", "c"}).caught, (std::vector<std::string>{"c"}));
}

TEST(CommandLine, ArgumentsThatAreNotText) {
  EXPECT_EQ(refusal({"--seed", "7", "--search", "\xff"}), "argument 4 is not UTF-8 text");
}

// Every refusal of a single option, with the edge values around each range.
TEST(CommandLine, ValueRefusals) {
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{"--itemdefs", "x"}, "--itemdefs takes the Steam app id, a number"},
      {{"--itemdefs", "4294967296"}, "--itemdefs takes the Steam app id, a number"},
      {{"--frames", "0"}, "--frames is at least 1"},
      {{"--frames", "1.5"}, "--frames takes a number"},
      {{"--frames", "-1"}, "--frames takes a number"},
      {{"--fps", "0"}, "--fps is 1 to 240"},
      {{"--fps", "241"}, "--fps is 1 to 240"},
      {{"--fps", "1.5"}, "--fps takes a number"},
      {{"--fps", "+"}, "--fps takes a number"},
      {{"--fps", " 30"}, "--fps takes a number"},
      {{"--warmup", "-1"}, "--warmup is 0 to 3600 seconds"},
      {{"--warmup", "3600.5"}, "--warmup is 0 to 3600 seconds"},
      {{"--warmup", "soon"}, "--warmup takes seconds"},
      {{"--warmup", "nan"}, "--warmup takes seconds"},
      {{"--dpr", "4.01"}, "--dpr is 0.5 to 4"},
      {{"--dpr", "0.49"}, "--dpr is 0.5 to 4"},
      {{"--dpr", "x2"}, "--dpr takes a number"},
      {{"--size", "319x240"}, "--size is 320x240 to 10000x10000 points"},
      {{"--size", "320x239"}, "--size is 320x240 to 10000x10000 points"},
      {{"--size", "10001x700"}, "--size is 320x240 to 10000x10000 points"},
      {{"--size", "800X600"}, "--size takes WxH"},
      {{"--size", "800x"}, "--size takes WxH"},
      {{"--at", "20000,5"}, "--at takes X,Y points from the screen's top left"},
      {{"--at", "5"}, "--at takes X,Y points from the screen's top left"},
      {{"--at", "5,y"}, "--at takes X,Y points from the screen's top left"},
      {{"--resize-at", "90"}, "--resize-at takes FRAME:WxH"},
      {{"--resize-at", "x:800x600"}, "--resize-at takes FRAME:WxH"},
      {{"--resize-at", "90:100x100"}, "--resize-at's WxH is 320x240 to 10000x10000 points"},
      {{"--resize-at", "90:big"}, "--resize-at takes FRAME:WxH"},
      {{"--resize-at", "1:nanxnan"}, "--resize-at takes FRAME:WxH"},
      {{"--quality", "ultra"}, "--quality takes auto, battery-saver, balanced, high or max"},
      {{"--link", "Admin"}, "--link takes off, watch or admin"},
      {{"--demo", "-1"}, "--demo takes a number"},
      {{"--frenzy", "wild"}, "--frenzy takes auto, calm, lively or frantic"},
      {{"--frenzy", "Calm"}, "--frenzy takes auto, calm, lively or frantic"},
      {{"--sizes", "Default"}, "--sizes takes consistent, default or true"},
      {{"--seed", "18446744073709551616"}, "--seed takes a number"},
      {{"--tab", "agents"}, "--tab takes aquarium, collection, items, settings, then /SUB for a sub-tab"},
      {{"--tab", "nowhere"}, "--tab takes aquarium, collection, items, settings, then /SUB for a sub-tab"},
      {{"--tab", "lab/x"}, "--tab lab/x: no such sub-tab"},
      {{"--tab", "collection/appearance"}, "--tab collection/appearance: no such sub-tab"},
      {{"--tab", "settings/dive"}, "--tab settings/dive: no such sub-tab"},
      {{"--dive-show", "caught,fins"}, "--dive-show: no switch fins (caught, patterns, school)"},
      {{"--page", "0"}, "--page takes a page, from 1"},
      {{"--page", "one"}, "--page takes a page, from 1"},
      {{"--scroll", "1.5"}, "--scroll takes a share, 0 to 1"},
      {{"--scroll", "half"}, "--scroll takes a share, 0 to 1"},
      {{"--steps", "back,zoom:2"}, "--steps zoom:2: unknown step"},
      {{"--steps", "back,"}, "--steps : back, scroll:SHARE, page:N or a place like collection/dive"},
      {{"--quick", "fan"}, "--quick takes stack or timer"},
      {{"--feedback-kind", "praise"}, "--feedback-kind takes bug or idea"},
      {{"--palette", "dark"}, "--palette takes depth or light"},
      {{"--aquarium-look", "Depth"}, "--aquarium-look takes depth or light"},
      {{"--ring-style", "bright"}, "--ring-style takes auto, clear or dark"},
      {{"--font", "serif"}, "--font takes pixel, mixed or native"},
      {{"--outline", "none"}, "--outline takes natural, two-tone, light, dark or halo"},
      {{"--new-fish-outline", "halo"}, "--new-fish-outline takes ring or glow"},
      {{"--catch-outline", "all"}, "--catch-outline takes rarity or all-fish"},
      {{"--opacity", "60"}, "--opacity takes 100, 75, 50 or 25"},
      {{"--cog", "middle"}, "--cog takes bottom-right, bottom-left, top-left or top-right"},
      {{"--cog-opacity", "10"}, "--cog-opacity takes hidden, 25, 40, 50, 75 or 100"},
      {{"--caption", "Rest"}, "--caption takes rest, minimize, maximize, close or maximized"},
      {{"--behind", "2"}, "--behind takes a brightness, 0 (black) to 1 (white)"},
      {{"--behind", "grey"}, "--behind takes a brightness, 0 (black) to 1 (white)"},
      {{"--liquid", "rim="}, "--liquid takes a value 0 to 1, or liquid=,rim=,glow=,depth=,bend= values"},
      {{"--liquid", "tint=1"}, "--liquid takes a value 0 to 1, or liquid=,rim=,glow=,depth=,bend= values"},
      {{"--liquid", "0.5,"}, "--liquid takes a value 0 to 1, or liquid=,rim=,glow=,depth=,bend= values"},
      {{"--lens", "3"}, "--lens takes on, off, or a list like width=12,bend=1.9,frost=1,split=0.04"},
      {{"--lens", "zoom=2"}, "--lens takes on, off, or a list like width=12,bend=1.9,frost=1,split=0.04"},
      {{"--lens", "width=wide"}, "--lens takes on, off, or a list like width=12,bend=1.9,frost=1,split=0.04"},
      {{"--art", "ink"}, "--art takes pixel or blue-ink"},
      {{"--aquarium", "ocean"},
       "--aquarium takes caught, demo, mine, or a school's or a theme's id (assets/schools.toml, assets/themes)"},
      {{"--aquarium", "saved:x"},
       "--aquarium takes caught, demo, mine, or a school's or a theme's id (assets/schools.toml, assets/themes)"},
      {{"--edit", "0"}, "--edit takes a school's place, from 1"},
      {{"--edit", "first"}, "--edit takes a school's place, from 1"},
      {{"--variant", "Albino"}, "--variant Albino: not a variant visitors come as (variant)"},
      {{"--variant", "albino,"}, "--variant : not a variant visitors come as (variant)"},
      {{"--prestige", "-1"}, "--prestige takes a count, from 0"},
      {{"--sort", "size"}, "--sort takes depth, most, name, newest or rarity"},
      {{"--side-scroll", "far"}, "--side-scroll takes a number of points"},
      {{"--side-scroll", "inf"}, "--side-scroll takes a number of points"},
      {{"--pick", "Trout"}, "--pick: no species Trout"},
      {{"--pick-filter", "Deep"}, "--pick-filter: no chip Deep (reef, fresh, rare, out, ...)"},
      {{"--pick-filter", "reef,ocean"}, "--pick-filter: no chip ocean (reef, fresh, rare, out, ...)"},
      {{"--pattern", "melanistic"}, "--pattern melanistic: not a variant visitors come as (variant.rs)"},
      {{"--arrive", "-0.5"}, "--arrive is 0 to 3600 seconds"},
      {{"--arrive", "later"}, "--arrive takes seconds"},
      {{"--stay", "29"}, "--stay is 30 to 3600 seconds"},
      {{"--stay", "3601"}, "--stay is 30 to 3600 seconds"},
      {{"--stay", "62.5"}, "--stay takes whole seconds"},
      {{"--release", "0"}, "--release takes 1 to 8: the visitors released together"},
      {{"--release", "9"}, "--release takes 1 to 8: the visitors released together"},
      {{"--banked", "9"}, "--banked takes 0 to 8: the visitors waiting off screen"},
      {{"--banked", "some"}, "--banked takes 0 to 8: the visitors waiting off screen"},
      {{"--catch-level", "Easy"}, "--catch-level is easy, normal or hard"},
      {{"--lab", "a1,x9"}, "no lab idea x9: ids are a1 to c11, or a preset (off, shipped, subtle, default, firm, catch)"},
      {{"--pop", "10.5"}, "--pop takes seconds after the catch, 0 to 10"},
      {{"--bait", "0"}, "--bait takes 1 to 10: the visits left"},
      {{"--bait", "11"}, "--bait takes 1 to 10: the visits left"},
      {{"--bait-held", "plain:1,plain:2"},
       "--bait-held plain:1,plain:2: not N, or KIND:N once for each kind, like plain:1,reef:2 (N up to 999999)"},
      {{"--bait-held", "1000000"},
       "--bait-held 1000000: not N, or KIND:N once for each kind, like plain:1,reef:2 (N up to 999999)"},
      {{"--bait-held", "1,,2"},
       "--bait-held 1,,2: not N, or KIND:N once for each kind, like plain:1,reef:2 (N up to 999999)"},
      {{"--bait-held", "silver:1"},
       "--bait-held silver:1: not N, or KIND:N once for each kind, like plain:1,reef:2 (N up to 999999)"},
      {{"--bait-kind", "silver"},
       "--bait-kind silver: no such kind (one of plain, reef, river, coast, ocean, glow, golden)"},
      {{"--chest", "closed"}, "--chest takes fall, rest or open"},
      {{"--guide", "0"}, "--guide takes a page, 1 to 4"},
      {{"--guide", "5"}, "--guide takes a page, 1 to 4"},
      {{"--update", "0.9"}, "--update takes a version, like 0.9.0"},
      {{"--update", "V0.9.0"}, "--update takes a version, like 0.9.0"},
      {{"--murmurs", "daily"}, "--murmurs takes off, 1-2hours, hour, 30min, 12min, 1min or 20s"},
      {{"--shapes", "Hour"}, "--shapes takes off, 1-2hours, hour, 30min, 12min, 1min or 20s"},
      {{"--text", "1h"}, "--text takes off, 1-2hours, hour, 30min, 12min, 1min or 20s"},
      {{"--murmur", "3601"}, "--murmur is 0 to 3600 seconds"},
      {{"--murmur", "x"}, "--murmur takes seconds"},
      {{"--show", "heart"}, "--show takes S:NAME"},
      {{"--show", "4000:heart"}, "--show's S is 0 to 3600 seconds"},
      {{"--show", "soon:heart"}, "--show's S is 0 to 3600 seconds"},
      {{"--show", "10:Heart"}, "--show's NAME is hello, spiral or heart"},
      {{"--arrange", "{}"}, "--arrange takes S:JSON"},
      {{"--arrange", "-1:{}"}, "--arrange's S is 0 to 3600 seconds"},
      {{"--arrange", "2:{\"text\":"}, ""},  // the JSON reader's own words follow the prefix
      {{"--arrange", "2:{}"}, "--arrange: give exactly one of points, rows and text"},
      {{"--arrange", "2:{\"text\":\"%\"}"}, "--arrange: text can draw A to Z, 0 to 9, space and : . ! ? -, not '%'"},
      {{"--focus-timer", "30"}, "--focus-timer takes 25 or 50: the minutes of focus"},
      {{"--session-pace", "601"},
       "--session-pace takes 1 to 600: how many times faster the session and the visitors' clock run"},
      {{"--session-pace", "0.5"},
       "--session-pace takes 1 to 600: how many times faster the session and the visitors' clock run"},
      {{"--hand", "40"}, "--hand is 50 to 5000 points a second, then 0 to 1 seconds to react"},
      {{"--hand", "600,2"}, "--hand is 50 to 5000 points a second, then 0 to 1 seconds to react"},
      {{"--hand", "fast"}, "--hand takes points a second, then seconds to react"},
      {{"--hand", "600,"}, "--hand takes points a second, then seconds to react"},
      {{"--attention", "2"}, "--attention takes ON,AWAY: seconds on the fish, then seconds away, 0.5 to 60 each"},
      {{"--attention", "0.4,2"}, "--attention takes ON,AWAY: seconds on the fish, then seconds away, 0.5 to 60 each"},
      {{"--attention", "2,61"}, "--attention takes ON,AWAY: seconds on the fish, then seconds away, 0.5 to 60 each"},
      {{"--dwell", ""}, "--dwell takes X,Y in points, like 40,660, or a path like 40,660;300,90@4;off@6"},
      {{"--dwell", "40,660;"}, "--dwell takes X,Y in points, like 40,660, or a path like 40,660;300,90@4;off@6"},
      {{"--dwell", "off@soon"}, "--dwell takes X,Y in points, like 40,660, or a path like 40,660;300,90@4;off@6"},
      {{"--click", "400,300"}, "--click takes X,Y@SECONDS, like 400,300@1.5"},
      {{"--click", "400@1"}, "--click takes X,Y@SECONDS, like 400,300@1.5"},
      {{"--click", "a,b@1"}, "--click takes X,Y@SECONDS, like 400,300@1.5"},
      {{"--say", "hello"}, "--say takes LINE@SECONDS, like \"Report sent@1.5\""},
      {{"--say", "hello@soon"}, "--say takes LINE@SECONDS, like \"Report sent@1.5\""},
      {{"--later", "601"}, "--later takes seconds, 0 to 600"},
      {{"--later", "-1"}, "--later takes seconds, 0 to 600"},
      // Just outside the ends of the remaining ranges.
      {{"--prestige", "4294967296"}, "--prestige takes a count, from 0"},
      {{"--scroll", "-0.1"}, "--scroll takes a share, 0 to 1"},
      {{"--behind", "-0.1"}, "--behind takes a brightness, 0 (black) to 1 (white)"},
      {{"--arrive", "3600.5"}, "--arrive is 0 to 3600 seconds"},
      {{"--murmur", "-0.5"}, "--murmur is 0 to 3600 seconds"},
      {{"--arrange", "3600.5:{\"text\":\"A\"}"}, "--arrange's S is 0 to 3600 seconds"},
      {{"--pop", "-0.1"}, "--pop takes seconds after the catch, 0 to 10"},
      {{"--hand", "5001"}, "--hand is 50 to 5000 points a second, then 0 to 1 seconds to react"},
      {{"--hand", "600,-0.1"}, "--hand is 50 to 5000 points a second, then 0 to 1 seconds to react"},
      {{"--session-pace", "0.99"},
       "--session-pace takes 1 to 600: how many times faster the session and the visitors' clock run"},
  };
  for (const auto& [args, message] : cases) {
    const std::string got = refusal(args);
    if (message.empty()) {
      EXPECT_TRUE(got.starts_with("--arrange's JSON: ")) << got;
      EXPECT_GT(got.size(), std::string("--arrange's JSON: ").size());
    } else {
      EXPECT_EQ(got, message) << args[0] << " " << args[1];
    }
  }
}

// A decimal too large for its type is written as a number: it gets the range message, not the
// "takes" one.
TEST(CommandLine, DecimalsPastTheirTypeAreOutOfRange) {
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{"--warmup", "1e999"}, "--warmup is 0 to 3600 seconds"},
      {{"--dpr", "1e39"}, "--dpr is 0.5 to 4"},
      {{"--dpr", "-1e39"}, "--dpr is 0.5 to 4"},
      {{"--scroll", "1e39"}, "--scroll takes a share, 0 to 1"},
      {{"--behind", "1e39"}, "--behind takes a brightness, 0 (black) to 1 (white)"},
      {{"--arrive", "1e999"}, "--arrive is 0 to 3600 seconds"},
      {{"--murmur", "-1e999"}, "--murmur is 0 to 3600 seconds"},
      {{"--pop", "1e39"}, "--pop takes seconds after the catch, 0 to 10"},
      {{"--session-pace", "1e39"},
       "--session-pace takes 1 to 600: how many times faster the session and the visitors' clock run"},
      {{"--later", "1e999"}, "--later takes seconds, 0 to 600"},
      {{"--size", "1e39x600"}, "--size is 320x240 to 10000x10000 points"},
      {{"--resize-at", "9:800x1e39"}, "--resize-at's WxH is 320x240 to 10000x10000 points"},
      {{"--hand", "1e39"}, "--hand is 50 to 5000 points a second, then 0 to 1 seconds to react"},
      {{"--hand", "600,1e39"}, "--hand is 50 to 5000 points a second, then 0 to 1 seconds to react"},
  };
  for (const auto& [args, message] : cases) {
    EXPECT_EQ(refusal(args), message) << args[0] << " " << args[1];
  }
}

// A refusal quotes at most 80 characters of what was given, cut between characters, then "...":
// a megabyte argument makes a short message.
TEST(CommandLine, RefusalsQuoteAHugeValueShort) {
  const std::string huge(1 << 20, 'q');
  const std::string shown = std::string(80, 'q') + "...";
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{huge}, "unknown argument " + shown + "\n\n" + usage_text()},
      {{"--tab", "settings/" + huge}, "--tab settings/" + std::string(71, 'q') + "...: no such sub-tab"},
      {{"--pick", huge}, "--pick: no species " + shown},
      {{"--pick-filter", "reef," + huge}, "--pick-filter: no chip " + shown + " (reef, fresh, rare, out, ...)"},
      {{"--pattern", huge}, "--pattern " + shown + ": not a variant visitors come as (variant.rs)"},
      {{"--bait-held", huge},
       "--bait-held " + shown + ": not N, or KIND:N once for each kind, like plain:1,reef:2 (N up to 999999)"},
      {{"--bait-kind", huge},
       "--bait-kind " + shown + ": no such kind (one of plain, reef, river, coast, ocean, glow, golden)"},
      {{"--variant", huge}, "--variant " + shown + ": not a variant visitors come as (variant)"},
  };
  for (const auto& [args, message] : cases) {
    EXPECT_EQ(refusal(args), message) << args[0].substr(0, 20);
  }
  // Cut between characters: two-byte characters are never split.
  std::string wide = "a";
  for (int i = 0; i < 100; ++i) wide += "\u00e9";
  std::string wide_shown = "a";
  for (int i = 0; i < 79; ++i) wide_shown += "\u00e9";
  EXPECT_EQ(refusal({"--pick", wide}), "--pick: no species " + wide_shown + "...");
  // The JSON reader quotes the token it stopped at, which here is nearly all of the value.
  const std::string q(4096, 'q'), ones(4096, '1'), token = '"' + std::string(79, 'q') + "...";
  const std::pair<std::string, std::string> json[] = {
      {"2:\"" + q, "; last read: '" + token + "'"},
      {"2:{\"" + q, "; last read: '" + token + "'; expected string literal"},
      {"2:" + ones, "number overflow parsing '" + std::string(80, '1') + "...'"},
  };
  for (const auto& [value, ending] : json) {
    const std::string message = refusal({"--arrange", value});
    EXPECT_TRUE(message.starts_with("--arrange's JSON: ") && message.ends_with(ending)) << message;
  }
}

// The inner ends of every range are accepted.
TEST(CommandLine, RangeEndsAreAccepted) {
  const std::vector<std::vector<std::string>> accepted = {
      {"--itemdefs", "4294967295"}, {"--frames", "1"},       {"--fps", "1"},
      {"--page", "18446744073709551615"}, {"--scroll", "0"},  {"--behind", "0"},
      {"--behind", "1"},            {"--prestige", "4294967295"}, {"--arrive", "0"},
      {"--arrive", "3600"},         {"--release", "1"},       {"--banked", "8"},
      {"--pop", "10"},              {"--bait", "1"},          {"--bait", "10"},
      {"--guide", "1"},             {"--murmur", "0"},        {"--murmur", "3600"},
      {"--show", "0:spiral"},       {"--arrange", "3600:{\"text\":\"A\"}"},
      {"--focus-timer", "25"},      {"--session-pace", "1"},  {"--hand", "5000,0"},
      {"--attention", "60,0.5"},    {"--later", "0"},         {"--at", "19999.99,-19999.99"},
      {"--edit", "1"},              {"--side-scroll", "0"},
  };
  for (const std::vector<std::string>& args : accepted) {
    Result<CommandLine> line = parse(args);
    EXPECT_TRUE(line) << args[0] << " " << args[1] << ": " << (line ? "" : line.error().message);
  }
}

TEST(CommandLine, EveryFlagSetsItsField) {
  const std::pair<const char*, bool Options::*> flags[] = {
      {"--credits", &Options::credits},       {"--odds", &Options::odds},
      {"--tune-mcp", &Options::tune_mcp},     {"--mcp", &Options::mcp},
      {"--claude-school", &Options::claude_school}, {"--check-perf", &Options::check_perf},
      {"--log-schema", &Options::log_schema}, {"--admin", &Options::admin},
      {"--bench", &Options::bench},           {"--headless", &Options::headless},
      {"--paused", &Options::paused},         {"--no-png", &Options::no_png},
      {"--transparent", &Options::transparent}, {"--real-only", &Options::real_only},
      {"--mark-new", &Options::mark_new},     {"--stock", &Options::stock},
      {"--prestige-ask", &Options::prestige_ask}, {"--visitors", &Options::visitors},
      {"--panel", &Options::panel},           {"--reduce-motion", &Options::reduce_motion},
      {"--hover", &Options::hover},           {"--passing", &Options::passing},
      {"--advanced", &Options::advanced},     {"--about", &Options::about},
      {"--crashed", &Options::crashed},       {"--hotkey-pressed", &Options::hotkey_pressed},
      {"--catch", &Options::catch_},          {"--again", &Options::again},
      {"--catch-lab", &Options::catch_lab},   {"--lab-paused", &Options::lab_paused},
      {"--lab-rings", &Options::lab_rings},   {"--hint", &Options::hint},
      {"--offer", &Options::offer},           {"--move-offer", &Options::move_offer},
      {"--zazirav-away", &Options::zazirav_away}, {"--focus-mode", &Options::focus_mode},
      {"--cursor", &Options::cursor},         {"--no-focus", &Options::no_focus},
  };
  for (const auto& [name, field] : flags) {
    Options expected;
    expected.*field = true;
    EXPECT_EQ(read({name}), expected) << name;
  }
}

TEST(CommandLine, ParseSize) {
  EXPECT_EQ(parse_size("800x600"), (PointSize{800, 600}));
  EXPECT_EQ(parse_size("320.5x240").value().width, 320.5f);
  EXPECT_EQ(parse_size("x").error().message, "--size takes WxH");
  EXPECT_EQ(parse_size("800x600x2").error().message, "--size takes WxH");
}

}  // namespace
}  // namespace kelvane

namespace kelvane {
namespace {

TEST(CommandLine, BuiltInSchoolsNameAquariums) {
  Result<CommandLine> line = parse_command_line(std::vector<std::string>{"--aquarium", "neon-river"});
  ASSERT_TRUE(line) << line.error().message;
  EXPECT_EQ(line->options.aquarium.member, AquariumMember::Preset);
  EXPECT_EQ(builtin_option_tables().school_ids.at(line->options.aquarium.value), "neon-river");
  EXPECT_EQ(aquarium_setting_text(line->options.aquarium,
                                  {builtin_option_tables().school_ids, builtin_option_tables().theme_ids}),
            "school:neon-river");
}

TEST(CommandLine, ReplayStepRewritesTheArguments) {
  const ReplayStep replay = [](std::span<const std::string> args) -> Result<ReplayRewrite> {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < args.size(); ++i) {
      if (args[i] == "--replay") {
        out.insert(out.end(), {"--seed", "11", "--frames", "31"});
        ++i;
      } else {
        out.push_back(args[i]);
      }
    }
    ReplayReport report;
    report.head = "the report";
    return ReplayRewrite{out, report};
  };
  const std::vector<std::string> args{"--frames", "5", "--replay", "s.jsonl", "--frames", "60"};
  Result<CommandLine> line = read_command_line(args, replay);
  ASSERT_TRUE(line);
  EXPECT_EQ(line->options.seed, 11u);
  EXPECT_EQ(line->options.frames, 60u);
  ASSERT_TRUE(line->options.replay_report);
  EXPECT_EQ(line->options.replay_report->head, "the report");

  const ReplayStep refuse = [](std::span<const std::string>) -> Result<ReplayRewrite> {
    return fail("--replay needs a session record");
  };
  EXPECT_EQ(read_command_line(std::vector<std::string>{"--replay"}, refuse).error().message,
            "--replay needs a session record");
  EXPECT_FALSE(read_command_line(std::vector<std::string>{"--frames", "5"}).value().options.replay_report);
  // Help is reported, not printed: the caller writes it and decides how the process ends.
  Result<CommandLine> help = read_command_line(std::vector<std::string>{"--seed", "3", "--help", "--nope"});
  ASSERT_TRUE(help);
  EXPECT_TRUE(help->help);
}

}  // namespace
}  // namespace kelvane
