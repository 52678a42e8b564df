// The command line's refusals of values, and the ends of every range it accepts.
#include "cli/options.h"

#include <gtest/gtest.h>

#include "cli/command_line_test_support.h"
#include "cli/help.h"

namespace kelvane {
namespace {

using namespace command_line_test;

// Every refusal of a single option, with the edge values around each range.
TEST(CommandLine, ValueRefusals) {
  // Each row is an option with its value and the whole expected message. Some options have two
  // messages: unreadable text gets the "takes" one and a readable value outside the range gets the
  // "is" one, so --fps 1.5 is told to give a number and --fps 241 is told 1 to 240. Others use one
  // text for both, as --banked 9 and --banked some do. With a value in several parts, the row also
  // fixes which fault is reported first: --arrange -1:{} is refused for its seconds, not for the
  // empty object that 2:{} is refused for.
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
  // Every row is parsed as a command line of its own, and the EXPECT_ macros let the loop go on
  // after a failure, so one run reports all rows that broke. A new row needs both an option and a
  // value, because the failure text below reads args[0] and args[1].
  for (const auto& [args, message] : cases) {
    const std::string got = refusal(args);
    // An empty expected message marks the row whose JSON breaks off after "text":. The rest of
    // that refusal is worded by the JSON reader, so only the prefix is pinned down here. Another
    // row with an empty message would land in this branch too and be held to the --arrange prefix,
    // so the marker fits JSON syntax errors alone.
    if (message.empty()) {
      EXPECT_TRUE(got.starts_with("--arrange's JSON: ")) << got;
      // starts_with is also true for the bare prefix, which is 18 characters long; the length
      // check makes sure that an explanation really follows it.
      EXPECT_GT(got.size(), std::string("--arrange's JSON: ").size());
    } else {
      // The whole text is compared, so a changed range, comma or list of accepted words in a
      // message has to be changed in its row too.
      EXPECT_EQ(got, message) << args[0] << " " << args[1];
    }
  }
}

// A decimal too large for its type is written as a number: it gets the range message, not the
// "takes" one.
TEST(CommandLine, DecimalsPastTheirTypeAreOutOfRange) {
  // Two sizes of overflow are used: 1e39 is past the largest float, about 3.4e38, and 1e999 is
  // past the largest double, about 1.8e308. Both are well-formed numbers, so a reader that treated
  // a failed conversion as unreadable text would answer --warmup 1e999 with "takes seconds", the
  // message that the word soon gets. Negative values follow the same rule, and in a value with two
  // parts either one may overflow: the width in 1e39x600, the height in 800x1e39, the reaction
  // time in 600,1e39.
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
    // --scroll and --behind use one text for unreadable and out-of-range values, so their rows
    // only prove a refusal. Rows such as --warmup, --dpr and --size tell the two cases apart.
    EXPECT_EQ(refusal(args), message) << args[0] << " " << args[1];
  }
}

// A refusal quotes at most 80 characters of what was given, cut between characters, then "...":
// a megabyte argument makes a short message.
TEST(CommandLine, RefusalsQuoteAHugeValueShort) {
  // 1 << 20 is 1,048,576 characters, far past the quoting limit, so a message that copied the
  // value whole could not match.
  const std::string huge(1 << 20, 'q');
  // The limit covers the quoted text alone: 80 characters, with the three dots added on top, 83 in
  // all.
  const std::string shown = std::string(80, 'q') + "...";
  // What is quoted differs by option, and the 80 characters are counted from the start of the
  // quote. --tab quotes its whole value, so settings/ uses 9 of them and 71 q's remain.
  // --pick-filter quotes only the chip it couldn't find, so the reef before the comma uses none
  // and all 80 are q's. The fixed words around the quote stay complete. The first row has no
  // option at all: the value stands alone as an unknown argument, and its refusal goes on with a
  // blank line and the usage text.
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
    // Only 20 characters of the argument are printed, since args[0] in the first row is the
    // megabyte itself; that row also has no args[1] to print.
    EXPECT_EQ(refusal(args), message) << args[0].substr(0, 20);
  }
  // Cut between characters: two-byte characters are never split.
  std::string wide = "a";
  // The leading a puts each two-byte character at an odd offset. Counting bytes from 0, the
  // fortieth of them sits in bytes 79 and 80, so a cut after 80 bytes would keep only half of it.
  // Without the a, the same cut would fall neatly between two characters.
  for (int i = 0; i < 100; ++i) wide += "\u00e9";
  std::string wide_shown = "a";
  // One a and 79 two-byte characters make 80 characters but 159 bytes, so the limit is a count of
  // characters, not of bytes. The full value has 101 characters, so 21 are dropped.
  for (int i = 0; i < 79; ++i) wide_shown += "\u00e9";
  EXPECT_EQ(refusal({"--pick", wide}), "--pick: no species " + wide_shown + "...");
  // The JSON reader quotes the token it stopped at, which here is nearly all of the value.
  const std::string q(4096, 'q'), ones(4096, '1'), token = '"' + std::string(79, 'q') + "...";
  // The seconds before the first colon are valid in each row, so the refusal comes from the JSON
  // after it: a string that never closes, an object key that never closes, and a number of 4096
  // digits, too large to hold. The opening quotation mark belongs to the token the reader reports,
  // so it uses one of the 80 characters and 79 q's follow; the digits have no such mark, and 80 of
  // them are shown. Words after the token, as in the second row, have to survive the shortening.
  const std::pair<std::string, std::string> json[] = {
      {"2:\"" + q, "; last read: '" + token + "'"},
      {"2:{\"" + q, "; last read: '" + token + "'; expected string literal"},
      {"2:" + ones, "number overflow parsing '" + std::string(80, '1') + "...'"},
  };
  for (const auto& [value, ending] : json) {
    const std::string message = refusal({"--arrange", value});
    // Only the two ends are compared, because the words between them are the reader's own. The
    // ending holds the shortened token with its closing quotation mark, which a message simply cut
    // at some length would lose.
    EXPECT_TRUE(message.starts_with("--arrange's JSON: ") && message.ends_with(ending)) << message;
  }
}

// The inner ends of every range are accepted.
TEST(CommandLine, RangeEndsAreAccepted) {
  // Some limits come from the number's size: 4294967295 is 2^32 - 1, and --prestige refuses one
  // more; 18446744073709551615 is 2^64 - 1. The --at limit itself lies outside: 19999.99 passes
  // and 20000 is refused. A pair such as --attention 60,0.5 tries an upper and a lower end at
  // once. --side-scroll has no range message, so its 0 just has to pass. Only acceptance is
  // checked here; other ends, such as --stay 30 and 3600 or --session-pace 600, are in
  // TankValuesRead, where the stored value is compared as well.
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
    // The result is kept in a variable because both the check and the failure text read it, and
    // error() is asked for only when parsing failed.
    Result<CommandLine> line = parse(args);
    EXPECT_TRUE(line) << args[0] << " " << args[1] << ": " << (line ? "" : line.error().message);
  }
}

}  // namespace
}  // namespace kelvane
