#include "menu/visitor_cues.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "base/hash.h"
#include "guide_fixture.h"
#include "menu/guide_lines.h"
#include "visitors/lab_ideas.h"

namespace kelvane {
namespace {

using test::bring;
using test::tank_with_zazirav;

std::uint64_t slug(std::string_view s) { return *find_species(s); }

std::size_t count_kind(const VisitorCueState& cues, EffectKind kind) {
  return static_cast<std::size_t>(
      std::ranges::count_if(cues.sprites, [&](const EffectEntry& e) { return e.kind == kind; }));
}

struct Tank {
  World world = tank_with_zazirav({400, 500});
  std::vector<Visitor> visitors;
  GuideState guide;
  MenuState menu;
  VisitorCueState cues;
  Collection collection;

  std::vector<CueEvent> step(float dt = 1.0f / 30.0f) {
    return step_visitor_cues(cues, guide, menu, dt, world, visitors, collection);
  }
  void arrive(std::string_view name, std::string_view species, Vec2 at = {400, 300}) {
    visitors.push_back(bring(world, name, slug(species), at));
  }
};

TEST(VisitorCues, TheIdeaSetInForce) {
  LabState lab;
  EXPECT_EQ(ideas_in_force(lab, false), 124042223u);
  EXPECT_EQ(ideas_in_force(lab, true), 119841775u);
  lab.on = true;
  lab.ideas = 65;
  EXPECT_EQ(ideas_in_force(lab, true), 65u);
  struct Case {
    std::uint32_t ideas;
    std::string_view word;
  };
  for (const Case& c : {Case{0, "off"}, Case{65, "subtle"}, Case{2113, "default"}, Case{55619, "firm"},
                        Case{43122688, "catch"}, Case{124042223, "shipped"}, Case{3, "custom"}})
    EXPECT_EQ(preset_word(c.ideas), c.word) << c.ideas;
  EXPECT_EQ(idea_codes(0), "none");
  EXPECT_EQ(idea_codes(2113), "a1,a4,g3");
}

TEST(VisitorCues, AnEmptySetStopsBeforeTheClock) {
  Tank t;
  t.menu.lab.on = true;
  t.arrive("koi-1", "clownfish", {10, 10});
  EXPECT_TRUE(t.step().empty());
  EXPECT_EQ(t.cues.clock, 0.0f);
  EXPECT_TRUE(t.cues.tracked.empty());
  EXPECT_TRUE(t.cues.sprites.empty());
}

TEST(VisitorCues, AnArrivalIsTrackedNoticedHeraldedAndRemarkedOn) {
  Tank t;
  t.arrive("clownfish-1", "clownfish", {20, 300});
  const std::vector<CueEvent> events = t.step();
  ASSERT_EQ(t.cues.tracked.size(), 1u);
  EXPECT_EQ(t.cues.tracked_count, 1u);
  EXPECT_FLOAT_EQ(t.cues.tracked[0].next_bubbles, t.cues.clock + 0.5f);
  // The shipped set: an edge ripple, Zazirav's swim and remark, no sound (no f3).
  EXPECT_EQ(count_kind(t.cues, EffectKind::Ripple), 1u);
  EXPECT_EQ(t.cues.sprites[0].size, 80.0f);
  EXPECT_TRUE(events.empty());
  ASSERT_TRUE(t.world.guide_target);
  EXPECT_EQ(t.world.guide_target->key, t.visitors[0].fish.key);
  ASSERT_TRUE(t.guide.shown);
  EXPECT_EQ(t.guide.shown->kind, BubbleKind::Remark);
  EXPECT_EQ(t.guide.shown->text, guide_line("lab visitor first"));
  EXPECT_EQ(t.guide.shown->hold, remark_hold);
}

TEST(VisitorCues, WithNoticesOffHeNeitherSwimsNorSpeaks) {
  Tank t;
  t.guide.notices_off = true;
  t.arrive("clownfish-1", "clownfish");
  (void)t.step();
  EXPECT_EQ(t.cues.ideas, 119841775u);
  EXPECT_FALSE(t.world.guide_target);
  EXPECT_FALSE(t.guide.shown);
}

TEST(VisitorCues, TheFourthVisitorIsNamedOrNewEvenIfTheHintWasNeverSaid) {
  Tank t;
  CaughtEntry koi;
  koi.key = "clownfish";
  koi.count = 1;
  t.collection.caught.push_back(koi);
  const std::array<std::string_view, 4> species{"clownfish", "clownfish", "clownfish", "clownfish"};
  for (std::size_t i = 0; i < species.size(); ++i) {
    t.arrive("v-" + std::to_string(i), species[i]);
    (void)t.step();
    const std::string expected = i < 3 ? std::string(guide_line("lab visitor first"))
                                       : fill_placeholder(guide_line("lab visitor known"), "{name}",
                                                          species_table()[slug("clownfish")].display_name);
    EXPECT_EQ(t.guide.shown->text, expected) << i;
  }
  t.collection.caught.clear();
  t.arrive("v-4", "clownfish");
  (void)t.step();
  EXPECT_EQ(t.guide.shown->text, guide_line("lab visitor new"));
}

TEST(VisitorCues, AVisitorArrivingDuringTheTourGetsNoRemarkLater) {
  Tank t;
  t.guide.shown = tour_bubble(0);
  t.arrive("clownfish-1", "clownfish");
  (void)t.step();
  EXPECT_EQ(t.guide.shown->kind, BubbleKind::Tour);
  t.guide.shown.reset();
  (void)t.step();
  EXPECT_FALSE(t.guide.shown);
}

TEST(VisitorCues, AnArrivalInTheMiddleMakesNoRipple) {
  Tank t;
  t.arrive("clownfish-1", "clownfish", {400, 300});
  (void)t.step();
  EXPECT_EQ(count_kind(t.cues, EffectKind::Ripple), 0u);
  Tank edge;
  edge.arrive("clownfish-1", "clownfish", {790, 610});
  (void)edge.step();
  ASSERT_EQ(count_kind(edge.cues, EffectKind::Ripple), 1u);
  EXPECT_EQ(edge.cues.sprites[0].position, (Vec2{790, 600}));  // held inside the window
}

TEST(VisitorCues, ALastMinuteVisitorsBubblesComeEveryFiveEighthsOfASecondEightAtATime) {
  struct Case {
    float left;  // seconds until it leaves
    float every;
    std::size_t count;
  };
  for (const Case& c : {Case{0.0f, 0.625f, 8}, Case{60.0f, 2.5f, 3}}) {
    Tank t;
    t.arrive("clownfish-1", "clownfish");
    t.visitors[0].stay = 100.0f;
    t.visitors[0].stay_clock = 100.0f - c.left;
    (void)t.step(0.25f);  // seen at 0.25: its first burst at 0.75
    (void)t.step(0.25f);
    EXPECT_EQ(count_kind(t.cues, EffectKind::Bubble), 0u);
    (void)t.step(0.25f);
    EXPECT_EQ(count_kind(t.cues, EffectKind::Bubble), c.count) << c.left;
    EXPECT_FLOAT_EQ(t.cues.tracked[0].next_bubbles - t.cues.clock, c.every) << c.left;
    // Each starts a quarter second after the one before.
    EXPECT_EQ(t.cues.sprites.back().start, -0.25f * static_cast<float>(c.count - 1));
  }
}

TEST(VisitorCues, BeginnersAndLabVisitorsHaveNoUrgency) {
  Visitor v;
  v.stay = 90.0f;
  v.stay_clock = 75.0f;
  EXPECT_FLOAT_EQ(visitor_urgency(v), 0.75f);
  v.arrival = ArrivalClass::Early;
  EXPECT_EQ(visitor_urgency(v), 0.0f);
  v.arrival = ArrivalClass::Regular;
  v.lab_fish = true;
  EXPECT_EQ(visitor_urgency(v), 0.0f);
}

TEST(VisitorCues, SparklesAndBubblesComeFromTheClockAlone) {
  EXPECT_EQ(sparkle_draw(5, 2), top24_fraction(splitmix64((5ull << 32) + 2)));
  EXPECT_EQ(bubble_draw(3, 1, 7), top24_fraction(splitmix64((3ull << 32) + 8)));
  Tank a;
  Tank b;
  for (Tank* t : {&a, &b}) {
    t->arrive("clownfish-1", "clownfish");
    for (int i = 0; i < 40; ++i) (void)t->step();
  }
  EXPECT_EQ(a.cues.sprites, b.cues.sprites);
  EXPECT_GT(count_kind(a.cues, EffectKind::Bubble), 0u);
}

TEST(VisitorCues, SpritesAgeMoveAndGo) {
  Tank t;
  t.cues.ideas = 1;
  EffectEntry waiting;
  waiting.start = -0.5f;
  waiting.life = 1.0f;
  waiting.motion = {10, 0};
  EffectEntry old = waiting;
  old.start = 0.95f;
  t.cues.sprites = {waiting, old};
  t.menu.lab.on = true;
  t.menu.lab.ideas = 1;
  (void)t.step(0.1f);
  ASSERT_EQ(t.cues.sprites.size(), 1u);
  EXPECT_FLOAT_EQ(t.cues.sprites[0].start, -0.4f);
  EXPECT_EQ(t.cues.sprites[0].position, (Vec2{0, 0}));  // not yet started: it stays
}

TEST(VisitorCues, TheLabNoteOnceTheVisitorHasFocus) {
  Tank t;
  t.menu.lab.on = true;
  t.menu.lab.ideas = shipped_lab_ideas();
  t.arrive("clownfish-1", "clownfish");
  EXPECT_TRUE(t.step(0.5f).empty());
  const Fish& fish = t.world.fish.back();
  FocusEntry entry;
  entry.id = fish.id;
  entry.level = 0.2f;
  t.world.tracker.entries.push_back(entry);
  t.world.tracker.index[fish.id] = 0;
  t.world.tracker.active = true;
  t.world.tracker.has_focus = true;
  t.world.tracker.focus_id = fish.id;
  const std::vector<CueEvent> events = t.step(1.0f);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].kind, CueEvent::Kind::LabNote);
  EXPECT_EQ(events[0].line,
            "spot 1.0s preset shipped ideas " + idea_codes(shipped_lab_ideas()) + " species clownfish");
  EXPECT_TRUE(t.step(1.0f).empty());  // noted once
}

