// Accepted values and what they store: the tank's contents, the visitors and the bait, the shows and
// the made-up pointer (option_values_test.cpp has the run, the window and the panel).

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

#include "cli/command_line_test_support.h"
#include "cli/options.h"

namespace kelvane {
namespace {

using namespace command_line_test;

TEST(CommandLine, TankValuesRead) {
  // Each row pairs its arguments with a check of the options they produce, so a row can look at as
  // many fields as it needs. Some rows hold rules that are easy to miss: --sort pool is stored as
  // Depth, and --lab "A1, g3" ignores case and the space and sets bits 0 and 11, 1 + 2048 = 0x801.
  const std::pair<std::vector<std::string>, std::function<void(const Options&)>> cases[] = {
      {{"--aquarium", "reef"}, [](const Options& o) {
         // reef names both a preset and a theme. The bare word picks the preset, and theme:reef
         // below reaches the theme; arctic finds its theme without the prefix.
         EXPECT_EQ(o.aquarium, (AquariumKind{AquariumMember::Preset, 0}));
       }},
      {{"--aquarium", "arctic"}, [](const Options& o) {
         EXPECT_EQ(o.aquarium, (AquariumKind{AquariumMember::Theme, 1}));
       }},
      {{"--aquarium", "theme:reef"}, [](const Options& o) {
         EXPECT_EQ(o.aquarium, (AquariumKind{AquariumMember::Theme, 0}));
       }},
      {{"--aquarium", "saved:+3"}, [](const Options& o) {
         EXPECT_EQ(o.aquarium, (AquariumKind{AquariumMember::Saved, 3}));
       }},
      {{"--demo-aquarium"}, [](const Options& o) { EXPECT_EQ(o.aquarium.member, AquariumMember::Demo); }},
      {{"--own", " tuna : 5 , snapper:0, nosuchfish:3, tuna:7, zazirav:2, koi:200"}, [](const Options& o) {
         // This list drops what others refuse: snapper with a count of 0, the unknown nosuchfish,
         // and zazirav, although --pick accepts it. Names and counts are trimmed, a repeated name
         // keeps its first count, so tuna is 5 and not 7 or 12, and koi's 200 is capped at 80.
         std::vector<SchoolMember> expected{{*find_species("tuna"), 5}, {*find_species("koi"), 80}};
         // The stored members are in species order, not in the order typed; sorting here saves the
         // test from assuming which index is lower.
         std::sort(expected.begin(), expected.end(),
                   [](const SchoolMember& a, const SchoolMember& b) { return a.species < b.species; });
         EXPECT_EQ(o.own, expected);
       }},
      {{"--counts", "nothing here"}, [](const Options& o) { EXPECT_TRUE(o.counts.empty()); }},
      {{"--caught", "a,,b"}, [](const Options& o) {
         // The pieces are stored as typed, empty ones included, and aren't checked against the
         // species here; parse_caught_list does that against a pool.
         EXPECT_EQ(o.caught, (std::vector<std::string>{"a", "", "b"}));
       }},
      {{"--hidden", " tuna"}, [](const Options& o) { EXPECT_EQ(o.hidden, (std::vector<std::string>{" tuna"})); }},
      {{"--variant", "albino,albino"}, [](const Options& o) {
         EXPECT_EQ(o.variants, (std::vector<Variant>{Variant::Albino, Variant::Albino}));
       }},
      {{"--pick", "zazirav"}, [](const Options& o) { EXPECT_EQ(o.pick, zazirav_species); }},
      {{"--pattern", "albino"}, [](const Options& o) { EXPECT_EQ(o.pattern, Variant::Albino); }},
      {{"--side-scroll", "-120.5"}, [](const Options& o) { EXPECT_EQ(o.side_scroll, -120.5f); }},
      {{"--prestige", "0"}, [](const Options& o) { EXPECT_EQ(o.prestige, 0u); }},
      {{"--sort", "pool"}, [](const Options& o) { EXPECT_EQ(o.sort, CollectionSort::Depth); }},
      {{"--stay", "30"}, [](const Options& o) { EXPECT_EQ(o.stay, 30u); }},
      {{"--stay", "3600"}, [](const Options& o) { EXPECT_EQ(o.stay, 3600u); }},
      {{"--banked", "0"}, [](const Options& o) { EXPECT_EQ(o.banked, 0u); }},
      {{"--release", "8"}, [](const Options& o) { EXPECT_EQ(o.release, 8u); }},
      {{"--lab", "A1, g3"}, [](const Options& o) { EXPECT_EQ(o.lab, 0x801u); }},
      {{"--catch-level", "hard"}, [](const Options& o) { EXPECT_EQ(o.catch_level, CatchLevel::Hard); }},
      {{"--bait-held", "3"}, [](const Options& o) {
         // A number without a kind goes to slot 0, the same slot that plain:1 fills below.
         EXPECT_EQ(o.bait_scene.held[0], 3u);
         EXPECT_EQ(o.bait_scene.state, BaitSceneState::NoWormInUse);
       }},
      {{"--bait-held", "plain:1,reef:2"}, [](const Options& o) {
         EXPECT_EQ(o.bait_scene.held[0], 1u);
         EXPECT_EQ(o.bait_scene.held[1], 2u);
       }},
      {{"--bait-held", "plain:0,plain:2"}, [](const Options& o) { EXPECT_EQ(o.bait_scene.held[0], 2u); }},
      {{"--bait-held", "999999"}, [](const Options& o) { EXPECT_EQ(o.bait_scene.held[0], 999999u); }},
      {{"--bait-held", "golden:4", "--bait-held", "reef:1"}, [](const Options& o) {
         // A second --bait-held replaces the first as a whole instead of adding to it, so golden,
         // slot 6, is back at 0.
         EXPECT_EQ(o.bait_scene.held[6], 0u);
         EXPECT_EQ(o.bait_scene.held[1], 1u);
       }},
      {{"--bait-use", "--bait", "3"}, [](const Options& o) {
         EXPECT_EQ(o.bait_scene.state, BaitSceneState::WormInUse);
         // --bait sets the visits left; --bait-use alone gives 10, as the next row shows.
         EXPECT_EQ(o.bait_scene.visits_left, 3u);
         EXPECT_TRUE(o.bait_scene.use_now);
       }},
      {{"--bait-use"}, [](const Options& o) { EXPECT_EQ(o.bait_scene.visits_left, 10u); }},
      {{"--chest", "open", "--bait", "2"}, [](const Options& o) {
         EXPECT_EQ(o.bait_scene.chest, ChestState::Open);
         EXPECT_EQ(o.bait_scene.state, BaitSceneState::WormInUse);
         // Without --bait-use the worm is in use but use_now stays false.
         EXPECT_FALSE(o.bait_scene.use_now);
       }},
      {{"--bait-kind", "glow"}, [](const Options& o) {
         EXPECT_EQ(o.bait_scene.kind, WormKind::Glow);
         EXPECT_EQ(o.bait_scene.state, BaitSceneState::NoWormInUse);
       }},
      {{"--update", " v1.2.3 "}, [](const Options& o) { EXPECT_EQ(o.update, (VersionNumber{1, 2, 3})); }},
      {{"--murmurs", "20s"}, [](const Options& o) { EXPECT_EQ(o.murmurs, Every::Sec20); }},
      {{"--show", "10:heart"}, [](const Options& o) { EXPECT_EQ(o.show, (TimedShow{10, ShowName::Heart})); }},
      {{"--show", "3600:hello"}, [](const Options& o) { EXPECT_EQ(o.show->seconds, 3600.0); }},
      {{"--arrange", "2.5:{\"text\":\"A\"}"}, [](const Options& o) {
         // ASSERT_TRUE returns from this lambda alone: the lines below don't read a value that
         // isn't there, and the later rows still run.
         ASSERT_TRUE(o.arrange);
         EXPECT_EQ(o.arrange->seconds, 2.5);
         // places is a flat list with three numbers for each cell, so 10 cells make 30 entries.
         EXPECT_EQ(o.arrange->request.places.size(), 10u * 3u);  // "A" lights 10 cells
         // The JSON gives no anchor, so this is the default. std::get throws if the variant holds
         // another kind of anchor.
         EXPECT_EQ(std::get<FigureAnchorPoint>(o.arrange->request.anchor), (FigureAnchorPoint{500, 300}));
       }},
      {{"--focus-timer", "50"}, [](const Options& o) { EXPECT_EQ(o.focus_timer, 50u); }},
      {{"--session-pace", "600"}, [](const Options& o) { EXPECT_EQ(o.session_pace, 600.0f); }},
      {{"--hand", "600"}, [](const Options& o) { EXPECT_EQ(o.hand, (Hand{600, 0})); }},
      {{"--hand", "50,1"}, [](const Options& o) { EXPECT_EQ(o.hand, (Hand{50, 1})); }},
      {{"--attention", "0.5,60"}, [](const Options& o) { EXPECT_EQ(o.attention, (Attention{0.5f, 60})); }},
      {{"--dwell", "40,660"}, [](const Options& o) {
         EXPECT_EQ(o.dwell, (std::vector<PointerStep>{{0, false, 40, 660}}));
       }},
      {{"--dwell", "40,660;300,90@4;off@6"}, [](const Options& o) {
         EXPECT_EQ(o.dwell, (std::vector<PointerStep>{{0, false, 40, 660}, {4, false, 300, 90}, {6, true, 0, 0}}));
       }},
      {{"--click", " 400 , 300 @ 1.5 "}, [](const Options& o) {
         // Click holds the time first although it is typed last. In the --say rows below, the last
         // @ splits the line from its time, so a@b@2 is a@b at 2 seconds.
         EXPECT_EQ(o.clicks, (std::vector<Click>{{1.5, 400, 300}}));
       }},
      {{"--say", "a@b@2"}, [](const Options& o) { EXPECT_EQ(o.say, (Say{2, "a@b"})); }},
      {{"--say", "Sent @ home@2"}, [](const Options& o) { EXPECT_EQ(o.say, (Say{2, "Sent @ home"})); }},
      {{"--later", "600"}, [](const Options& o) { EXPECT_EQ(o.later, 600.0); }},
      {{"--pop", "0"}, [](const Options& o) { EXPECT_EQ(o.pop, 0.0f); }},
      {{"--record", "out", "--bench", "--no-png", "--catch", "--again", "--visitors"}, [](const Options& o) {
         EXPECT_EQ(o.record, std::filesystem::path("out"));
         EXPECT_TRUE(o.bench && o.no_png && o.catch_ && o.again && o.visitors);
       }},
  };
  for (const auto& [args, check] : cases) {
    // The checks run inside lambdas, so the trace tells which arguments a failure belongs to. The
    // size test is needed because rows such as --demo-aquarium have no args[1].
    SCOPED_TRACE(args[0] + (args.size() > 1 ? " " + args[1] : std::string()));
    check(read(args));
  }
}

}  // namespace
}  // namespace kelvane
