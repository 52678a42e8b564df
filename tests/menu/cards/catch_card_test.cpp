/*
 * Follows the card shown for a caught fish from its pop to its fade, mostly without a running
 * game. The helpers build a SizeLabel, fixed landing times and a world with one landing fish; draw
 * renders the card and keeps the commands for the tests to read. Age drives what is drawn: the pop
 * is due at form_for + pop_delay, and once state is 1 the time since closed_at decides how far the
 * card has gone. step_catch_card makes that move from open to closing from the fish's phase, and
 * the last test joins world, menu and card through the menu's own functions.
 */
#include "menu/cards/catch_card.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "ui/canvas_fixture.h"
#include "menu/cards/glance_card.h"
#include "school/world.h"
#include "species/species_table.h"
#include "menu/panel_action.h"

namespace kelvane {
namespace {

using test::canvas_on;
using test::commands_of;

// The slug must be in the species table, as the result is used without a check.
std::uint64_t species_of(std::string_view slug) { return *find_species(slug); }

PanelInputs window(float w, float h) {
  PanelInputs in;
  in.width = w;
  in.height = h;
  return in;
}

// Fixed times that the expected numbers below are worked out from: the pop is due at 0.8 + 0.2 = 1
// s. A change here shifts the ages at which the tests look.
Landing landing_times() {
  Landing landing;
  landing.form_for = 0.8f;
  landing.pop_delay = 0.2f;
  landing.fade_for = 0.5f;
  landing.splash_for = 1.2f;
  landing.break_for = 1.0f;
  return landing;
}

// The default 809 mm is a middling kingfish, so the card carries no size marks unless another
// length is given.
SizeLabel kingfish_card(float age, std::uint32_t length = 809) {
  SizeLabel card = size_label({species_of("kingfish"), Variant::Normal}, 300.0f, 300.0f, length, std::nullopt, 40.0f, 0);
  card.new_fish = true;
  card.age = age;
  return card;
}

struct Drawn {
  PanelFrame frame;
  std::vector<cmd::Card> cards;
  std::vector<cmd::Text> texts;
  // The texts in the order they were drawn, which the badge test relies on.
  std::vector<std::string> words() const {
    std::vector<std::string> out;
    for (const cmd::Text& t : texts) out.push_back(t.text);
    return out;
  }
};

// An age of 5 s, used throughout, is well past the pop and gives the settled card to compare with.
Drawn draw(const SizeLabel& card, const CardMode& mode = {}, bool animations_off = false,
           const PanelInputs& in = window(800, 600)) {
  Drawn drawn;
  Canvas canvas = canvas_on(drawn.frame);
  draw_catch_glance(canvas, card, mode, landing_times(), in, false, animations_off);
  drawn.cards = commands_of<cmd::Card>(drawn.frame);
  drawn.texts = commands_of<cmd::Text>(drawn.frame);
  return drawn;
}

TEST(CatchCard, Lengths) {
  // Lengths are in millimetres. Below 1000 they read as centimetres with one decimal, from there
  // as metres with two, and a half rounds up: 1005 gives 1.01 and 12345 gives 12.35.
  const std::tuple<std::uint32_t, const char*, const char*> cases[] = {
      {999, "99.9", "cm"}, {1000, "1.00", "m"}, {1005, "1.01", "m"}, {453, "45.3", "cm"},
      {1234, "1.23", "m"}, {2000, "2.00", "m"}, {5, "0.5", "cm"},    {12345, "12.35", "m"},
  };
  for (const auto& [mm, number, unit] : cases) {
    const CatchLengthText text = catch_length_text(mm);
    EXPECT_EQ(text.number, number) << mm;
    EXPECT_EQ(text.unit, unit) << mm;
  }
}

TEST(CatchCard, Weights) {
  // The unit is chosen after rounding, so 999.5 g reads "1.0 kg" and not "1000 g". The decimal
  // goes once the rounded number has three digits before the point: 99949 g is "99.9 kg", 99950 g
  // is "100 kg".
  const std::pair<float, const char*> cases[] = {
      {9.95f, "10 g"},       {9.9f, "9.9 g"},     {999.5f, "1.0 kg"}, {999.4f, "999 g"},
      {99949.0f, "99.9 kg"}, {99950.0f, "100 kg"}, {999500.0f, "1.0 t"}, {2500000.0f, "2.5 t"},
  };
  for (const auto& [grams, text] : cases) EXPECT_EQ(catch_weight_text(grams), text) << grams;
}

TEST(CatchCard, TheAlbinosNameIsTitleCased) {
  SizeLabel card = size_label({species_of("clownfish"), Variant::Albino}, 300.0f, 300.0f, 100, std::nullopt, 40.0f, 0);
  card.age = 5.0f;
  const Drawn drawn = draw(card);
  const std::vector<std::string> words = drawn.words();
  EXPECT_NE(std::ranges::find(words, "Albino Orange Clownfish"), words.end());
}

TEST(CatchCard, BadgesAndTheTopRow) {
  SizeLabel card = kingfish_card(5.0f);
  // Drawing order: the rarity tag and the badge in the top row, then the name, then number, unit
  // and weight.
  EXPECT_EQ(draw(card).words(), (std::vector<std::string>{"Common", "New fish", "Yellowtail Kingfish", "80.9", "cm", "7.3 kg"}));
  EXPECT_EQ(draw(card).cards.at(0).rect.h, 112.0f);
  card.new_fish = false;
  card.new_record = true;
  EXPECT_EQ(draw(card).words().at(1), "New record");
  card.new_record = false;  // a shorter repeat: the tag alone
  EXPECT_EQ(draw(card).words().at(1), "Yellowtail Kingfish");
  EXPECT_EQ(draw(card).cards.at(0).rect.h, 112.0f);
  card.rarity = no_rarity;  // neither: 24 points shorter
  EXPECT_EQ(draw(card).words().front(), "Yellowtail Kingfish");
  // The top row takes 24 points, so without tag and badge the height falls from 112 to 88.
  EXPECT_EQ(draw(card).cards.at(0).rect.h, 88.0f);
  card.new_fish = true;  // a badge without a tag stands at the left
  const Drawn badge = draw(card);
  EXPECT_EQ(badge.texts.at(0).text, "New fish");
  EXPECT_EQ(badge.texts.at(0).left, badge.texts.at(1).left);
}

TEST(CatchCard, TheNumberItsUnitAndTheWeightShareABaseline) {
  const Drawn drawn = draw(kingfish_card(5.0f));
  ASSERT_EQ(drawn.texts.size(), 6u);
  const cmd::Text& number = drawn.texts[3];
  const cmd::Text& unit = drawn.texts[4];
  const cmd::Text& weight = drawn.texts[5];
  const UiFonts& fonts = test::test_fonts();
  // The three texts have sizes 26, 15 and 13, so equal tops would not line up; each top plus its
  // own baseline must agree.
  const float base = number.top + card_baseline(fonts, 26.0f);
  EXPECT_NEAR(unit.top + card_baseline(fonts, 15.0f), base, 0.5f);
  EXPECT_NEAR(weight.top + card_baseline(fonts, 13.0f), base, 0.5f);
  EXPECT_NE(unit.top, number.top);
  // Tops lie on whole points, which is why the baselines above may differ by up to half a point.
  EXPECT_EQ(unit.top, std::round(unit.top));
  EXPECT_GT(unit.left, number.left);
  EXPECT_GT(weight.left, unit.left);
}

TEST(CatchCard, SizeMarks) {
  const std::uint64_t kingfish = species_of("kingfish");
  // 0.7 of 80 cm and less is small; from 0.7 + 5 × 0.55 / 6 of it large.
  const SizeLabel small = size_label({kingfish, Variant::Normal}, 300, 300, 500, std::nullopt, 40, 0);
  // Large begins at 0.7 + 0.458 = 1.158 times 80 cm, about 92.7 cm, so 1000 mm is over it; small
  // ends at 56 cm, so 500 mm is under it. The default 809 mm lies between and gets no marks.
  const SizeLabel large = size_label({kingfish, Variant::Normal}, 300, 300, 1000, std::nullopt, 40, 0);
  ASSERT_EQ(small.size_word, 0);
  ASSERT_EQ(large.size_word, 2);
  // Counts the small square-cornered quads the mark is built from, told apart from the card's
  // other quads by size and radius.
  const auto cells = [](SizeLabel card) {
    card.age = 5.0f;
    const Drawn drawn = draw(card);
    std::size_t n = 0;
    for (const cmd::GlassRect& q : commands_of<cmd::GlassRect>(drawn.frame))
      if (q.rect.w <= 14.0f && q.rect.h <= 6.0f && q.radius == 0.0f) ++n;
    return n;
  };
  EXPECT_EQ(cells(small), 5u);
  EXPECT_EQ(cells(large), 8u);
  EXPECT_EQ(cells(kingfish_card(5.0f)), 0u);
}

TEST(CatchCard, ItPopsOnceItsBubbleHasFormed) {
  // Due at form_for + pop_delay = 1 s: before it, nothing on its own.
  EXPECT_TRUE(draw(kingfish_card(0.9f)).frame.draw.empty());
  // At 1.2 s the pop is under way and the card is still narrower than when settled.
  const Drawn popping = draw(kingfish_card(1.2f));
  ASSERT_EQ(popping.cards.size(), 1u);
  EXPECT_LT(popping.cards[0].rect.w, draw(kingfish_card(5.0f)).cards[0].rect.w);
  // Following the bubble it shows with the overlay's visibility, the lens round the bubble.
  CardMode following;
  following.kind = CardMode::Kind::Following;
  following.visibility = 0.5f;
  following.centre = {300.0f, 300.0f};
  following.radius = 36.0f;
  // At 0.4 s the pop is not yet due, so it is the following mode that makes the card show. Its
  // opacity is the card's usual 0.92 times the visibility of 0.5.
  const Drawn riding = draw(kingfish_card(0.4f), following);
  ASSERT_EQ(riding.cards.size(), 1u);
  EXPECT_EQ(riding.cards[0].form, 0);
  EXPECT_EQ(riding.cards[0].values[0], 36.0f);
  EXPECT_FLOAT_EQ(riding.cards[0].fill[3], 0.92f * 0.5f);
  following.visibility = 0.0f;
  EXPECT_TRUE(draw(kingfish_card(0.4f), following).frame.draw.empty());
  // With animations off, full size the moment the pop is due.
  EXPECT_EQ(draw(kingfish_card(1.01f), {}, true).cards.at(0).rect, draw(kingfish_card(5.0f)).cards.at(0).rect);
  // Switching animations off skips the growth but does not bring the pop forward.
  EXPECT_TRUE(draw(kingfish_card(0.99f), {}, true).frame.draw.empty());
}

TEST(CatchCard, AClosingCardKeepsItsShapeAndIsThrownOutward) {
  // With the fish at 300 the card has room on its right; at 700 in an 800-wide window it stands on
  // the left.
  for (const float x : {300.0f, 700.0f}) {
    SizeLabel card = kingfish_card(1.3f);
    card.x = x;
    const PanelRect open = draw(card).cards.at(0).rect;
    card.state = 1;
    // Closed at its present age, so no time has passed and the card must not jump.
    card.closed_at = 1.3f;
    // Without any speed of its own the card is still thrown at least 40 points; the checks ask for
    // 39 to allow for rounding.
    card.velocity = {0.0f, 0.0f};
    EXPECT_EQ(draw(card).cards.at(0).rect, open) << x;
    card.age = 1.3f + 0.75f;
    const Drawn thrown = draw(card);
    ASSERT_EQ(thrown.cards.size(), 1u);
    const PanelRect r = thrown.cards[0].rect;
    EXPECT_NEAR(r.h, open.h, 1.0f) << x;
    if (x < 500.0f) {
      EXPECT_GE(r.x, open.x + 39.0f);  // right of the fish: thrown right, at least 40 points
    } else {
      EXPECT_LE(r.x + r.w, open.x + open.w - 39.0f);  // left of it: thrown left
    }
  }
}

TEST(CatchCard, WithAnimationsOffAClosingCardFadesAtOnceWithoutADrop) {
  SizeLabel card = kingfish_card(2.25f);
  card.state = 1;
  card.closed_at = 2.0f;
  // A speed that would carry the card off if it were animated; the unchanged rectangle below shows
  // it is ignored.
  card.velocity = {300.0f, 0.0f};
  const Drawn drawn = draw(card, {}, true);
  ASSERT_EQ(drawn.cards.size(), 1u);
  EXPECT_EQ(drawn.cards[0].rect, draw(kingfish_card(5.0f)).cards.at(0).rect);
  // Closed for 0.25 s of a 0.5 s fade, so half of the 0.92 opacity is left.
  EXPECT_NEAR(drawn.cards[0].fill[3], 0.92f * 0.5f, 1e-4f);
  EXPECT_EQ(drawn.cards[0].form, -1);  // no ring
}

// One fish in the given phase of its landing, heading along x from (400, 300), with outer radius
// 50 and circle radius 20.
World landing_world(std::uint32_t phase, float clock) {
  World world = new_world(800.0f, 600.0f, 1);
  Fish fish;
  fish.key = "kingfish/fish-0";
  fish.phase = phase;
  fish.path.leg_clock = clock;
  fish.path.centre = {400.0f, 300.0f};
  fish.path.outer_radius = 50.0f;
  fish.path.circle_radius = 20.0f;
  fish.path.end_heading = 0.0f;
  world.fish.push_back(fish);
  return world;
}

TEST(CatchCard, LandingBubble) {
  const Landing landing = landing_times();
  // With no fish in the world there is no bubble, which phase 2 stands for.
  EXPECT_EQ(landing_bubble(new_world(800.0f, 600.0f, 1), landing).phase, 2u);
  LandingBubble b = landing_bubble(landing_world(first_leg, 0.0f), landing);
  EXPECT_EQ(b.phase, 0u);
  EXPECT_FLOAT_EQ(b.radius, 30.0f);  // R − D
  // form_for is 0.8, yet the bubble is complete at 0.6, so the cap and not the landing time
  // decides.
  b = landing_bubble(landing_world(first_leg, 0.6f), landing);  // the form time is held to 0.6 s
  EXPECT_FLOAT_EQ(b.radius, 50.0f);
  EXPECT_EQ(b.progress, 1.0f);
  b = landing_bubble(landing_world(second_leg, 0.6f), landing);  // still for the first 60 %
  EXPECT_EQ(b.phase, 1u);
  EXPECT_FLOAT_EQ(b.radius, 50.0f);
  EXPECT_EQ(b.centre, (Vec2{400.0f, 300.0f}));
  b = landing_bubble(landing_world(second_leg, 1.0f), landing);
  EXPECT_FLOAT_EQ(b.radius, 60.0f);  // 1.2 R
  EXPECT_FLOAT_EQ(b.centre.x, 410.0f);  // 0.2 R along the heading
}

TEST(CatchCard, TheCardFollowsItsBubbleThenLingers) {
  const Landing landing = landing_times();
  World world = landing_world(first_leg, 0.3f);
  SizeLabel card = kingfish_card(0.0f);
  ASSERT_TRUE(step_catch_card(card, 0.1f, world, landing));
  const LandingBubble b = landing_bubble(world, landing);
  EXPECT_EQ(card.x, b.centre.x);
  EXPECT_EQ(card.ring_size, b.radius);
  // The card starts at x 300 with ring size 40 and takes the bubble's place in a single step, so
  // its speed is the whole jump over 0.1 s, 1000 points a second.
  EXPECT_FLOAT_EQ(card.velocity[0], (400.0f - 300.0f) / 0.1f);
  EXPECT_FLOAT_EQ(card.radius_rate, (b.radius - 40.0f) / 0.1f);
  const std::array<float, 2> velocity = card.velocity;
  // A step of no length has no speed to measure, and dividing by it would spoil the values a later
  // throw uses.
  ASSERT_TRUE(step_catch_card(card, 0.0f, world, landing));  // dt 0 keeps the speeds
  EXPECT_EQ(card.velocity, velocity);
  // The fish swimming free is what closes the card.
  world.fish[0].phase = swimming_free;
  ASSERT_TRUE(step_catch_card(card, 0.1f, world, landing));
  EXPECT_EQ(card.state, 1u);
  EXPECT_FLOAT_EQ(card.closed_at, 0.1f);  // the age before this step
  // It stays while its linger age is below max(1.2, 0.5 + 0.465): 0.1 s to 1.1 s.
  int frames = 1;
  while (step_catch_card(card, 0.1f, world, landing)) ++frames;
  EXPECT_EQ(frames, 11);
  EXPECT_FLOAT_EQ(card.closed_at, 0.1f);  // set once
}

// Nothing would ever close a card that waits for a fish that is not there, so the first step
// closes it, at age 0.
TEST(CatchCard, ACardMadeWithNoFishLandingStartsLingeringAtOnce) {
  SizeLabel card = kingfish_card(0.0f);
  ASSERT_TRUE(step_catch_card(card, 0.1f, new_world(800.0f, 600.0f, 1), landing_times()));
  EXPECT_EQ(card.state, 1u);
  EXPECT_EQ(card.closed_at, 0.0f);
}

TEST(CatchCard, ThePanelBuilderDrawsTheCardOnItsBubbleAndMakesTheBubbleAControl) {
  // The clock of 0.7 is past the 0.6 s cap, so the bubble has its full radius of 50.
  const World world = landing_world(first_leg, 0.7f);
  Tune tune;
  tune.landing = landing_times();
  tune.ring_size = 40.0f;
  PanelInputs in = window(800, 600);
  in.tuning = &tune;
  MenuState menu;
  menu.catch_card = kingfish_card(1.5f);
  PanelFrame frame;
  Canvas canvas = canvas_on(frame);
  draw_menu_catch_card(canvas, world, menu, in);
  register_catch_bubble(canvas, world, menu, in);
  const auto cards = commands_of<cmd::Card>(frame);
  ASSERT_EQ(cards.size(), 1u);
  EXPECT_EQ(cards[0].values[2], 400.0f);  // the lens round the bubble
  EXPECT_EQ(cards[0].values[0], 50.0f);
  ASSERT_EQ(frame.hits.size(), 1u);
  // The control is the square round the bubble: centre (400, 300) less and plus 50.
  EXPECT_EQ(frame.hits[0].rect, (PanelRect{350.0f, 250.0f, 100.0f, 100.0f}));
  EXPECT_EQ(frame.hits[0].action, PanelAction{act::CatchBubble{}});
  // An open menu takes the bubble's control away, so clicks there belong to the menu.
  menu.open = true;
  PanelFrame open_frame;
  Canvas open_canvas = canvas_on(open_frame);
  register_catch_bubble(open_canvas, world, menu, in);
  EXPECT_TRUE(open_frame.hits.empty());
  // Closing, the burst plays where the fish was.
  menu.catch_card->state = 1;
  menu.catch_card->closed_at = 1.0f;
  PanelFrame closing;
  Canvas closing_canvas = canvas_on(closing);
  // This world has no fish, so the burst must take its place from the card itself.
  draw_menu_catch_card(closing_canvas, new_world(800.0f, 600.0f, 1), menu, in);
  EXPECT_GT(commands_of<cmd::GlassRect>(closing).size(), 100u);
}

}  // namespace
}  // namespace kelvane
