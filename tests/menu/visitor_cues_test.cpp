/*
 * Steps the visitor cues by hand and checks what arrivals, departures, catches and settings lead
 * to. Most tests fill a Tank, call its step with a chosen time and then look at the cue state,
 * guide, menu and world, which step_visitor_cues may change; lab notes come back as the returned
 * events. A visitor is first met by the step after its arrival, so tests arrive first and step
 * after. The catch tests arm the menu's cues with arm_catch_cues, and later steps play them once
 * the menu shows the right page.
 */
#include "menu/visitor_cues.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "base/hash.h"
#include "menu/guide/guide_fixture.h"
#include "menu/guide/guide_lines.h"
#include "menu/panel_sprites.h"
#include "school/cast.h"
#include "visitors/lab_effects.h"
#include "visitors/lab_ideas.h"

namespace kelvane {
namespace {

using test::bring;
using test::tank_with_zazirav;

// Gives the species' number, not a string; the lookup is not checked, so the name has to be in the
// species table.
std::uint64_t slug(std::string_view s) { return *find_species(s); }

std::size_t count_kind(const VisitorCueState& cues, EffectKind kind) {
  return static_cast<std::size_t>(
      std::ranges::count_if(cues.sprites, [&](const EffectEntry& e) { return e.kind == kind; }));
}

PanelInputs inputs_of(const LabState& lab) {
  PanelInputs in;
  in.lab = &lab;
  return in;
}

// in.lab points at the lab beside it, so tests can change lab at any time and the next step sees
// it; a copied Tank would still read the lab of the first one.
struct Tank {
  World world = tank_with_zazirav({400, 500});
  std::vector<Visitor> visitors;
  GuideState guide;
  MenuState menu;
  LabState lab;
  PanelInputs in = inputs_of(lab);
  VisitorCueState cues;
  Collection collection;
  CueSettings settings;
  bool mark_new = false;

