/*
 * Checks how a landing is drawn by reading back the glass rectangles it leaves in a PanelFrame. A
 * single bubble is probed at chosen progress values through pop, and the palette is checked
 * against the ring style. For the full landing, landing_inputs supplies fixed times and sizes,
 * landing_menu a card at (300, 300) with a given age and state, and bubble_world a fish on its
 * first leg. draw_landing takes all three, and its result is measured or compared as a whole draw
 * list.
 */
#include "menu/cards/landing_show.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "ui/canvas_fixture.h"
#include "menu/cards/catch_card.h"
#include "school/world.h"
#include "species/species_table.h"

namespace kelvane {
namespace {

using test::canvas_on;
using test::commands_of;

// Uses a fresh frame on each call, so the rectangles belong to progress t alone. They come back in
// draw order, which the droplet indices below rely on.
std::vector<cmd::GlassRect> pop(float t) {
  PanelFrame frame;
  Canvas canvas = canvas_on(frame);
  draw_pop_bubble(canvas, 100.0f, 100.0f, t, landing_palette(canvas.look));
  return commands_of<cmd::GlassRect>(frame);
}

TEST(LandingShow, ABubbleIsASpriteUntil40PercentThenFourDropletsThenNothing) {
  EXPECT_TRUE(pop(-0.01f).empty());
  EXPECT_GT(pop(0.0f).size(), 4u);
  EXPECT_GT(pop(0.39f).size(), 4u);
  const struct {
    float t;
    float e;  // points out on each axis
  } cases[] = {{0.4f, 5.0f}, {0.7f, 7.0f}};
  for (const auto& [t, e] : cases) {
    const std::vector<cmd::GlassRect> drops = pop(t);
    ASSERT_EQ(drops.size(), 4u) << t;
    // A droplet is 2 points wide, so one centred on 100 starts at 99. The offset grows from 5 by 4
    // over the last 0.6 of t: at 0.7 it is 5 + 4 * 0.5 = 7, which puts the first droplet at 92 and
    // the last at 106.
    EXPECT_EQ(drops[0].rect, (PanelRect{std::round(99.0f - e), std::round(99.0f - e), 2.0f, 2.0f})) << t;
    EXPECT_EQ(drops[3].rect, (PanelRect{std::round(99.0f + e), std::round(99.0f + e), 2.0f, 2.0f})) << t;
    // The fade runs over the same stretch: opacity is 1 at t = 0.4 and 1 - 0.3 / 0.6 = 0.5 at t =
    // 0.7.
    EXPECT_NEAR(drops[0].fill[3], 1.0f - (t - 0.4f) / 0.6f, 1e-5f) << t;
  }
  EXPECT_EQ(pop(0.999f)[3].rect.x, 108.0f);  // nearly 9 out
  EXPECT_TRUE(pop(1.0f).empty());
}

TEST(LandingShow, ThePalettesFollowTheRingStyle) {
  LookState look;
  look.ring_style = RingStyle::Clear;
  EXPECT_EQ(landing_palette(look).rim, 0xFFFFFFu);
  EXPECT_FLOAT_EQ(landing_palette(look).outline_alpha, 0.55f);
  look.ring_style = RingStyle::Dark;
  EXPECT_EQ(landing_palette(look).rim, 0xD8F3F0u);  // the strong text colour
  EXPECT_EQ(landing_palette(look).outline, 0x06141Bu);
  look.ring_style = RingStyle::Auto;
  look.aquarium_look = Look::Light;  // auto over a light aquarium: clear
  EXPECT_EQ(landing_palette(look).rim, 0xFFFFFFu);
}

// The landing's times and sizes, the rest left at zero.
PanelInputs landing_inputs() {
  // PanelInputs keeps a pointer to the tuning, so the Tune must be static to outlive this call.
  static const Tune tune = [] {
    Tune t;
    t.landing.form_for = 0.8f;
    t.landing.break_for = 1.0f;
    t.landing.splash_for = 1.2f;
    t.landing.fade_for = 0.5f;
    t.ring_size = 40.0f;
    t.effects.bubbles = 4;
    return t;
  }();
  PanelInputs in;
  in.tuning = &tune;
  return in;
}

MenuState landing_menu(float age, std::uint32_t state) {
  MenuState menu;
  SizeLabel card = size_label({*find_species("kingfish"), Variant::Normal}, 300.0f, 300.0f, 809, std::nullopt, 40.0f, 0);
  card.age = age;
  card.state = state;
  menu.catch_card = card;
  return menu;
}

TEST(LandingShow, FourRingBubblesStandAtTheTopRightBottomAndLeft) {
  const MenuState menu = landing_menu(0.0f, 1);
  PanelFrame frame;
  Canvas canvas = canvas_on(frame);
  draw_landing(canvas, new_world(800.0f, 600.0f, 1), menu, landing_inputs());
  std::vector<cmd::GlassRect> rects = commands_of<cmd::GlassRect>(frame);
  ASSERT_FALSE(rects.empty());
  // The ring comes first: four sprites, their centres 40 points out.
  const std::size_t sprite = pop(0.0f).size();
  ASSERT_GE(rects.size(), 4 * sprite);
  // Whatever is drawn after the ring is cut off, since it could widen the bounds measured below.
  rects.resize(4 * sprite);
  // The bounds start inside out, so the first rectangle replaces all four.
  float left = 1e9f, right = -1e9f, top = 1e9f, bottom = -1e9f;
  for (const cmd::GlassRect& r : rects) {
    left = std::min(left, r.rect.x);
    right = std::max(right, r.rect.x + r.rect.w);
    top = std::min(top, r.rect.y);
    bottom = std::max(bottom, r.rect.y + r.rect.h);
  }
  // With a radius of 40 and 9 points of half sprite, the ring runs from 251 to 349 on both axes;
  // the tolerance of 1 leaves room for rounding.
  EXPECT_NEAR(left, 300.0f - 40.0f - 9.0f, 1.0f);  // 7 cells and the outline
  EXPECT_NEAR(right, 300.0f + 40.0f + 9.0f, 1.0f);
  EXPECT_NEAR(top, 300.0f - 40.0f - 9.0f, 1.0f);
  EXPECT_NEAR(bottom, 300.0f + 40.0f + 9.0f, 1.0f);
}

// Starts from the same new_world arguments as the worlds it is compared with, so the fish is the
// one difference.
World bubble_world() {
  World world = new_world(800.0f, 600.0f, 1);
  Fish fish;
  fish.key = "kingfish/fish-0";
  fish.phase = first_leg;
  fish.path.leg_clock = 0.3f;
  fish.path.centre = {400.0f, 300.0f};
  fish.path.outer_radius = 50.0f;
  fish.path.circle_radius = 20.0f;
  world.fish.push_back(fish);
  return world;
}

TEST(LandingShow, ASplashNeverShowsTheBubble) {
  const MenuState menu = landing_menu(2.0f, 1);
  PanelFrame with_bubble;
  Canvas a = canvas_on(with_bubble);
  draw_landing(a, bubble_world(), menu, landing_inputs());
  PanelFrame without;
  Canvas b = canvas_on(without);
  draw_landing(b, new_world(800.0f, 600.0f, 1), menu, landing_inputs());
  EXPECT_EQ(with_bubble.draw, without.draw);
  // A landing in a bubble does draw it.
  PanelFrame landing;
  Canvas c = canvas_on(landing);
  draw_landing(c, bubble_world(), landing_menu(2.0f, 0), landing_inputs());
  EXPECT_NE(landing.draw, without.draw);
}

}  // namespace
}  // namespace kelvane