TEST(VisitorCues, GoneVisitorsAreDroppedAndTheirTargetWithThem) {
  Tank t;
  t.arrive("clownfish-1", "clownfish");
  (void)t.step();
  t.visitors.clear();
  t.world.fish.back().leaving = true;
  (void)t.step();
  EXPECT_TRUE(t.cues.tracked.empty());
  EXPECT_FALSE(t.world.guide_target);
  EXPECT_EQ(t.cues.tracked_count, 1u);
}

TEST(VisitorCues, MarksForNewSpeciesAndTiers) {
  Tank t;
  t.menu.mark_new = true;
  t.arrive("clownfish-1", "clownfish");
  (void)t.step();
  ASSERT_EQ(t.cues.marks.size(), 1u);
  EXPECT_EQ(t.cues.marks[0].key, t.visitors[0].fish.key);
  EXPECT_EQ(t.cues.marks[0].mark, 1);
  t.menu.mark_new = false;
  (void)t.step();
  EXPECT_EQ(t.cues.marks[0].mark, 0);
}

TEST(VisitorCues, TheMenusCatchPagesClearTheWarmDot) {
  Tank t;
  t.menu.new_catch_cue = true;
  (void)t.step();
  EXPECT_TRUE(t.menu.new_catch_cue);
  t.menu.open = true;
  t.menu.place = Place::Collection;
  t.menu.place_tab = PlaceTab::Grid;
  (void)t.step();
  EXPECT_FALSE(t.menu.new_catch_cue);
}

}  // namespace
}  // namespace kelvane
