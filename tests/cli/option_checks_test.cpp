/*
 * Checks the rules that refuse option combinations, each by its exact sentence. Arguments go
 * through the real parser into Options, and the rule functions then judge those Options, so the
 * tests cover the two steps together. check_option_combinations returns one refusal at a time,
 * which makes the order of its rules part of what is tested. Separate functions hold the rules for
 * the check commands and for species names, and the latter are given the wild pool and the caught
 * list by the caller.
 */
#include "cli/option_checks.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace kelvane {
namespace {

// One sentence serves whichever of these options was given, so it is compared whole. Adding an
// option to it means changing this text as well.
constexpr std::string_view record_only_sentence =
    "--click, --later, --say, --hover, --caption, --panel, --tab, --page, --cursor, --track, "
    "--select, --visit, --release, --banked, --chest, --bait, --bait-use, --bait-held, "
    "--bait-kind, --catch, --collection, --caught, --seen, --card, --guide, --hint, --offer, "
    "--update, --move-offer, --focus-mode, --focus-timer, --session-pace, --demo-aquarium, "
    "--aquarium, --own, --saved, --edit, --save-name, --hotkey-pressed, --quick, --art, "
    "--crashed, --about, --feedback, --feedback-kind, --attach, --search, --dwell, --resize-at, "
    "--lab, --arrive, --stay, --murmur, --arrange, --show, --visitors, --variant, --real-only, "
    "--mark-new, --prestige, --prestige-ask, --passing, --opacity, --cog-opacity, --murmurs, "
    "--shapes, --text, --quality, --cog, --zazirav-away, --hidden, --counts, --sort, --stock, "
    "--dive-search, --dive-show, --side-scroll, --pattern, --palette, --behind, --desktop, "
    "--aquarium-look, --ring-style, --font, --reduce-motion, --outline, --new-fish-outline and "
    "--catch-outline are for --record only: in the window, use the pointer (and KELVANE_LAB; f "
    "starts a murmuration in a playtest; --panel opens the menu in a playtest)";

// The parser is handed this function and not the tables themselves; the static keeps the returned
// reference valid for the whole run.
const OptionTables& tables() {
  static const OptionTables t{{"reef"}, {}};
  return t;
}

// A line that does not parse marks the test as failed but still returns default Options, so the
// caller goes on. A second failure after this one may only be its echo.
Options read(const std::vector<std::string>& args) {
  Result<CommandLine> line = parse_command_line(args, tables);
  EXPECT_TRUE(line) << (line ? "" : line.error().message);
  return line ? line->options : Options{};
}

// The refusal of a command line, or "" when it passes.
std::string check(const std::vector<std::string>& args, bool test_mode = false) {
  // The Options are all that the rules get to see: they cannot tell an option typed with its
  // default value from one that was not typed.
  Status status = check_option_combinations(read(args), test_mode);
  return status ? "" : status.error().message;
}

TEST(OptionCombinations, EachRuleRefusesWithItsSentence) {
  struct Case {
    std::vector<std::string> args;
    bool test_mode;
    std::string sentence;
  };
  // Each row is the arguments, the test mode and the sentence. The flag matters in pairs:
  // --lab-rings with --catch-lab is refused even in test mode because there is no --record, while
  // --at is refused even with --record because test mode is off.
  const Case cases[] = {
      {{"--panel"}, false, std::string(record_only_sentence)},
      {{"--lab-rings", "--record", "d"}, false, "--lab-rings is for --record --catch-lab: in the window, o turns the rings on"},
      {{"--lab-rings", "--catch-lab"}, true, "--lab-rings is for --record --catch-lab: in the window, o turns the rings on"},
      {{"--lab-paused", "--record", "d"}, false, "--lab-paused is for --record --catch-lab: in the window, p pauses"},
      {{"--catch-lab"}, false, "--catch-lab is test mode: start Kelvane with KELVANE_PLAYTEST=1"},
      {{"--at", "1,2"}, false, "--at is test mode: start Kelvane with KELVANE_PLAYTEST=1"},
      {{"--at", "1,2", "--record", "d"}, false, "--at is test mode: start Kelvane with KELVANE_PLAYTEST=1"},
      {{"--paused"}, false, "--paused is for --headless: in the window, the fish swim"},
      {{"--headless", "--record", "d"}, false, "--headless runs the game with no window: not with --record, --check-species or --check-perf"},
      {{"--desktop", "d.png", "--record", "d"}, false, "--desktop lays a see-through frame over a desktop: it needs --transparent"},
      {{"--headless", "--transparent"}, false, "--transparent makes a window clear, and --headless has no window"},
      {{"--link", "watch"}, false, "--link and --client are for --record only: in the window, the Admin tab turns the link on"},
      {{"--client", "bob"}, false, "--link and --client are for --record only: in the window, the Admin tab turns the link on"},
      {{"--no-png"}, false, "--no-png is for --record only"},
      {{"--catch-level", "easy"}, false, "--catch-level is for --record only: in the window, Settings, Catching sets it"},
      {{"--pop", "1"}, false, "--pop is for --record only: in the window, click the bubble"},
      {{"--record", "d", "--hand", "600"}, false, "--hand needs --track KEY: the pointer it slows"},
      {{"--record", "d", "--attention", "1,1"}, false, "--attention needs --hand V[,S]: the hand that looks away"},
      {{"--record", "d", "--arrive", "3"}, false, "--arrive needs --visit SLUG, and not --catch: the visitor comes later"},
      {{"--record", "d", "--arrive", "3", "--visit", "koi", "--catch"}, false, "--arrive needs --visit SLUG, and not --catch: the visitor comes later"},
      {{"--record", "d", "--passing", "--hover"}, false, "--passing hides the title bar's strip that --hover shows: take one"},
      {{"--record", "d", "--passing", "--hotkey-pressed"}, false, "--hotkey-pressed takes the clicks back that --passing lets through: take one"},
      {{"--record", "d", "--catch"}, false, "--catch needs --visit SLUG: a visitor to catch"},
      {{"--record", "d", "--again"}, false, "--again needs --visit SLUG: the species caught before"},
      {{"--bench"}, false, "--bench needs --record DIR: it times a recording's frames and writes DIR/bench.json"},
  };
  for (const Case& c : cases) {
    // The first argument is printed on a failure to tell the rows apart, so a row here must not be
    // empty.
    EXPECT_EQ(check(c.args, c.test_mode), c.sentence) << c.args[0];
  }
}

TEST(OptionCombinations, RulesComeInOrder) {
  // --hand and --attention without --track fail on the --hand rule first.
  EXPECT_EQ(check({"--record", "d", "--hand", "600", "--attention", "1,1"}),
            "--hand needs --track KEY: the pointer it slows");
  // --passing with both --hover and --hotkey-pressed fails on the --hover rule.
  EXPECT_EQ(check({"--record", "d", "--passing", "--hover", "--hotkey-pressed"}),
            "--passing hides the title bar's strip that --hover shows: take one");
  // Record-only comes before everything else.
  EXPECT_EQ(check({"--bench", "--hover"}), record_only_sentence);
  // Both options lack --record, and the --no-png rule answers before the --bench one.
  EXPECT_EQ(check({"--bench", "--no-png"}), "--no-png is for --record only");
}

TEST(OptionCombinations, WhatPasses) {
  // Several rows pass only because their value is the default: --cog-opacity 40 counts as not
  // given, while 50 is refused in a later test. The same goes for --link off, though --link watch
  // is refused. A changed default would therefore break rows here. The rows with --record show
  // what makes a refused option pass, such as --hand once --track is there.
  const std::pair<std::vector<std::string>, bool> passing[] = {
      {{}, false},
      {{"--cog-opacity", "40"}, false},
      {{"--aquarium", "caught"}, false},
      {{"--opacity", "100", "--font", "mixed", "--liquid", "0.71", "--lens", "off"}, false},
      {{"--link", "off"}, false},
      {{"--panel"}, true},
      {{"--catch-lab"}, true},
      {{"--catch-lab", "--record", "d"}, false},
      {{"--lab-rings", "--lab-paused", "--catch-lab", "--record", "d"}, false},
      {{"--at", "1,2"}, true},
      {{"--headless", "--paused"}, false},
      {{"--frames", "10", "--fps", "60", "--dpr", "1", "--warmup", "0", "--no-focus", "--pick", "koi",
        "--pick-search", "x", "--pick-filter", "reef", "--seed", "3", "--demo", "40"}, false},
      {{"--record", "d", "--visit", "koi", "--arrive", "2"}, true},
      {{"--record", "d", "--visit", "koi", "--catch", "--again"}, false},
      {{"--record", "d", "--track", "k", "--hand", "600", "--attention", "1,1"}, false},
      {{"--record", "d", "--desktop", "d.png", "--transparent", "--bench"}, false},
      {{"--transparent", "--size", "800x600"}, false},
  };
  for (const auto& [args, test_mode] : passing) {
    // The row without arguments has no first element to print, hence the stand-by label.
    EXPECT_EQ(check(args, test_mode), "") << (args.empty() ? "(none)" : args[0]);
  }
}

TEST(OptionCombinations, RecordOnlyOptionsAreRefusedOutsideARecording) {
  // Each value differs from the option's default; each option alone is refused, even in test mode
  // (but --panel).
  const std::vector<std::vector<std::string>> given = {
      {"--click", "1,1@1"}, {"--later", "1"}, {"--say", "hi@1"}, {"--hover"}, {"--caption", "rest"},
      {"--tab", "settings"}, {"--page", "2"}, {"--scroll", "0"}, {"--steps", "back"}, {"--cursor"},
      {"--track", "k"}, {"--select", "k"}, {"--visit", "koi"}, {"--release", "1"}, {"--banked", "0"},
      {"--chest", "fall"}, {"--bait", "1"}, {"--bait-use"}, {"--bait-held", "0"}, {"--bait-kind", "plain"},
      {"--catch"}, {"--collection"}, {"--caught", "koi"}, {"--seen", "koi"}, {"--card", "koi"},
      {"--guide", "1"}, {"--hint"}, {"--offer"}, {"--update", "1.0.0"}, {"--move-offer"}, {"--focus-mode"},
      {"--focus-timer", "25"}, {"--session-pace", "2"}, {"--demo-aquarium"}, {"--aquarium", "mine"},
      {"--own", "koi:1"}, {"--saved", "x"}, {"--edit", "1"}, {"--save-name", ""}, {"--hotkey-pressed"},
      {"--quick", "stack"}, {"--art", "blue-ink"}, {"--liquid", "0.5"}, {"--lens", "on"}, {"--advanced"},
      {"--crashed"}, {"--about"}, {"--feedback", ""}, {"--feedback-kind", "idea"}, {"--attach", "a"},
      {"--search", "x"}, {"--dwell", "1,1"}, {"--resize-at", "1:800x600"}, {"--lab", "off"},
      {"--arrive", "0"}, {"--stay", "30"}, {"--murmur", "0"}, {"--arrange", "0:{\"text\":\"A\"}"},
      {"--show", "0:hello"}, {"--visitors"}, {"--variant", "albino"}, {"--real-only"}, {"--mark-new"},
      {"--prestige", "0"}, {"--prestige-ask"}, {"--passing"}, {"--opacity", "25"}, {"--cog-opacity", "50"},
      {"--murmurs", "off"}, {"--shapes", "hour"}, {"--text", "1min"}, {"--quality", "auto"},
      {"--cog", "top-left"}, {"--zazirav-away"}, {"--hidden", "koi"}, {"--counts", "koi:1"},
      {"--sort", "name"}, {"--stock"}, {"--dive-search", "x"}, {"--dive-show", "school"},
      {"--side-scroll", "1"}, {"--pattern", "albino"}, {"--palette", "light"}, {"--behind", "0"},
      {"--desktop", "d.png"}, {"--aquarium-look", "depth"}, {"--ring-style", "dark"}, {"--font", "pixel"},
      {"--reduce-motion"}, {"--outline", "halo"}, {"--new-fish-outline", "glow"},
      {"--catch-outline", "all-fish"},
  };
  // Zero can count as given: --banked 0 and --prestige 0 are refused like any other value, so for
  // these the default is not 0.
  for (const std::vector<std::string>& args : given) {
    EXPECT_EQ(check(args, false), record_only_sentence) << args[0];
    EXPECT_EQ(check(args, true), record_only_sentence) << args[0] << " in test mode";
    std::vector<std::string> recorded = args;
    recorded.insert(recorded.end(), {"--record", "d"});
    // Only the record-only sentence is ruled out here, since another rule may still refuse the
    // line. With --record, a lone --catch still needs --visit, and a lone --desktop still needs
    // --transparent.
    EXPECT_NE(check(recorded, false), record_only_sentence) << args[0] << " with --record";
  }
  EXPECT_EQ(check({"--cog-opacity", "50"}), record_only_sentence);
  EXPECT_EQ(check({"--panel"}, false), record_only_sentence);
  EXPECT_EQ(check({"--panel"}, true), "");
  // Test mode lets --panel through but not its companion, so one excused option does not excuse
  // the rest.
  EXPECT_EQ(check({"--panel", "--hover"}, true), record_only_sentence);
}

TEST(OptionCombinations, GivenRecordOnlyOptions) {
  EXPECT_TRUE(given_record_only_options(Options{}).empty());
  // The names are worked out from the Options and not from the words typed. --collection also sets
  // what --panel and --tab set, so one argument reports three names, in the order the refusal
  // sentence uses.
  EXPECT_EQ(given_record_only_options(read({"--collection"})),
            (std::vector<std::string_view>{"--panel", "--tab", "--collection"}));
  // In the same way --bait reports the chest and the other bait options, although only one was
  // typed. Code that shows these names to a user should expect more than were given.
  EXPECT_EQ(given_record_only_options(read({"--bait", "2"})),
            (std::vector<std::string_view>{"--chest", "--bait", "--bait-use", "--bait-held", "--bait-kind"}));
}

TEST(OptionCombinations, CheckRefusals) {
  // One of these options is enough for a refusal, so each is tried alone. The last row belongs to
  // the perf check only: the species check below has to accept its own option.
  const std::vector<std::vector<std::string>> refused_for_perf = {
      {"--demo", "5"}, {"--frenzy", "calm"}, {"--sizes", "true"}, {"--bench"}, {"--check-species", "all"}};
  for (const auto& args : refused_for_perf) {
    Status status = check_perf_refusal(read(args));
    ASSERT_FALSE(status) << args[0];
    EXPECT_EQ(status.error().message,
              "--check-perf runs its own benchmarks: no --demo, --frenzy, --sizes, --bench or --check-species");
  }
  for (const auto& args : std::vector<std::vector<std::string>>{
           {"--demo", "5"}, {"--frenzy", "calm"}, {"--sizes", "true"}, {"--bench"}}) {
    Status status = check_species_refusal(read(args));
    ASSERT_FALSE(status) << args[0];
    EXPECT_EQ(status.error().message,
              "--check-species draws one fish alone: no --demo, --frenzy, --sizes or --bench");
  }
  // These two functions look only at the options their sentences name. --headless with --record
  // passes here, although check_option_combinations refuses that pair.
  EXPECT_TRUE(check_perf_refusal(read({"--record", "d", "--headless"})));
  EXPECT_TRUE(check_species_refusal(read({"--check-species", "all", "--record", "d"})));
}

TEST(RecordNames, HiddenVisitCardAndDemo) {
  // The name checks go by the pool they are handed. Tuna is not in the built-in pool, but it
  // counts as wild for the rest of this test.
  const std::vector<std::size_t> pool{*find_species("koi"), *find_species("tuna")};

  EXPECT_TRUE(check_hidden_names({}));
  // Zazirav may be hidden although it cannot be listed as wild. Case matters, so Koi is the name
  // refused, and the two before it pass.
  const std::vector<std::string> hidden{"koi", "zazirav", "Koi"};
  EXPECT_EQ(check_hidden_names(hidden).error().message, "--hidden Koi: no such species");

  // No --visit at all passes too, so a caller need not test for the option first.
  EXPECT_TRUE(check_visit(read({"--visit", "koi"}), pool));
  EXPECT_TRUE(check_visit(Options{}, pool));
  // Snapper is a species, but it is not in the pool above; being known is not enough for a visit.
  EXPECT_EQ(check_visit(read({"--visit", "snapper"}), pool).error().message,
            "--visit snapper: not a wild species (assets/wild.pool)");

  // Only tuna is caught, which leaves koi as a wild species that fails the second card rule.
  const std::vector<std::size_t> caught{*find_species("tuna")};
  EXPECT_TRUE(check_card(read({"--card", "tuna"}), pool, caught));
  EXPECT_EQ(check_card(read({"--card", "koi"}), pool, caught).error().message,
            "--card shows a caught species: name it in --caught too");
  // The name is not trimmed: the leading space makes it unknown and stays in the sentence, hence
  // the two spaces. It is not in the caught list either, so this also shows that the wild rule
  // answers before the caught rule.
  EXPECT_EQ(check_card(read({"--card", " tuna"}), pool, caught).error().message,
            "--card  tuna: not a wild species (assets/wild.pool)");

  // A huge name is quoted by its first 80 characters.
  const std::string huge(1 << 20, 'q');
  const std::string shown = std::string(80, 'q').append("...");
  EXPECT_EQ(check_hidden_names(std::vector<std::string>{huge}).error().message,
            "--hidden " + shown + ": no such species");
  EXPECT_EQ(check_visit(read({"--visit", huge}), pool).error().message,
            "--visit " + shown + ": not a wild species (assets/wild.pool)");
  // The three checks share the same cut, and here too the wild rule answers first.
  EXPECT_EQ(check_card(read({"--card", huge}), pool, caught).error().message,
            "--card " + shown + ": not a wild species (assets/wild.pool)");

  EXPECT_TRUE(check_demo_aquarium(read({"--demo", "5"})));
  // The caught aquarium is the default, so naming it beside --demo changes nothing and passes;
  // --demo-aquarium asks for a different school and clashes.
  EXPECT_TRUE(check_demo_aquarium(read({"--demo", "5", "--aquarium", "caught"})));
  EXPECT_EQ(check_demo_aquarium(read({"--demo", "5", "--demo-aquarium"})).error().message,
            "--demo-aquarium and --aquarium swim the aquarium's school: not with --demo");
}

}  // namespace
}  // namespace kelvane