  std::vector<CueEvent> step(float dt = 1.0f / 30.0f) {
    return step_visitor_cues(cues, guide, menu, in, dt, world, visitors, collection, mark_new, settings);
  }
  // A visitor lives in two places: bring puts its fish into the world, and the Visitor it returns
  // goes into the list. A test that sends one off may have to change both.
  void arrive(std::string_view name, std::string_view species, Vec2 at = {400, 300}) {
    visitors.push_back(bring(world, name, slug(species), at));
  }
};

TEST(VisitorCues, TheIdeaSetInForce) {
  LabState lab;
  // With the lab off, turning notices off clears bits 11, 12 and 22 of the shipped set: 124042223
  // - 119841775 = 4200448 = 2048 + 4096 + 4194304. With the lab on, its own set counts as it is.
  EXPECT_EQ(ideas_in_force(lab, false), 124042223u);
  EXPECT_EQ(ideas_in_force(lab, true), 119841775u);
  lab.on = true;
  lab.ideas = 65;
  EXPECT_EQ(ideas_in_force(lab, true), 65u);
  struct Case {
    std::uint32_t ideas;
    std::string_view word;
  };
  // A word needs the exact set; 3 matches no preset and is custom.
  for (const Case& c : {Case{0, "off"}, Case{65, "subtle"}, Case{2113, "default"}, Case{55619, "firm"},
                        Case{43122688, "catch"}, Case{124042223, "shipped"}, Case{3, "custom"}})
    EXPECT_EQ(preset_word(c.ideas), c.word) << c.ideas;
  EXPECT_EQ(idea_codes(0), "none");
  // 2113 = 1 + 64 + 2048: three bits set, three codes.
  EXPECT_EQ(idea_codes(2113), "a1,a4,g3");
}

// The lab is on with no ideas chosen, and the step returns before it moves the clock or tracks
// anyone.
TEST(VisitorCues, AnEmptySetStopsBeforeTheClock) {
  Tank t;
  t.lab.on = true;
  t.arrive("koi-1", "clownfish", {10, 10});
  EXPECT_TRUE(t.step().empty());
  EXPECT_EQ(t.cues.clock, 0.0f);
  EXPECT_TRUE(t.cues.tracked.empty());
  EXPECT_TRUE(t.cues.sprites.empty());
}

TEST(VisitorCues, AnArrivalIsTrackedNoticedHeraldedAndRemarkedOn) {
  Tank t;
  // Near the left edge, since an arrival in the middle makes no ripple.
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

// The remark goes by the running count of visitors: the first three get the same line, and after
// that a caught species is named and one not in the collection is called new. Nothing clears the
// bubble in between, so a new remark has to replace the one before.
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

// The remark is dropped, not put off: the visitor counts as met in the first step, so clearing the
// tour bubble brings nothing up.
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
  // At 60 s left the gap between bursts is 2.5 s with 3 bubbles; at 0 s it is a quarter of that,
  // 0.625 s, with 8.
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
  // Urgency grows over the last 60 s: 90 - 75 = 15 s are left, and 1 - 15 / 60 = 0.75.
  EXPECT_FLOAT_EQ(visitor_urgency(v), 0.75f);
  v.arrival = ArrivalClass::Early;
  EXPECT_EQ(visitor_urgency(v), 0.0f);
  v.arrival = ArrivalClass::Regular;
  v.lab_fish = true;
  EXPECT_EQ(visitor_urgency(v), 0.0f);
}

TEST(VisitorCues, SparklesAndBubblesComeFromTheClockAlone) {
  // The first number fills the upper 32 bits of the hash input and the rest the lower ones. With
  // no generator state behind it, two tanks stepped alike must hold the same sprites.
  EXPECT_EQ(sparkle_draw(5, 2), top24_fraction(splitmix64((5ull << 32) + 2)));
  EXPECT_EQ(bubble_draw(3, 1, 7), top24_fraction(splitmix64((3ull << 32) + 8)));
  Tank a;
  Tank b;
  for (Tank* t : {&a, &b}) {
    t->arrive("clownfish-1", "clownfish");
    // 40 steps of 1/30 s are about 1.3 s, past the first burst half a second after the arrival, so
    // bubbles are among the sprites compared.
    for (int i = 0; i < 40; ++i) (void)t->step();
  }
  EXPECT_EQ(a.cues.sprites, b.cues.sprites);
  EXPECT_GT(count_kind(a.cues, EffectKind::Bubble), 0u);
}

TEST(VisitorCues, SpritesAgeMoveAndGo) {
  Tank t;
  t.cues.ideas = 1;
  EffectEntry waiting;
  // start is the sprite's age, and a negative one is a wait: -0.5 + 0.1 = -0.4, still waiting and
  // so not moved. The other goes from 0.95 to 1.05, past its life of 1, and is removed.
  waiting.start = -0.5f;
  waiting.life = 1.0f;
  waiting.motion = {10, 0};
  EffectEntry old = waiting;
  old.start = 0.95f;
  t.cues.sprites = {waiting, old};
  // Without an idea in force the step would return early and age nothing.
  t.lab.on = true;
  t.lab.ideas = 1;
  (void)t.step(0.1f);
  ASSERT_EQ(t.cues.sprites.size(), 1u);
  EXPECT_FLOAT_EQ(t.cues.sprites[0].start, -0.4f);
  EXPECT_EQ(t.cues.sprites[0].position, (Vec2{0, 0}));  // not yet started: it stays
}

TEST(VisitorCues, TheLabNoteOnceTheVisitorHasFocus) {
  Tank t;
  t.lab.on = true;
  t.lab.ideas = shipped_lab_ideas();
  t.arrive("clownfish-1", "clownfish");
  EXPECT_TRUE(t.step(0.5f).empty());
  // A reference into the fish list: it holds as long as no fish is added after it.
  const Fish& fish = t.world.fish.back();
  FocusEntry entry;
  entry.id = fish.id;
  entry.level = 0.2f;
  // The focus is set by hand and its parts must agree: index maps the fish to place 0 in entries,
  // and focus_id names the same fish.
  t.world.tracker.entries.push_back(entry);
  t.world.tracker.index[fish.id] = 0;
  t.world.tracker.active = true;
  t.world.tracker.has_focus = true;
  t.world.tracker.focus_id = fish.id;
  const std::vector<CueEvent> events = t.step(1.0f);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].kind, CueEvent::Kind::LabNote);
  // The time runs from when the visitor was first seen: met at clock 0.5, focused at 1.5, hence
  // 1.0s.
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
  // He had not reached the visitor, so the target goes with it; one he has reached would be kept
  // for a while.
  EXPECT_FALSE(t.world.guide_target);
  // A total of arrivals, which does not go down when a visitor is dropped.
  EXPECT_EQ(t.cues.tracked_count, 1u);
}

