/*
 * Checks the card shown beside a glanced fish in stages: its words, its size, its place in the
 * window, and the commands drawn for it at given moments of the glance's clock. The early tests
 * call the word, size and placement functions directly. The later ones build a GlanceState with
 * open_glance, pass it through draw and compare the recorded cards, texts and hit regions with
 * worked numbers; each draw starts from an empty frame. The last test enters through the menu's
 * panel builder, so that the school count comes from a World.
 */
#include "menu/cards/glance_card.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "ui/canvas_fixture.h"
#include "menu/cards/glance_marks.h"
#include "school/world.h"
#include "species/species_table.h"
#include "text/text_layout.h"
#include "menu/panel_action.h"

namespace kelvane {
namespace {

using test::canvas_on;
using test::commands_of;

std::uint64_t species_of(std::string_view slug) { return *find_species(slug); }

// With the default corner, an 800 × 600 window has its menu button at (736, 536), 48 on a side,
// which leaves 16 to the right of it and below it; the placement numbers further down rest on
// this.
PanelInputs window(float w, float h, MenuCorner corner = MenuCorner::BottomRight) {
  PanelInputs in;
  in.width = w;
  in.height = h;
  in.corner = corner;
  return in;
}

TEST(GlanceCard, ClownfishWords) {
  PanelFrame frame;
  const Canvas canvas = canvas_on(frame);
  const GlanceWords words = glance_words(canvas, species_of("clownfish"), 3);
  EXPECT_EQ(words.name, "Orange Clownfish");
  EXPECT_EQ(words.school, "in your school, ×3");
  EXPECT_EQ(words.home, "Western Pacific");
  EXPECT_EQ(words.chips, (std::vector<std::string>{"11 cm", "darting", "skittish"}));
  EXPECT_EQ(words.rarity, 0);
  // A count of 0 reads the same as 1: the number in the words does not go below 1.
  EXPECT_EQ(glance_words(canvas, species_of("clownfish"), 0).school, "in your school, ×1");
  const GlanceWords trout = glance_words(canvas, species_of("trout"), 1);
  EXPECT_EQ(trout.name, "Rainbow Trout");
  EXPECT_EQ(trout.chips, (std::vector<std::string>{"60 cm", "fast", "bold"}));
}

TEST(GlanceCard, TypicalLengths) {
  const std::pair<const char*, std::optional<std::string>> cases[] = {
      {"whale-shark", "10 m"},    {"lionfish", "46 cm"}, {"neon-tetra", "3 cm"},  // 2.5 rounds away from zero
      {"tuna", "1.6 m"},          {"great-white-shark", "4.8 m"}, {"clownfish", "11 cm"},
      {"mahi-mahi", "1 m"},       {"green-moray", "92 cm"},        {"Zazirav", std::nullopt},
  };
  for (const auto& [slug, text] : cases) {
    // Zazirav's id comes from a constant, so its name in the table is a marker, not a slug to look
    // up. It has no length text at all: nullopt, not an empty string.
    const std::uint64_t s = std::string_view(slug) == "Zazirav" ? zazirav_species : species_of(slug);
    EXPECT_EQ(species_length_text(s), text) << slug;
  }
}

TEST(GlanceCard, MoveWords) {
  const std::pair<const char*, const char*> cases[] = {
      {"green-moray", "retreating"}, {"koi", "calm"},         {"tuna", "calm"},  // no row
      {"southern-rock-lobster", "flipping"}, {"kingfish", "fast"}, {"barramundi", "lunging"},
      {"anglerfish", "diving"},      {"whale-shark", "gliding"}, {"clownfish", "darting"},
  };
  for (const auto& [slug, word] : cases) EXPECT_EQ(move_word(species_of(slug)), word) << slug;
  EXPECT_EQ(move_word(zazirav_species), "calm");
}

TEST(GlanceCard, HomeRows) {
  PanelFrame frame;
  const Canvas canvas = canvas_on(frame);
  EXPECT_EQ(glance_home(canvas, "Western Pacific from Queensland"), "Western Pacific");
  EXPECT_EQ(glance_home(canvas, "Coral Sea,, from Queensland"), "Coral Sea");
  EXPECT_EQ(glance_home(canvas, "Coral Sea"), "Coral Sea");  // no " from ": the whole range
  // A long range is one line, cut with "…"; a comma where it breaks is dropped.
  const std::string cut = glance_home(canvas, "Indian Ocean, Red Sea, Arabian Gulf, Andaman Sea, Java Sea and beyond");
  EXPECT_TRUE(cut.ends_with("…")) << cut;
  EXPECT_EQ(cut.find(",…"), std::string::npos) << cut;
  // The whole row is 280 wide; the word "from", a gap of 4 and the "…" come off that and leave the
  // room for the range itself. The cut text already ends in "…", so the check below adds that
  // width back.
  const float width = 280.0f - text_width(canvas.fonts, canvas.look, "from", glance_body) - 4.0f -
                      text_width(canvas.fonts, canvas.look, "…", glance_body);
  EXPECT_LE(text_width(canvas.fonts, canvas.look, cut, glance_body), width + text_width(canvas.fonts, canvas.look, "…", glance_body));
  EXPECT_EQ(glance_home(canvas, ""), "");
}

TEST(GlanceCard, CardSizeGrowsWithItsRows) {
  PanelFrame frame;
  const Canvas canvas = canvas_on(frame);
  GlanceWords words = glance_words(canvas, species_of("clownfish"), 3);
  // With all its rows the card is 128 high. The home row and the chips take 24 each, so removing
  // them in turn gives 104 and then 80.
  const CardSize full = glance_card_size(canvas, words);
  EXPECT_EQ(full.height, 128.0f);
  EXPECT_EQ(std::fmod(full.width, 4.0f), 0.0f);
  words.home.reset();
  EXPECT_EQ(glance_card_size(canvas, words).height, 104.0f);
  words.chips.clear();
  EXPECT_EQ(glance_card_size(canvas, words).height, 80.0f);
}

TEST(GlanceCard, Placement) {
  const PanelInputs in = window(800.0f, 600.0f);
  struct Case {
    const char* name;
    float x, y, r, w, h;
    PanelInputs in;
    PanelRect rect;
    bool on_right;
  };
  // The card overlaps the fish's circle by 4: on the right it starts at 300 + 30 − 4 = 326, on the
  // left it ends at 700 − 30 + 4 = 674 and so starts at 474. It is centred on the fish, 300 − 64 =
  // 236, then held between 44 and 8 above the window's bottom, 600 − 8 − 80 = 512. In the last row
  // centring gives 500 and the button asks for 448, but the card must reach 24 below the fish, so
  // it stops at 540 + 24 − 80 = 484.
  const Case cases[] = {
      {"right of the fish", 300, 300, 30, 200, 128, in, {326, 236, 200, 128}, true},
      {"left near the right edge", 700, 300, 30, 200, 128, in, {474, 236, 200, 128}, false},
      {"clamped under the top row", 300, 50, 30, 200, 128, in, {326, 44, 200, 128}, true},
      {"clamped above the bottom", 300, 590, 30, 200, 80, in, {326, 512, 200, 80}, true},
      // Over the menu button (736, 536, 48, 48): both sides fit, so the other side.
      {"flips off the button", 560, 540, 30, 200, 104, in, {334, 488, 200, 104}, false},
      // Neither side fits: it moves up toward the button's top (448), held to still span the fish.
      {"moves above the button", 20, 540, 10, 780, 80, in, {12, 484, 780, 80}, true},
  };
  for (const Case& c : cases) {
    const GlancePlace place = place_glance_card(c.x, c.y, c.r, c.w, c.h, c.in);
    EXPECT_EQ(place.rect, c.rect) << c.name;
    EXPECT_EQ(place.on_right, c.on_right) << c.name;
  }
  // A top corner's button pushes the card below it.
  const PanelInputs top = window(800.0f, 600.0f, MenuCorner::TopRight);
  const GlancePlace below = place_glance_card(20.0f, 60.0f, 10.0f, 780.0f, 80.0f, top);
  EXPECT_EQ(below.rect.y, 44.0f);  // 44 + 48 + 8 = 100, held to span the fish: at most 60 − 24 = 36, then the top row
}

// The phase keeps its default, which stands for open. A radius of 30 matches most of the Placement
// cases, so a card to the right of a fish at 300 again starts at 326. A clock of 2 is past 1.2 s,
// when the card has finished growing.
GlanceState open_glance(std::string_view slug, Vec2 pos, float clock) {
  GlanceState glance;
  glance.key = std::string(slug) + "/fish-0";
  glance.species = species_of(slug);
  glance.pos = pos;
  glance.clock = clock;
  glance.radius = 30.0f;
  return glance;
}

struct Drawn {
  PanelFrame frame;
  std::vector<cmd::Card> cards;
  std::vector<cmd::Text> texts;
};

Drawn draw(const GlanceState& glance, const PanelInputs& in, GlanceCardSetting setting = {}) {
  Drawn drawn;
  Canvas canvas = canvas_on(drawn.frame);
  draw_fish_glance(canvas, glance, in, setting);
  drawn.cards = commands_of<cmd::Card>(drawn.frame);
  drawn.texts = commands_of<cmd::Text>(drawn.frame);
  return drawn;
}

TEST(GlanceCard, TheOpenCardShowsItsWordsAtTheirPlaces) {
  GlanceCardSetting setting;
  setting.school_count = 3;
  const Drawn drawn = draw(open_glance("clownfish", {300, 300}, 2.0f), window(800, 600), setting);
  ASSERT_EQ(drawn.cards.size(), 1u);
  const cmd::Card& card = drawn.cards[0];
  EXPECT_EQ(card.form, 0);  // with its lens round the fish
  EXPECT_EQ(card.values[2], 300.0f);
  EXPECT_EQ(card.values[3], 300.0f);
  EXPECT_EQ(card.radius, 24.0f);
  EXPECT_FLOAT_EQ(card.fill[3], 0.92f);
  EXPECT_EQ(card.rect.x, 326.0f);
  EXPECT_EQ(card.rect.h, 128.0f);
  std::vector<std::string> texts;
  for (const cmd::Text& t : drawn.texts) texts.push_back(t.text);
  // The texts come in draw order and the separators are texts of their own, so index 2 is the name
  // and index 5 the first chip in the checks below.
  EXPECT_EQ(texts, (std::vector<std::string>{"Common", "in your school, ×3", "Orange Clownfish", "from", "Western Pacific",
                                             "11 cm", " · ", "darting", " · ", "skittish"}));
  EXPECT_EQ(drawn.texts[2].left, 342.0f);  // X + 16
  EXPECT_EQ(drawn.texts[2].top, card.rect.y + 36.0f);
  EXPECT_EQ(drawn.texts[5].top, card.rect.y + 92.0f);
  ASSERT_EQ(drawn.frame.hits.size(), 1u);
  EXPECT_EQ(drawn.frame.hits[0].rect, card.rect);
  EXPECT_EQ(drawn.frame.hits[0].action, PanelAction{act::Glance{species_of("clownfish")}});
  // The menu open: a stronger tint.
  setting.menu_open = true;
  EXPECT_FLOAT_EQ(draw(open_glance("clownfish", {300, 300}, 2.0f), window(800, 600), setting).cards[0].fill[3], 0.94f);
}

TEST(GlanceCard, NoControlBeforeSixTenthsOfASecondNorWhileClosing) {
  EXPECT_TRUE(draw(open_glance("trout", {300, 300}, 0.55f), window(800, 600)).frame.hits.empty());
  EXPECT_EQ(draw(open_glance("trout", {300, 300}, 0.6f), window(800, 600)).frame.hits.size(), 1u);
  GlanceState closing = open_glance("trout", {300, 300}, 0.1f);
  closing.phase = glance_closing;
  // In a closing glance the clock counts from the start of the close, and open_time holds how long
  // it was open. After 2 s open the shrink takes 0.3 s, so at 0.1 s the card is still drawn but
  // has no hit region.
  closing.open_time = 2.0f;
  const Drawn drawn = draw(closing, window(800, 600));
  EXPECT_TRUE(drawn.frame.hits.empty());
  EXPECT_EQ(drawn.cards.size(), 1u);
}

TEST(GlanceCard, ACardOnTheLeftKeepsItsRightEdgeWhileItGrows) {
  const PanelInputs in = window(800, 600);
  GlanceState glance = open_glance("trout", {700, 300}, 2.0f);
  const PanelRect final_rect = draw(glance, in).cards.at(0).rect;
  for (const float clock : {0.35f, 0.45f, 0.6f, 0.8f, 1.0f}) {
    glance.clock = clock;
    const GlanceLook look = glance_look(glance, false);
    const Drawn drawn = draw(glance, in);
    ASSERT_EQ(drawn.cards.size(), 1u) << clock;
    const PanelRect r = drawn.cards[0].rect;
    // The spring can carry size past 1; the cap keeps the expected edge at its resting place
    // during the overshoot.
    const float o = std::min(look.size, 1.0f);
    // x0 runs from the fish's centre to the card's final left edge. With o times the final width
    // added, the right edge is at 700 + (674 − 700) × o: 687 at half size, 674 at rest.
    const float x0 = 700.0f + (final_rect.x - 700.0f) * o;
    EXPECT_NEAR(r.x + r.w, x0 + o * final_rect.w, 1e-3f) << clock;
    EXPECT_LT(r.x + r.w, 700.0f) << clock;
  }
}

TEST(GlanceCard, WithAnimationsOffTheCardFadesInAtFullSize) {
  GlanceCardSetting setting;
  setting.animations_off = true;
  const PanelInputs in = window(800, 600);
  const PanelRect final_rect = draw(open_glance("trout", {300, 300}, 2.0f), in).cards.at(0).rect;
  // The fade begins at 0.3 s and lasts 0.15 s, so 0.375 s is its midpoint: the card's 0.92 and the
  // text's 1 are both halved, while the rectangle is already the final one.
  const Drawn half = draw(open_glance("trout", {300, 300}, 0.375f), in, setting);
  ASSERT_EQ(half.cards.size(), 1u);
  EXPECT_EQ(half.cards[0].rect, final_rect);
  EXPECT_NEAR(half.cards[0].fill[3], 0.92f * 0.5f, 1e-5f);
  EXPECT_NEAR(half.texts.at(0).colour[3], 0.5f, 1e-5f);
}

TEST(GlanceCard, AGlanceClosedEarlyShowsOnlyTheBurst) {
  GlanceState glance = open_glance("trout", {300, 300}, 0.0f);
  glance.phase = glance_closing;
  // The pop is 0 for a glance open up to 0.3 s, so after 0.2 s there is no card to shrink and the
  // burst starts at clock 0.
  glance.open_time = 0.2f;
  GlanceCardSetting setting;
  setting.splash_for = 0.5f;
  setting.splash = 12.0f;
  const Drawn drawn = draw(glance, window(800, 600), setting);
  EXPECT_TRUE(drawn.cards.empty());
  EXPECT_TRUE(drawn.texts.empty());
  EXPECT_EQ(commands_of<cmd::GlassRect>(drawn.frame).size() > 0, true);
  glance.clock = 0.5f;  // the burst is over
  EXPECT_TRUE(draw(glance, window(800, 600), setting).frame.draw.empty());
}

TEST(GlanceCard, ACardCoveringItsFishHasNoRing) {
  // Too narrow for either side: the card is held over the fish.
  const Drawn drawn = draw(open_glance("clownfish", {150, 300}, 2.0f), window(300, 600));
  ASSERT_EQ(drawn.cards.size(), 1u);
  EXPECT_EQ(drawn.cards[0].form, -1);
  // The same fish at the same clock, with room for the card on the right. The ring is made of many
  // small quads, so it shows as more than 40 extra ones.
  const Drawn uncovered = draw(open_glance("clownfish", {150, 300}, 2.0f), window(800, 600));
  EXPECT_GT(commands_of<cmd::GlassRect>(uncovered.frame).size(), commands_of<cmd::GlassRect>(drawn.frame).size() + 40);
}

TEST(GlanceCard, ASpeciesThatIsNotWildDrawsNothing) {
  // The whole draw list is checked, not just the cards, so no ring or text may be left behind
  // either.
  EXPECT_TRUE(draw(open_glance("tuna", {300, 300}, 2.0f), window(800, 600)).frame.draw.empty());
}

TEST(GlanceCard, ThePanelBuilderCountsTheSchoolsFishOfTheSpecies) {
  World world = new_world(800.0f, 600.0f, 1);
  // The last key has a visitor's prefix, so four clownfish in the world still make a school of 3.
  for (const char* key : {"clownfish/fish-0", "clownfish/fish-1", "clownfish/fish-2", "\x1fwild/clownfish-1"}) {
    Fish fish;
    fish.key = key;
    fish.species = species_of("clownfish");
    world.fish.push_back(fish);
  }
  MenuState menu;
  menu.glance.card = open_glance("clownfish", {300, 300}, 2.0f);
  PanelFrame frame;
  Canvas canvas = canvas_on(frame);
  draw_menu_glance(canvas, world, menu, window(800, 600));
  const auto texts = commands_of<cmd::Text>(frame);
  EXPECT_TRUE(std::ranges::any_of(texts, [](const cmd::Text& t) { return t.text == "in your school, ×3"; }));
}

}  // namespace
}  // namespace kelvane
