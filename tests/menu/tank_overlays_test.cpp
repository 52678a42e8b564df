/*
 * Checks what is drawn over the tank around single fish: the ring and card of a selected cast
 * member, where cards and lab labels may sit, and the lab's hints and rings. The drawing tests put
 * a canvas on a PanelFrame, call the draw function and read commands, hits and groups back from
 * that frame, so a frame used twice holds the output of both calls. The placement and text tests
 * call the helpers directly and compare plain rectangles and strings.
 */
#include "menu/tank_overlays.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "ui/canvas_fixture.h"
#include "school/world.h"
#include "species/species_table.h"
#include "menu/panel_action.h"

namespace kelvane {
namespace {

using test::canvas_on;
using test::commands_of;

// Sets the size and leaves the rest at its defaults; a test then points school, tuning or
// lab_overlay at its own locals, which have to outlive the draw calls.
PanelInputs window(float w, float h) {
  PanelInputs in;
  in.width = w;
  in.height = h;
  return in;
}

// pos and drawn are the same point, the middle of the tank, so the ring is expected at (600, 400)
// whichever of the two is read.
World tank_with(const std::string& key) {
  World world = new_world(1200.0f, 800.0f, 1);
  Fish fish;
  fish.key = key;
  fish.species = *find_species("kingfish");
  fish.pos = {600.0f, 400.0f};
  fish.drawn = fish.pos;
  fish.presence = 1.0f;
  world.fish.push_back(fish);
  return world;
}

CastFish member(const std::string& key) {
  CastFish m;
  m.key = key;
  m.group = "kingfish";
  m.species = *find_species("kingfish");
  return m;
}

TEST(TankOverlays, OnlyACastMemberGetsTheRingAndCard) {
  const std::string key = "kingfish/fish-0";
  const std::string guide = "mascot/Zazirav";
  CastFish zazirav = member(guide);
  zazirav.species = zazirav_species;  // swims with the school's entries, belongs to none
  const std::vector<CastFish> school{member(key), zazirav};
  PanelInputs in = window(1200, 800);
  in.school = &school;
  MenuState menu;
  PanelFrame frame;
  Canvas canvas = canvas_on(frame);
  // Two ways to be refused: the wild key is not in the school list at all, while the guide's key
  // is in it but carries zazirav_species, so being listed is not enough.
  for (const std::string& other : {std::string("\x1Fwild/kingfish-1"), guide}) {
    menu.selected = other;
    const World other_tank = tank_with(other);
    EXPECT_FALSE(draw_cast_fish_ring(canvas, other_tank, menu, in)) << other;
    // Called although the ring said no: the card has to turn the fish down by itself.
    draw_cast_fish_card(canvas, other_tank, menu, in, {});
    EXPECT_TRUE(frame.draw.empty()) << other;
  }

  const World tank = tank_with(key);
  menu.selected = key;
  ASSERT_TRUE(draw_cast_fish_ring(canvas, tank, menu, in));
  draw_cast_fish_card(canvas, tank, menu, in, {});
  const auto rings = commands_of<cmd::Ring>(frame);
  ASSERT_EQ(rings.size(), 1u);
  EXPECT_EQ(rings[0].centre, (PanelPoint{600.0f, 400.0f}));
  EXPECT_EQ(rings[0].line_width, 1.5f);
  ASSERT_EQ(frame.hits.size(), 1u);
  EXPECT_EQ(frame.hits[0].action, PanelAction{act::Panel{}});
  ASSERT_EQ(frame.groups.size(), 1u);
  EXPECT_EQ(frame.groups[0].kind, 10);
  // A 16 by 16 square about the fish: 600 - 8 = 592 and 400 - 8 = 392.
  EXPECT_EQ(frame.groups[0].rect, (PanelRect{592.0f, 392.0f, 16.0f, 16.0f}));
}

// The role follows herder, the number in the school's name follows the suffix of the group key,
// and a text of its own makes the card 24 taller, 96 to 120.
TEST(TankOverlays, AMemberWithoutTextGetsAThreeLineCard) {
  PanelFrame frame;
  const Canvas canvas = canvas_on(frame);
  CastFish m = member("kingfish/fish-0");
  FishCardText text = fish_card_text(canvas, m);
  EXPECT_EQ(text.height, 96.0f);
  EXPECT_EQ(text.role, "swims in its school");
  EXPECT_EQ(text.school, "the yellowtail kingfish school");
  m.herder = true;
  m.group = "kingfish-2";
  m.text = "a word for the fish";
  text = fish_card_text(canvas, m);
  EXPECT_EQ(text.role, "leads its school");
  EXPECT_EQ(text.school, "the yellowtail kingfish school 2");
  EXPECT_EQ(text.height, 120.0f);
}

TEST(TankOverlays, TheCardFlipsLeftOfAFishNextToTheOpenPanel) {
  const PanelInputs in = window(1200, 800);  // the menu corner bottom right: the band is left of the panel
  const std::vector<PanelRect> layout = {{800.0f, 100.0f, 360.0f, 600.0f}};
  const struct {
    float fx;
    float left;
  } cases[] = {
      {300.0f, 326.0f},  // room on the right
      {700.0f, 474.0f},  // would reach under the panel: flips left
      {790.0f, 564.0f},
  };
  for (const auto& [fx, left] : cases) {
    // The card stands 26 from the fish and is centred on its height: 300 + 26 = 326, and 400 - 96
    // / 2 = 352. At 700 the right side would end at 926, past 792 (the panel's edge 800 less 8),
    // so the card goes to 700 - 26 - 200 = 474.
    const PanelPoint at = place_fish_card(fx, 400.0f, 1.0f, 200.0f, 96.0f, in, true, layout);
    EXPECT_EQ(at.x, left) << fx;
    EXPECT_LE(at.x + 200.0f, 792.0f) << fx;
    EXPECT_EQ(at.y, 352.0f);
  }
  // Closed, the whole tank is the band.
  EXPECT_EQ(place_fish_card(700.0f, 400.0f, 1.0f, 200.0f, 96.0f, in, false, layout).x, 726.0f);
}

TEST(TankOverlays, TheHintsHaveARingsLineOnlyWithRings) {
  LabOverlay lab;
  lab.hints = LabHints::Running;
  lab.bring_in = "kingfish \u00b7 own pattern";
  std::vector<std::string> lines = lab_hint_lines(lab);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_TRUE(lines[0].ends_with("p pause"));
  EXPECT_EQ(lines[1], "n brings in: kingfish \u00b7 own pattern");
  lab.hints = LabHints::Paused;
  lab.rings = true;
  lines = lab_hint_lines(lab);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_TRUE(lines[0].starts_with("paused \u00b7 "));
  EXPECT_EQ(lines[2], "rings: zone amber \u00b7 ring seafoam \u00b7 grace mist");
}

TEST(TankOverlays, LabelsTakeTheFirstFreeCandidate) {
  const PanelInputs in = window(1200, 800);
  const Vec2 fish{600.0f, 400.0f};
  std::vector<PanelRect> obstacles;
  LabelSpot spot = place_lab_label("a", fish, 100.0f, 24.0f, obstacles, std::nullopt, in);
  // Centred over the fish, 600 - 100 / 2 = 550, with its lower edge 20 above it: 400 - 20 - 24 =
  // 356.
  EXPECT_EQ(spot.rect, (PanelRect{550.0f, 356.0f, 100.0f, 24.0f}));  // above, row 0, column 0
  // The call has added its own rectangle to the list; this is what keeps the next label off it.
  EXPECT_EQ(obstacles.size(), 1u);
  // That place is now taken, and so are its two neighbours above (they touch it): below it is.
  spot = place_lab_label("b", fish, 100.0f, 24.0f, obstacles, std::nullopt, in);
  EXPECT_TRUE(spot.place.below);
  EXPECT_EQ(spot.place.column, 0);
  EXPECT_EQ(spot.rect, (PanelRect{550.0f, 420.0f, 100.0f, 24.0f}));
  EXPECT_EQ(spot.place.dx, spot.rect.x - fish.x);
}

TEST(TankOverlays, AFreeRememberedPlaceIsKept) {
  const PanelInputs in = window(1200, 800);
  const Vec2 fish{600.0f, 400.0f};
  const LabelPlace remembered{"a", 0.0f, 0.0f, true, 1, 1};
  std::vector<PanelRect> obstacles;
  for (int frame = 0; frame < 3; ++frame) {
    // The label's own rectangle from the last round would otherwise count as an obstacle and push
    // it off its remembered place.
    obstacles.clear();
    const LabelSpot spot = place_lab_label("a", fish, 100.0f, 24.0f, obstacles, remembered, in);
    EXPECT_TRUE(spot.place.below);
    EXPECT_EQ(spot.place.row, 1);
    EXPECT_EQ(spot.place.column, 1);
  }
  // Covered, it gives way to the first free candidate.
  obstacles = {{500.0f, 440.0f, 300.0f, 40.0f}};
  // The strip covers y 440 to 480 below the fish and leaves the space above free, so the search
  // ends at its first candidate.
  const LabelSpot moved = place_lab_label("a", fish, 100.0f, 24.0f, obstacles, remembered, in);
  EXPECT_FALSE(moved.place.below);
  EXPECT_EQ(moved.place.row, 0);
}

TEST(TankOverlays, TheLabDrawsHintsRingsAndLabelsOnlyWhileThePanelIsClosed) {
  const std::string key = "\x1Fwild/kingfish-1";
  const World tank = tank_with(key);
  Tune tune;
  tune.zone = 30.0f;
  tune.ring_size = 50.0f;
  PanelInputs in = window(1200, 800);
  in.tuning = &tune;
  LabOverlay lab;
  lab.hints = LabHints::Running;
  lab.rings = true;
  lab.entries.push_back({key, "kingfish", "first", "glide", 12.0f});
  in.lab_overlay = &lab;
  MenuState menu;
  PanelFrame frame;
  Canvas canvas = canvas_on(frame);
  draw_lab_overlays(canvas, tank, menu, in, {});
  const auto rings = commands_of<cmd::Ring>(frame);
  ASSERT_EQ(rings.size(), 3u);
  EXPECT_EQ(rings[0].radius, 30.0f);
  EXPECT_EQ(rings[1].radius, 50.0f);
  // The entry's 12 on top of the ring size: 50 + 12 = 62. The order zone, ring, grace is the one
  // the hint line names.
  EXPECT_EQ(rings[2].radius, 62.0f);
  const auto texts = commands_of<cmd::Text>(frame);
  ASSERT_EQ(texts.size(), 5u);  // three hint lines, two label lines
  EXPECT_EQ(texts[3].text, "kingfish \u00b7 first");
  EXPECT_EQ(texts[4].text, "glide");
  EXPECT_EQ(texts[2].top, 760.0f);  // the lowest hint
  ASSERT_EQ(frame.label_places.size(), 1u);
  menu.open = true;
  PanelFrame open;
  Canvas open_canvas = canvas_on(open);
  draw_lab_overlays(open_canvas, tank, menu, in, {});
  EXPECT_TRUE(open.draw.empty());
}

}  // namespace
}  // namespace kelvane
