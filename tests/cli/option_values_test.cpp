// Accepted values and what they store: apart from options_test.cpp, where this table of checks made
// the build's slowest unit.

#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "cli/command_line_test_support.h"
#include "cli/options.h"

namespace kelvane {
namespace {

using namespace command_line_test;

TEST(CommandLine, ValuesRead) {
  const std::pair<std::vector<std::string>, std::function<void(const Options&)>> cases[] = {
      {{"--fps", "240"}, [](const Options& o) { EXPECT_EQ(o.fps, 240u); }},
      {{"--fps", "+5"}, [](const Options& o) { EXPECT_EQ(o.fps, 5u); }},
      {{"--demo", "+5"}, [](const Options& o) { EXPECT_EQ(o.demo, 5u); }},
      {{"--demo", "5000"}, [](const Options& o) { EXPECT_EQ(o.demo, 5000u); }},
      {{"--dpr", "0.5"}, [](const Options& o) { EXPECT_EQ(o.dpr, 0.5f); }},
      {{"--dpr", "4"}, [](const Options& o) { EXPECT_EQ(o.dpr, 4.0f); }},
      {{"--warmup", "0"}, [](const Options& o) { EXPECT_EQ(o.warmup, 0.0); }},
      {{"--warmup", "3600"}, [](const Options& o) { EXPECT_EQ(o.warmup, 3600.0); }},
      {{"--size", "320x240"}, [](const Options& o) {
         EXPECT_EQ(o.size, (PointSize{320, 240}));
         EXPECT_TRUE(o.size_given);
       }},
      {{"--size", "10000x10000"}, [](const Options& o) { EXPECT_EQ(o.size, (PointSize{10000, 10000})); }},
      {{"--resize-at", "90:800x600"},
       [](const Options& o) { EXPECT_EQ(o.resize_at, (ResizeAt{90, {800, 600}})); }},
      {{"--at", "-19999.5,0"}, [](const Options& o) { EXPECT_EQ(o.at, (PointXY{-19999.5f, 0})); }},
      {{"--quality", "Battery-Saver"}, [](const Options& o) { EXPECT_EQ(o.quality, Quality::Saver); }},
      {{"--link", "watch"}, [](const Options& o) { EXPECT_EQ(o.link, LinkLevel::Watch); }},
      {{"--sizes", "even"}, [](const Options& o) { EXPECT_EQ(o.sizes, Sizes::Consistent); }},
      {{"--frenzy", "frantic"}, [](const Options& o) { EXPECT_EQ(o.frenzy, Pace::Frantic); }},
      {{"--check-log", "a b/c.jsonl"},
       [](const Options& o) { EXPECT_EQ(o.check_log, std::filesystem::path("a b/c.jsonl")); }},
      {{"--tab", "settings/appearance"}, [](const Options& o) {
         EXPECT_EQ(o.tab, Place::Settings);
         EXPECT_EQ(o.tab_sub_kind, TabSubKind::SettingsPage);
         EXPECT_EQ(o.tab_sub, static_cast<std::uint8_t>(Category::Appearance));
       }},
      {{"--tab", "collection/dive"}, [](const Options& o) {
         EXPECT_EQ(o.tab, Place::Collection);
         EXPECT_EQ(o.tab_sub_kind, TabSubKind::PlaceTab);
         EXPECT_EQ(o.tab_sub, static_cast<std::uint8_t>(PlaceTab::Dive));
       }},
      {{"--tab", "look"}, [](const Options& o) {
         EXPECT_EQ(o.tab, Place::Settings);
         EXPECT_EQ(o.tab_sub_kind, TabSubKind::SettingsPage);
         EXPECT_EQ(o.tab_sub, static_cast<std::uint8_t>(Category::Appearance));
       }},
      {{"--tab", "Items"}, [](const Options& o) {
         EXPECT_EQ(o.tab, Place::Items);
         EXPECT_EQ(o.tab_sub_kind, TabSubKind::None);
       }},
      {{"--tab", "settings/appearance", "--tab", "lab"}, [](const Options& o) {
         EXPECT_EQ(o.tab, Place::Lab);
         EXPECT_EQ(o.tab_sub_kind, TabSubKind::None);
       }},
      {{"--tab", "items", "--collection"}, [](const Options& o) {
         EXPECT_EQ(o.tab, Place::Collection);
         EXPECT_TRUE(o.panel);
       }},
      {{"--collection", "--tab", "items"}, [](const Options& o) { EXPECT_EQ(o.tab, Place::Items); }},
      {{"--page", "1"}, [](const Options& o) { EXPECT_EQ(o.page, 0u); }},
      {{"--edit", "3"}, [](const Options& o) { EXPECT_EQ(o.edit, 2u); }},
      {{"--guide", "4"}, [](const Options& o) { EXPECT_EQ(o.guide, 3u); }},
      {{"--scroll", "1"}, [](const Options& o) { EXPECT_EQ(o.scroll, 1.0f); }},
      {{"--steps", "settings/performance,back,scroll:2"}, [](const Options& o) {
         ASSERT_EQ(o.steps.size(), 3u);
         EXPECT_EQ(o.steps[0].settings_page, Category::Performance);
         EXPECT_EQ(o.steps[1].kind, MenuStep::Kind::Back);
         EXPECT_EQ(o.steps[2].share, 1.0f);
       }},
      {{"--opacity", "75%"}, [](const Options& o) { EXPECT_EQ(o.opacity, FishOpacity::P75); }},
      {{"--cog", "top left"}, [](const Options& o) { EXPECT_EQ(o.cog, MenuCorner::TopLeft); }},
      {{"--cog-opacity", "hidden"}, [](const Options& o) { EXPECT_EQ(o.cog_opacity, 0u); }},
      {{"--palette", "tank"}, [](const Options& o) { EXPECT_EQ(o.palette, Look::Light); }},
      {{"--aquarium-look", "deep"}, [](const Options& o) { EXPECT_EQ(o.aquarium_look, Look::Depth); }},
      {{"--caption", "maximized"},
       [](const Options& o) { EXPECT_EQ(o.caption, (CaptionState{true, CaptionHover::None})); }},
      {{"--caption", "close"},
       [](const Options& o) { EXPECT_EQ(o.caption, (CaptionState{false, CaptionHover::Close})); }},
      {{"--liquid", "0.5"}, [](const Options& o) { EXPECT_EQ(o.liquid.liquid, 0.5f); }},
      {{"--liquid", "rim=1.25,glow=1"}, [](const Options& o) {
         EXPECT_EQ(o.liquid, (LiquidGlass{0.71f, 1.25f, 1, 3, 3}));
       }},
      {{"--liquid", "rim=9"}, [](const Options& o) { EXPECT_EQ(o.liquid.rim, 4.0f); }},
      {{"--lens", "off"}, [](const Options& o) { EXPECT_EQ(o.lens, Lens{}); }},
      {{"--lens", "on"}, [](const Options& o) { EXPECT_TRUE(o.lens.on); }},
      {{"--lens", "width=14"}, [](const Options& o) {
         EXPECT_TRUE(o.lens.on);
         EXPECT_EQ(o.lens.width, 14.0f);
       }},
      {{"--lens", "off,width=14"}, [](const Options& o) {
         EXPECT_TRUE(o.lens.on);
         EXPECT_EQ(o.lens.width, 14.0f);
       }},
      {{"--lens", "width=14", "--lens", "off"}, [](const Options& o) {
         EXPECT_FALSE(o.lens.on);
         EXPECT_EQ(o.lens.width, 14.0f);
       }},
      {{"--aquarium", "reef"}, [](const Options& o) {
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
         std::vector<SchoolMember> expected{{*find_species("tuna"), 5}, {*find_species("koi"), 80}};
         std::sort(expected.begin(), expected.end(),
                   [](const SchoolMember& a, const SchoolMember& b) { return a.species < b.species; });
         EXPECT_EQ(o.own, expected);
       }},
      {{"--counts", "nothing here"}, [](const Options& o) { EXPECT_TRUE(o.counts.empty()); }},
      {{"--caught", "a,,b"}, [](const Options& o) {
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
         EXPECT_EQ(o.bait_scene.held[6], 0u);
         EXPECT_EQ(o.bait_scene.held[1], 1u);
       }},
      {{"--bait-use", "--bait", "3"}, [](const Options& o) {
         EXPECT_EQ(o.bait_scene.state, BaitSceneState::WormInUse);
         EXPECT_EQ(o.bait_scene.visits_left, 3u);
         EXPECT_TRUE(o.bait_scene.use_now);
       }},
      {{"--bait-use"}, [](const Options& o) { EXPECT_EQ(o.bait_scene.visits_left, 10u); }},
      {{"--chest", "open", "--bait", "2"}, [](const Options& o) {
         EXPECT_EQ(o.bait_scene.chest, ChestState::Open);
         EXPECT_EQ(o.bait_scene.state, BaitSceneState::WormInUse);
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
         ASSERT_TRUE(o.arrange);
         EXPECT_EQ(o.arrange->seconds, 2.5);
         EXPECT_EQ(o.arrange->request.places.size(), 10u * 3u);  // "A" lights 10 cells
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
    SCOPED_TRACE(args[0] + (args.size() > 1 ? " " + args[1] : std::string()));
    check(read(args));
  }
}

}  // namespace
}  // namespace kelvane