TEST(VisitorCues, MarksForNewSpeciesAndTiers) {
  Tank t;
  t.mark_new = true;
  t.arrive("clownfish-1", "clownfish");
  (void)t.step();
  ASSERT_EQ(t.cues.marks.size(), 1u);
  EXPECT_EQ(t.cues.marks[0].key, t.visitors[0].fish.key);
  EXPECT_EQ(t.cues.marks[0].mark, 1);
  t.mark_new = false;
  (void)t.step();
  // Marks are worked out again on the next step, and the entry stays in the list with mark 0.
  EXPECT_EQ(t.cues.marks[0].mark, 0);
}

TEST(VisitorCues, TheMenusCatchPagesClearTheWarmDot) {
  Tank t;
  t.menu.new_catch_cue = true;
  (void)t.step();
  // A closed menu leaves the cue lit; it goes once the open menu shows the Grid tab.
  EXPECT_TRUE(t.menu.new_catch_cue);
  t.menu.open = true;
  t.menu.place = Place::Collection;
  t.menu.place_tab = PlaceTab::Grid;
  (void)t.step();
  EXPECT_FALSE(t.menu.new_catch_cue);
}

TEST(VisitorCues, TheSettingsAndTheLabArePublishedToTheWorld) {
  struct Case {
    std::string_view what;
    bool chime;
    bool legend_ring;
    std::uint8_t level;
    std::uint8_t choice;
    std::array<std::uint8_t, 3> every;
    std::array<std::uint8_t, 3> published;
  };
  // With the ring on, the lab's level is published as the ring size. Choice 255 leaves the set
  // numbers alone, choice 6 replaces those that are not 0, so {2, 0, 4} becomes {6, 0, 6}, and
  // choice 0 turns all three off.
  for (const Case& c : {Case{"as set", true, true, 3, 255, {2, 0, 4}, {2, 0, 4}},
                        Case{"ring off", false, false, 3, 255, {2, 0, 4}, {2, 0, 4}},
                        Case{"override", true, true, 1, 6, {2, 0, 4}, {6, 0, 6}},
                        Case{"override off", true, true, 2, 0, {2, 1, 4}, {0, 0, 0}}}) {
    Tank t;
    t.settings = {c.chime, c.legend_ring, c.every};
    t.lab.level = c.level;
    t.lab.choice = c.choice;
    t.lab.on = true;  // with no ideas: published all the same
    (void)t.step();
    EXPECT_EQ(t.world.ideas, 0u) << c.what;
    EXPECT_EQ(t.world.on_the_hour, c.chime) << c.what;
    EXPECT_EQ(t.world.legend_ring_size, c.legend_ring ? c.level : 0) << c.what;
    EXPECT_EQ(t.world.every, c.published) << c.what;
  }
  Tank t;
  (void)t.step();
  EXPECT_EQ(t.world.ideas, shipped_lab_ideas());
}

