// Accepted values and what they store: the run, the window and the panel. Apart from options_test.cpp,
// where this table of checks made the build's slowest unit, and from option_values_tank_test.cpp (the
// tank's contents, the visitors, the shows and the made-up pointer), as one table was still among
// the slowest.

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

// Each row pairs an argument list with a check on the Options it yields, and the loop at the end
// runs them all. The rows cover the ends of ranges, loose spelling such as `Battery-Saver` or
// `75%`, and numbers that are typed from 1 but stored from 0: `--page 1` stores 0, `--edit 3`
// stores 2 and `--guide 4` stores 3.
TEST(CommandLine, ValuesRead) {
  // The check is a function and not an expected value because the rows look at fields of different
  // types, and some at several fields at once.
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
         // The flag tells a size that was typed from the default one, so it must be set even when
         // the value happens to equal the default.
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
         // tab_sub is a bare number, and tab_sub_kind says which enum it belongs to: a Category
         // here, a PlaceTab in the next row. Checking the number alone could accept a page of the
         // wrong kind.
         EXPECT_EQ(o.tab_sub_kind, TabSubKind::SettingsPage);
         EXPECT_EQ(o.tab_sub, static_cast<std::uint8_t>(Category::Appearance));
       }},
      {{"--tab", "collection/dive"}, [](const Options& o) {
         EXPECT_EQ(o.tab, Place::Collection);
         EXPECT_EQ(o.tab_sub_kind, TabSubKind::PlaceTab);
         EXPECT_EQ(o.tab_sub, static_cast<std::uint8_t>(PlaceTab::Dive));
       }},
      {{"--tab", "look"}, [](const Options& o) {
         // The short name `look` must store the same three values as `settings/appearance`.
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
         // A later --tab replaces the earlier one whole. If the kind stayed at SettingsPage, the
         // lab would carry a settings page that was meant for another place.
         EXPECT_EQ(o.tab_sub_kind, TabSubKind::None);
       }},
      {{"--tab", "items", "--collection"}, [](const Options& o) {
         // --collection sets the tab as --tab does, so the order decides: here it comes last and
         // wins, and in the next row `--tab items` comes last and wins.
         EXPECT_EQ(o.tab, Place::Collection);
         EXPECT_TRUE(o.panel);
       }},
      {{"--collection", "--tab", "items"}, [](const Options& o) { EXPECT_EQ(o.tab, Place::Items); }},
      {{"--page", "1"}, [](const Options& o) { EXPECT_EQ(o.page, 0u); }},
      {{"--edit", "3"}, [](const Options& o) { EXPECT_EQ(o.edit, 2u); }},
      {{"--guide", "4"}, [](const Options& o) { EXPECT_EQ(o.guide, 3u); }},
      {{"--scroll", "1"}, [](const Options& o) { EXPECT_EQ(o.scroll, 1.0f); }},
      {{"--steps", "settings/performance,back,scroll:2"}, [](const Options& o) {
         // Stops this check when the count is wrong, because the lines below index the steps. The
         // value is split at commas and keeps its order.
         ASSERT_EQ(o.steps.size(), 3u);
         EXPECT_EQ(o.steps[0].settings_page, Category::Performance);
         EXPECT_EQ(o.steps[1].kind, MenuStep::Kind::Back);
         // A scroll step stores a share that ends at 1, so `scroll:2` is lowered to 1 and not
         // refused.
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
         // Only the named parts change: rim becomes 1.25 and glow 1, while the other three keep
         // 0.71, 3 and 3. The next row shows the upper limit, where rim=9 is stored as 4.
         EXPECT_EQ(o.liquid, (LiquidGlass{0.71f, 1.25f, 1, 3, 3}));
       }},
      {{"--liquid", "rim=9"}, [](const Options& o) { EXPECT_EQ(o.liquid.rim, 4.0f); }},
      {{"--lens", "off"}, [](const Options& o) { EXPECT_EQ(o.lens, Lens{}); }},
      {{"--lens", "on"}, [](const Options& o) { EXPECT_TRUE(o.lens.on); }},
      {{"--lens", "width=14"}, [](const Options& o) {
         // Giving any width is enough to switch the lens on, without a separate `on`.
         EXPECT_TRUE(o.lens.on);
         EXPECT_EQ(o.lens.width, 14.0f);
       }},
      {{"--lens", "off,width=14"}, [](const Options& o) {
         // The parts are applied from left to right, so the width after `off` switches the lens on
         // again.
         EXPECT_TRUE(o.lens.on);
         EXPECT_EQ(o.lens.width, 14.0f);
       }},
      {{"--lens", "width=14", "--lens", "off"}, [](const Options& o) {
         EXPECT_FALSE(o.lens.on);
         // `off` clears only the switch. The width from the earlier --lens survives, so the result
         // is not the same as a default Lens.
         EXPECT_EQ(o.lens.width, 14.0f);
       }},
  };
  for (const auto& [args, check] : cases) {
    // Names the row in a failure and lasts for one turn of the loop. Only the first two arguments
    // appear, so the two rows that begin with `--lens width=14` share one label, and the failing
    // line inside the check tells them apart.
    SCOPED_TRACE(args[0] + (args.size() > 1 ? " " + args[1] : std::string()));
    check(read(args));
  }
}

}  // namespace
}  // namespace kelvane
