/*
 * Checks what the lab ideas add to a catch, the spot line that is logged and saved, and the window
 * title. A mask of idea bits chooses what appears. catch_effects reads the collection to tell a
 * first catch from a later one, so each catch is recorded before its effects are asked for.
 */
#include "visitors/lab_effects.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "species/species_table.h"
#include "tuning/fake_tuning_host.h"
#include "visitors/lab_ideas.h"

namespace kelvane {
namespace {

using testing_support::FakeTuningHost;

// The lookup is dereferenced unchecked, so a slug used here must exist in the species table.
std::uint64_t slug_index(std::string_view slug) { return *find_species(slug); }

std::size_t count_kind(const CatchEffects& effects, EffectKind kind) {
  return static_cast<std::size_t>(std::ranges::count(effects.effects, kind, &EffectEntry::kind));
}

TEST(CatchEffects, AFirstCatchAndASecond) {
  const std::uint32_t ideas = *lab_ideas("c2,c3,c4,c5,c6,c7,c8,c9,c10");
  const std::uint64_t trout = slug_index("trout");
  Collection working;
  // The kingfish makes one species caught before the trout, which is why the count ticks from 1
  // below.
  record_catch(working, slug_index("kingfish"), Variant::Normal, 10);
  record_catch(working, trout, Variant::Normal, 20);
  const Vec2 at{100.0f, 50.0f};

  const CatchEffects first = catch_effects(ideas, working, "trout-3", trout, at);
  EXPECT_EQ(count_kind(first, EffectKind::Shard), 10u);
  EXPECT_EQ(count_kind(first, EffectKind::Ripple), 1u);
  EXPECT_EQ(count_kind(first, EffectKind::Bubble), 6u);
  EXPECT_TRUE(first.effects[0].big && !first.effects[1].big && first.effects[3].big);
  EXPECT_EQ(first.effects[0].life, 1.2f);
  // Taking 10 off the vertical motion leaves the launch speed, expected from 30 to 60 with a
  // little slack for rounding.
  const float speed = std::hypot(first.effects[4].motion.x, first.effects[4].motion.y - 10.0f);
  EXPECT_GE(speed, 29.99f);
  EXPECT_LE(speed, 60.01f);
  EXPECT_EQ(first.stay_in_school->name, "trout-3");
  EXPECT_EQ(first.greeting->position, at);
  EXPECT_TRUE(first.herald->pending);
  EXPECT_TRUE(first.cog_dot);
  EXPECT_EQ(first.count_tick_from, 1u);
  EXPECT_EQ(first.tile_fill, trout);
  EXPECT_EQ(first.catch_title, std::string(species(trout).display_name));

  record_catch(working, trout, Variant::Normal, 30);
  const CatchEffects second = catch_effects(ideas, working, "trout-4", trout, at);
  // A second catch keeps the six bubbles but loses the shards, the ripple and the other extras of
  // a first. The size is asserted because the next lines index into the list.
  ASSERT_EQ(second.effects.size(), 6u);
  EXPECT_EQ(count_kind(second, EffectKind::Bubble), 6u);
  EXPECT_EQ(second.effects[5].start, -0.75f);
  EXPECT_EQ(second.effects[3].motion, (Vec2{2.9068f, -50.0f}));
  EXPECT_FALSE(second.catch_title || second.stay_in_school || second.cog_dot);
}

TEST(CatchEffects, ShippedIdeasStillNameTheFirstCatch) {
  Collection working;
  record_catch(working, slug_index("koi"), Variant::Normal, 1);
  // An empty mask switches off the effects, yet a first catch still gets its title.
  const CatchEffects effects = catch_effects(0, working, "koi-1", slug_index("koi"), {});
  EXPECT_TRUE(effects.effects.empty());
  EXPECT_TRUE(effects.catch_title);
}

TEST(LabSpot, KeepsTheLastLineOnly) {
  FakeTuningHost host;
  host.folder = "/data";
  lab_spot(host, "rim on trout-3", 1700000000);
  lab_spot(host, "zazirav noticed", 1700000005);
  // Each spot replaces the file, while the log keeps both lines.
  EXPECT_EQ(host.file("/data/lab-spot.txt"), "1700000005 zazirav noticed\n");
  EXPECT_EQ(host.take_lines(), "kelvane lab: rim on trout-3\nkelvane lab: zazirav noticed\n");
  // A negative or absent time is written as 0.
  EXPECT_EQ(lab_spot_line("x", -5), "0 x\n");
  EXPECT_EQ(lab_spot_line("x", std::nullopt), "0 x\n");

  // A failed save adds a second log line and leaves the earlier file as it was.
  host.refuse_saves = true;
  lab_spot(host, "late", 1700000010);
  EXPECT_EQ(host.take_lines(), "kelvane lab: late\nkelvane lab: could not write lab-spot.txt: Permission denied\n");
  EXPECT_EQ(host.file("/data/lab-spot.txt"), "1700000005 zazirav noticed\n");

  // With no folder set there is nowhere to save, so the spot is only logged.
  FakeTuningHost nowhere;
  lab_spot(nowhere, "said only", 1);
  EXPECT_EQ(nowhere.take_lines(), "kelvane lab: said only\n");
}

}  // namespace
}  // namespace kelvane

namespace kelvane {
namespace {

TEST(WindowTitle, TheLabIdeasNameTheNewSpeciesOrTheVisitor) {
  const std::uint32_t shipped = shipped_lab_ideas();
  struct Case {
    std::uint32_t ideas;
    std::optional<std::string_view> name;
    bool visitor;
    std::string title;
  };
  // A new species wins over a visitor when both could show. Each part needs its own idea: with f2
  // alone the name is ignored, and with c11 alone the visitor is.
  const Case cases[] = {
      {shipped, std::nullopt, false, "Kelvane"},
      {shipped, std::nullopt, true, "Kelvane \u00b7 a visitor"},
      {shipped, "Lyretail Anthias", true, "Kelvane \u00b7 new: Lyretail Anthias"},
      {0, "Lyretail Anthias", true, "Kelvane"},
      {*lab_ideas("f2"), "Lyretail Anthias", true, "Kelvane \u00b7 a visitor"},
      {*lab_ideas("c11"), std::nullopt, true, "Kelvane"},
  };
  for (const Case& c : cases) EXPECT_EQ(window_title(c.ideas, "Kelvane", c.name, c.visitor), c.title);
}

}  // namespace
}  // namespace kelvane