TEST(VisitorCues, AShowWhoseFrequencyChangesWaitsAfresh) {
  Tank t;
  // The first step publishes these numbers; the timers armed after it are then judged by changes
  // against them.
  t.settings.every = {2, 3, 4};
  (void)t.step();
  for (ShowTimer& timer : t.world.show_timers) timer = {true, 99.0};
  (void)t.step();
  EXPECT_TRUE(t.world.show_timers[1].armed);  // unchanged: its wait runs on
  t.settings.every[1] = 5;
  (void)t.step();
  EXPECT_TRUE(t.world.show_timers[0].armed);
  EXPECT_FALSE(t.world.show_timers[1].armed);
  EXPECT_TRUE(t.world.show_timers[2].armed);
}

TEST(VisitorCues, TheWorldsCueSlotsExpire) {
  struct Case {
    float seconds;
    bool greeting;
    bool herald;
    bool grow;
  };
  // The greeting goes after 2.4 s, the herald when its 3 s are used up, the growing fish at 2.5 s.
  for (const Case& c : {Case{2.3f, true, true, true}, Case{2.45f, false, true, true}, Case{2.5f, false, true, false},
                        Case{3.0f, false, false, false}}) {
    World w = test::tank_with_zazirav();
    // The greeting's last number counts up from 0, while the herald's 3 counts down.
    w.guide_greeting = GuideGreeting{std::string("koi"), {10, 10}, 0.0f};
    w.herald = CatchHerald{"koi", 1, {10, 10}, 3.0f, true};
    w.grow_key = "koi";
    step_world_cue_slots(w, c.seconds);
    EXPECT_EQ(w.guide_greeting.has_value(), c.greeting) << c.seconds;
    EXPECT_EQ(w.herald.has_value(), c.herald) << c.seconds;
    EXPECT_EQ(w.grow_key.has_value(), c.grow) << c.seconds;
  }
}

TEST(VisitorCues, ReachingTheVisitorKeepsHimOnItPastItsLeaving) {
  struct Case {
    Vec2 visitor;
    bool reached;
  };
  // Zazirav swims at (400, 500).
  for (const Case& c : {Case{{400, 437}, true}, Case{{400, 300}, false}}) {
    Tank t;
    t.arrive("clownfish-1", "clownfish", c.visitor);
    (void)t.step();
    ASSERT_TRUE(t.world.guide_target);
    // A visitor at y 437 is 63 from him and within reach; one at 300 is 200 away and is not.
    EXPECT_EQ(t.world.guide_target->reached, c.reached);
    t.world.fish.back().leaving = true;
    (void)t.step(1.0f);
    EXPECT_EQ(t.world.guide_target.has_value(), c.reached);
    if (!c.reached) continue;
    (void)t.step(4.0f);  // past 5 s in all: his time is up
    EXPECT_FALSE(t.world.guide_target);
  }
}

