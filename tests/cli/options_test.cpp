/*
 * Checks how an argument list as a whole becomes options: the defaults, the set of names,
 * refusals, help, repeated options, flags and the replay step. The tests use read for the options,
 * refusal for the error message, and parse where the whole result matters. A bad argument ends the
 * reading with an error, while help ends it with success and leaves the rest unread. The last two
 * tests call the real entry points, one with the built-in tables and one with a step that rewrites
 * the arguments before they are parsed.
 */
#include "cli/options.h"

#include <algorithm>
#include <functional>

#include <gtest/gtest.h>

#include "cli/command_line_test_support.h"
#include "cli/help.h"

namespace kelvane {
namespace {

using namespace command_line_test;

// The comparison with Options{} shows that reading nothing changes nothing, but it would still
// hold if a default moved. The numbers after it pin the defaults themselves.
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
    // Each name must occur once. Without this, a doubled name could hide a missing one, as the
    // total would still be right.
    EXPECT_EQ(std::count(names.begin(), names.end(), name), 1) << name;
  }
}

TEST(CommandLine, UnknownArgumentsCarryTheHelp) {
  const std::string help = usage_text();
  // Near misses: a value joined by an equals sign, the wrong case, an empty argument and a name
  // longer than the 18 characters allowed above. --replay is here because the parser does not know
  // it; a replay step has to take it out first.
  for (const char* arg : {"--fps=30", "--FPS", "", "--replay", "-x", "--new-fish-outlines",
                          "--a-very-long-option-name"}) {
    EXPECT_EQ(refusal({arg}), fmt::format("unknown argument {}\n\n{}", arg, help)) << arg;
  }
  // The first bad argument ends the reading, even before --help.
  EXPECT_EQ(refusal({"--nope", "--help"}), fmt::format("unknown argument --nope\n\n{}", help));
}

TEST(CommandLine, HelpStopsTheReading) {
  for (const char* help : {"-h", "--help"}) {
    // Neither the unknown --nope nor the --fps without a value is reported, because nothing after
    // the help option is looked at.
    Result<CommandLine> line = parse({"--seed", "9", help, "--nope", "--fps"});
    ASSERT_TRUE(line);
    EXPECT_TRUE(line->help);
  }
}

TEST(CommandLine, LastOptionWithoutItsValue) {
  for (const char* option : {"--frames", "--seed", "--tab", "--record", "--arrange", "--say"}) {
    EXPECT_EQ(refusal({option}), fmt::format("{} needs a value", option));
  }
  // The helper must give the same words as the parser's own refusal above.
  EXPECT_EQ(needs_a_value("--frames"), "--frames needs a value");
}

TEST(CommandLine, AValueIsTheNextArgumentWhateverItIs) {
  // The argument after --card is its value even when it spells an option, so --panel becomes the
  // text and the panel flag stays off.
  EXPECT_EQ(read({"--card", "--panel"}).card, "--panel");
  EXPECT_FALSE(read({"--card", "--panel"}).panel);
  // An empty argument still counts as a value, so this is not the refusal for a missing one.
  EXPECT_EQ(read({"--search", ""}).search, "");
}

TEST(CommandLine, LaterValuesWinAndListsAdd) {
  EXPECT_EQ(read({"--seed", "1", "--seed", "2"}).seed, 2u);
  // These three options add to a list on each use, where --seed above keeps only the last value.
  const Options o = read({"--click", "1,2@3", "--click", "4,5@0.5", "--saved", "a|tuna:1", "--saved",
                          "b|koi:2", "--pick-filter", "reef", "--pick-filter", "fresh,out"});
  ASSERT_EQ(o.clicks.size(), 2u);
  // The number after the @ is stored first: `1,2@3` becomes {3, 1, 2}.
  EXPECT_EQ(o.clicks[0], (Click{3, 1, 2}));
  EXPECT_EQ(o.clicks[1], (Click{0.5, 4, 5}));
  EXPECT_EQ(o.saved, (std::vector<std::string>{"a|tuna:1", "b|koi:2"}));
  // One --pick-filter may name several chips with commas, and they join those of earlier uses in
  // the order given.
  EXPECT_EQ(o.pick_filter,
            (std::vector<PickChip>{PickChip::Reef, PickChip::FreshWater, PickChip::LeftOut}));
  // --caught also splits at commas but does not add up: the second use replaces a and b, leaving
  // only c.
  EXPECT_EQ(read({"--caught", "a,b", "--caught", "c"}).caught, (std::vector<std::string>{"c"}));
}

TEST(CommandLine, ArgumentsThatAreNotText) {
  // Arguments are counted from 1, so the bad byte after --search is number 4. A byte of 0xFF
  // cannot occur in UTF-8.
  EXPECT_EQ(refusal({"--seed", "7", "--search", "\xff"}), "argument 4 is not UTF-8 text");
}

TEST(CommandLine, EveryFlagSetsItsField) {
  // Pointers to members let one loop set and compare a different field for each flag.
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
    // The whole Options is compared, so a flag that also touched another field would fail. An
    // option such as --collection, which moves the tab, therefore has no place in this table.
    expected.*field = true;
    EXPECT_EQ(read({name}), expected) << name;
  }
}

TEST(CommandLine, ParseSize) {
  EXPECT_EQ(parse_size("800x600"), (PointSize{800, 600}));
  // The sides are fractional numbers, so 320.5 is kept and not rounded.
  EXPECT_EQ(parse_size("320.5x240").value().width, 320.5f);
  EXPECT_EQ(parse_size("x").error().message, "--size takes WxH");
  // A third number is refused with the same message as text that has no size in it.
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
  // The option holds a position in the table of school ids, not the id, so it has meaning only
  // together with the same tables. The next check turns it back into text with its `school:`
  // prefix.
  EXPECT_EQ(builtin_option_tables().school_ids.at(line->options.aquarium.value), "neon-river");
  EXPECT_EQ(aquarium_setting_text(line->options.aquarium,
                                  {builtin_option_tables().school_ids, builtin_option_tables().theme_ids}),
            "school:neon-river");
}

TEST(CommandLine, ReplayStepRewritesTheArguments) {
  // A stand-alone replay step: it swaps --replay and its value for a seed and a frame count and
  // copies the other arguments in place.
  const ReplayStep replay = [](std::span<const std::string> args) -> Result<ReplayRewrite> {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < args.size(); ++i) {
      if (args[i] == "--replay") {
        out.insert(out.end(), {"--seed", "11", "--frames", "31"});
        // Skips the file name as well. If it were copied, the parser would refuse it as an unknown
        // argument.
        ++i;
      } else {
        out.push_back(args[i]);
      }
    }
    ReplayReport report;
    report.head = "the report";
    return ReplayRewrite{out, report};
  };
  // After the rewrite the frame counts come as 5, 31 and 60. The last one wins, so an option typed
  // after --replay overrides the replay's value, while the seed stays at 11.
  const std::vector<std::string> args{"--frames", "5", "--replay", "s.jsonl", "--frames", "60"};
  Result<CommandLine> line = read_command_line(args, replay);
  ASSERT_TRUE(line);
  EXPECT_EQ(line->options.seed, 11u);
  EXPECT_EQ(line->options.frames, 60u);
  ASSERT_TRUE(line->options.replay_report);
  EXPECT_EQ(line->options.replay_report->head, "the report");

  // A refusal by the step must come back as the result of the whole reading, with its message
  // unchanged.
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
