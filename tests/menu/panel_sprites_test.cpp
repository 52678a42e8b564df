/*
 * Checks what the panel hands on for drawing its moving parts: labels that ease toward their
 * places, fish pictures turned into overlay sprites, and the fill on a newly caught fish's tile.
 * The small builders make inputs with only the fields that matter here. The sprite tests depend on
 * positions in the frame's draw list, since groups and the clip name their pictures by index
 * range, so the sheets between pictures count as well.
 */
#include "menu/panel_sprites.h"

#include <gtest/gtest.h>

#include <cmath>

#include "ui/group_transition.h"

namespace kelvane {
namespace {

constexpr float dt = 1.0f / 30.0f;

// The key is what pairs a stored label with a wanted one; position in the list plays no part.
LabelPlace tag(std::string key, float x, float y, std::uint8_t row = 0) {
  LabelPlace p;
  p.key = std::move(key);
  p.dx = x;
  p.dy = y;
  p.row = row;
  return p;
}

// The target is 5000 points away, and one frame allows 600 / 30 = 20, so the label moves to (12,
// 16). The limit applies to the whole distance and not to each axis, which keeps the 3 to 4
// direction.
TEST(EaseValue, AFarJumpMovesAtMost600PointsASecond) {
  std::vector<LabelPlace> stored = {tag("a", 0.0f, 0.0f)};
  const LabelPlace wanted[] = {tag("a", 3000.0f, 4000.0f, 2)};
  ease_value(stored, wanted, dt);
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_NEAR(std::hypot(stored[0].dx, stored[0].dy), 600.0f * dt, 1e-3f);
  EXPECT_NEAR(stored[0].dx / stored[0].dy, 0.75f, 1e-5f);  // along the way to its target
  EXPECT_EQ(stored[0].row, 2);                              // the placement is the wanted one
}

// Within the limit the step is a share of what is left: 1 - exp(-0.0333 / 0.08) is about 0.34, so
// the label goes from 10 to about 13.4.
TEST(EaseValue, ANearTargetClosesItsShareOfTheWay) {
  std::vector<LabelPlace> stored = {tag("a", 10.0f, 0.0f)};
  const LabelPlace wanted[] = {tag("a", 20.0f, 0.0f)};
  ease_value(stored, wanted, dt);
  EXPECT_NEAR(stored[0].dx, 10.0f + 10.0f * (1.0f - std::exp(-dt / 0.08f)), 1e-4f);
}

// The result follows the wanted list in order and content. A new label has no earlier place to
// ease from, so it must not slide in from the origin.
TEST(EaseValue, AnUnwantedTagGoesAndANewOneStartsAtItsTarget) {
  std::vector<LabelPlace> stored = {tag("old", 5.0f, 5.0f), tag("kept", 1.0f, 1.0f)};
  const LabelPlace wanted[] = {tag("new", 70.0f, 80.0f), tag("kept", 1.0f, 1.0f)};
  ease_value(stored, wanted, dt);
  ASSERT_EQ(stored.size(), 2u);
  EXPECT_EQ(stored[0].key, "new");
  EXPECT_EQ(stored[0].dx, 70.0f);
  EXPECT_EQ(stored[0].dy, 80.0f);
  EXPECT_EQ(stored[1].key, "kept");
}

cmd::FishPicture picture(std::uint64_t species, float x = 10.0f) {
  cmd::FishPicture p;
  p.rect = {x, 10.0f, 32.0f, 32.0f};
  p.species = species;
  return p;
}

// The range is half-open, and `kind` has to match the 3 set in `opening`, with `index` choosing
// the transition for this group.
PanelGroup group(std::size_t first, std::size_t end, std::uint8_t index) {
  PanelGroup g;
  g.rect = {0.0f, 0.0f, 100.0f, 100.0f};
  g.range = {first, end};
  g.kind = 3;
  g.index = index;
  return g;
}

GroupTransition opening(std::uint8_t index, float seconds) {
  GroupTransition t;
  t.kind = 3;
  t.index = index;
  t.seconds = seconds;
  return t;
}

TEST(SceneItemList, APictureInFadingGroupsTakesTheSmallestFade) {
  PanelFrame frame;
  frame.reduced_motion = true;
  // Indexes 0 to 4 hold a sheet, two pictures, a sheet and a picture. The ranges 0 to 3 and 2 to 4
  // leave the first picture in one group, the second in both and the third in none.
  frame.draw = {cmd::Sheet{}, picture(1), picture(2), cmd::Sheet{}, picture(3)};
  frame.groups = {group(0, 3, 0), group(2, 4, 1)};
  frame.transitions = {opening(0, 0.1f), opening(1, 0.05f)};
  const float fade0 = group_fade(frame, frame.groups[0], true).fade;
  const float fade1 = group_fade(frame, frame.groups[1], true).fade;
  // Guards the checks below: with equal fades, the smaller one could not be told from the first.
  ASSERT_GT(fade0, fade1);
  ASSERT_GT(fade1, 0.0f);

  const std::vector<OverlaySprite> sprites = scene_item_list(frame, 0.0, 2.0f, std::nullopt);
  ASSERT_EQ(sprites.size(), 3u);
  EXPECT_EQ(sprites[0].sprite.species, 1u);
  EXPECT_FLOAT_EQ(sprites[0].sprite.alpha, fade0);  // in the first group only
  EXPECT_FLOAT_EQ(sprites[1].sprite.alpha, fade1);  // in both: the smaller
  EXPECT_FLOAT_EQ(sprites[2].sprite.alpha, 1.0f);   // in none
}

TEST(SceneItemList, OnePerPictureInDrawOrderClippedInsideTheBody) {
  PanelFrame frame;
  EXPECT_TRUE(scene_item_list(frame, 0.0, 1.0f, std::nullopt).empty());
  frame.draw = {picture(4), cmd::Sheet{}, picture(5), picture(6)};
  // The range covers index 2 alone, which is the second picture because the sheet takes index 1.
  frame.body_clip = ClipSpan{{0.0f, 0.0f, 50.0f, 50.0f}, {2, 3}};
  const std::vector<OverlaySprite> sprites = scene_item_list(frame, 1.5, 1.0f, std::nullopt);
  ASSERT_EQ(sprites.size(), 3u);
  EXPECT_EQ(sprites[0].sprite.species, 4u);
  EXPECT_EQ(sprites[0].draw.clipped, 0);
  EXPECT_EQ(sprites[1].draw.clipped, 1);
  EXPECT_EQ(sprites[2].draw.clipped, 0);
}

// A picture of a fish not met yet is drawn in silhouette, after the plain ones.
TEST(SceneItemList, AnUnknownFishIsASilhouette) {
  PanelFrame frame;
  cmd::FishPicture unknown = picture(10);
  unknown.flags = cmd::picture_unknown;
  frame.draw = {unknown, picture(11)};
  const std::vector<OverlaySprite> sprites = scene_item_list(frame, 0.0, 1.0f, std::nullopt);
  ASSERT_EQ(sprites.size(), 2u);
  // The unknown fish was drawn first and still comes out second, so grouping by pipeline outranks
  // draw order.
  EXPECT_EQ(sprites[0].sprite.species, 11u);
  EXPECT_EQ(sprites[0].draw.pipeline, 0);
  EXPECT_EQ(sprites[1].sprite.species, 10u);
  EXPECT_EQ(sprites[1].draw.pipeline, 1);
}

// Species 8 is drawn in the middle, so finding it last shows that it was moved on top. Its glow is
// the 0.5 passed in.
TEST(SceneItemList, TheSingledOutSpeciesGlowsAndLiesOnTop) {
  PanelFrame frame;
  frame.draw = {picture(7), picture(8), picture(9)};
  const std::vector<OverlaySprite> sprites = scene_item_list(frame, 0.0, 1.0f, SingledOut{8, 0.5f});
  ASSERT_EQ(sprites.size(), 3u);
  EXPECT_EQ(sprites[2].sprite.species, 8u);
  EXPECT_EQ(sprites[2].sprite.focus, 0.5f);
  EXPECT_EQ(sprites[0].sprite.focus, 0.0f);
}

// Starts from a closed menu, reaches a state that gives a highlight, then breaks one condition at
// a time.
TEST(NewFishHighlight, IsTheCatchsTileFillWhileTheSchoolPageShowsItsSpecies) {
  MenuState menu;
  const std::vector<std::uint64_t> owned{12};
  menu.catch_cues.second = {CueRun::Waiting, 12, 0.0f};
  EXPECT_FALSE(new_fish_highlight(menu, owned));  // the menu is closed

  menu.open = true;
  menu.place = Place::Aquarium;
  menu.place_tab = PlaceTab::School;
  ASSERT_TRUE(new_fish_highlight(menu, owned));
  EXPECT_EQ(new_fish_highlight(menu, owned)->id, 12u);
  EXPECT_EQ(new_fish_highlight(menu, owned)->amount, 0.0f);  // waiting: the tile empty
  menu.catch_cues.second = {CueRun::Running, 12, 0.6f};
  EXPECT_FLOAT_EQ(new_fish_highlight(menu, owned)->amount, 0.5f);
  menu.card = 12;  // a card over the page
  EXPECT_FALSE(new_fish_highlight(menu, owned));
  // The card has to go first, or it would hide the tile by itself and the idle cue would not be
  // what is tested.
  menu.card.reset();
  menu.catch_cues.second = {CueRun::Idle, 12, 0.0f};
  EXPECT_FALSE(new_fish_highlight(menu, owned));
  // The cue runs again here, so the missing ownership of 13 is the only thing left to refuse the
  // highlight.
  menu.catch_cues.second = {CueRun::Running, 13, 0.3f};  // not in the school
  EXPECT_FALSE(new_fish_highlight(menu, owned));
}

}  // namespace
}  // namespace kelvane