TEST(VisitorCues, ACatchArmsTheMenusCuesAndTheyPlayWhenThePlayerLooks) {
  Tank t;
  const std::uint64_t clownfish = slug("clownfish");
  CaughtEntry first;
  first.key = "clownfish";
  first.count = 1;
  t.collection.caught.push_back(first);
  // The catch is already in the collection with count 1, which makes it a first catch here.
  const CatchEffects effects = catch_effects(shipped_lab_ideas(), t.collection, "clownfish-1", clownfish, {50, 60});
  arm_catch_cues(t.cues, t.menu, effects);
  ASSERT_TRUE(t.menu.catch_cues.timed);
  EXPECT_EQ(t.menu.catch_cues.timed->text, species(clownfish).display_name);
  EXPECT_EQ(t.menu.catch_cues.count_tick, (CountTick{CueRun::Waiting, 0, 0.0f}));
  EXPECT_EQ(t.menu.catch_cues.second, (SecondCue{CueRun::Waiting, clownfish, 0.0f}));
  EXPECT_EQ(count_kind(t.cues, EffectKind::Ripple), 1u);  // the shipped first catch's ripple

  // Closed, nothing starts; the title runs down all the same.
  (void)t.step(1.0f);
  EXPECT_EQ(t.menu.catch_cues.count_tick.run, CueRun::Waiting);
  EXPECT_FLOAT_EQ(t.menu.catch_cues.timed->countdown, 59.0f);
  // Open on the Collection's first tab: the tick runs, the tile waits for the second tab.
  t.menu.open = true;
  t.menu.place = Place::Collection;
  t.menu.place_tab = PlaceTab::Dive;
  (void)t.step(0.5f);
  // The step that starts a run does not count towards it: after this 0.5 s step the tick is still
  // at 0, and 0.4 s later it is at 0.4 / 0.8 = 0.5.
  EXPECT_EQ(t.menu.catch_cues.count_tick.run, CueRun::Running);
  EXPECT_EQ(t.menu.catch_cues.second.run, CueRun::Waiting);
  (void)t.step(0.4f);
  EXPECT_FLOAT_EQ(count_tick_progress(t.menu.catch_cues.count_tick), 0.5f);
  // A selected fish holds the tile back.
  t.menu.place_tab = PlaceTab::Grid;
  t.menu.selected = "koi";
  (void)t.step(0.4f);
  EXPECT_EQ(t.menu.catch_cues.count_tick.run, CueRun::Idle);  // 0.8 s: over
  EXPECT_EQ(t.menu.catch_cues.second.run, CueRun::Waiting);
  t.menu.selected.reset();
  (void)t.step(0.5f);
  // Again from 0: still running at 1.1 s, over at 1.2 s.
  EXPECT_EQ(t.menu.catch_cues.second.run, CueRun::Running);
  (void)t.step(1.1f);
  EXPECT_EQ(t.menu.catch_cues.second.run, CueRun::Running);
  (void)t.step(0.1f);
  EXPECT_EQ(t.menu.catch_cues.second.run, CueRun::Idle);
  (void)t.step(60.0f);
  EXPECT_FALSE(t.menu.catch_cues.timed);
}

TEST(VisitorCues, AFirstCatchsTileFillRunsOnceTheSchoolPageShowsItsSpecies) {
  Tank t;
  const std::uint64_t clownfish = slug("clownfish");
  Cast cast;
  cast.owned = {clownfish};
  t.in.cast = &cast;
  CaughtEntry first;
  first.key = "clownfish";
  first.count = 1;
  t.collection.caught.push_back(first);
  arm_catch_cues(t.cues, t.menu, catch_effects(shipped_lab_ideas(), t.collection, "clownfish-1", clownfish, {50, 60}));
  t.menu.open = true;
  t.menu.place = Place::Aquarium;
  t.menu.place_tab = PlaceTab::School;
  (void)t.step(0.6f);
  ASSERT_EQ(t.menu.catch_cues.second.run, CueRun::Running);
  (void)t.step(0.6f);
  const std::optional<SingledOut> lit = new_fish_highlight(t.menu, cast.owned);
  ASSERT_TRUE(lit);
  EXPECT_EQ(lit->id, clownfish);
  // Started at 0 by the first step, then 0.6 of 1.2 s: half.
  EXPECT_FLOAT_EQ(lit->amount, 0.5f);
  (void)t.step(0.6f);
  EXPECT_FALSE(new_fish_highlight(t.menu, cast.owned));  // 1.2 s on: over
}

TEST(VisitorCues, TheTileFillWaitsForASpeciesOfTheWildPool) {
  Tank t;
  // The page and tab are right for the fill and no fish is selected, so the species is what holds
  // it back; the cue stays waiting and is not dropped.
  t.menu.catch_cues.second = {CueRun::Waiting, zazirav_species, 0.0f};
  t.menu.open = true;
  t.menu.place = Place::Collection;
  t.menu.place_tab = PlaceTab::Grid;
  (void)t.step();
  EXPECT_EQ(t.menu.catch_cues.second.run, CueRun::Waiting);
}

}  // namespace
}  // namespace kelvane
