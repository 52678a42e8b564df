/*
 * Checks how a props text is read into sprites, worm frames and label tints, and how sprites
 * become coloured rectangles. The text from small_props is the base: it is read whole once, then
 * edited through replaced to break or loosen a rule, while line_of works out the line number a
 * message should carry. The drawing tests skip the reader and hand made-up strips to the drawing
 * calls, which append to a list, so the list is cleared between cases. The shipped art is loaded
 * as well, to pin its sizes and a few colours.
 */
#include "visitors/props_art.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace kelvane {
namespace {

// A small but whole props file: every name the reader asks for, in the smallest sizes.
std::string small_props() {
  std::string text = "# small props\npalette chest\nk 141013\nQ f9a31b\nY ffd541\nO 000001\n\n";
  for (const char* name : {"chest-closed", "chest-crack1", "chest-crack2", "chest-half", "chest-squash"})
    text += std::string("sprite ") + name + " chest\nOO\nOO\nend\n";
  // Twelve rows of three, with `k` at row 1, columns 1 and 2. In row order these are cells 1 * 3 +
  // 1 = 4 and 5, the two looked at in the glow sprites.
  text += "sprite chest-open chest\nOOO\nOkk\nOOO\nOOO\nOOO\nOOO\nOOO\nOOO\nOOO\nOOO\nOOO\nOOO\nend\n";
  text += "palette can\nK 000010\nL 000020\nM 000030\nP 000040\np 000050\n\n";
  text += "sprite can can\n.....\n.KLM.\n.KKK.\nend\n";
  for (const char* kind : {"reef", "river", "coast", "ocean", "glow", "golden"})
    text += std::string("palette label-") + kind + "\nK 0000a0\nL 0000b0\nM 0000c0\n\n";
  // `+1` means the frame after the last one, and a frame may have no cells. The `x` after `P` is
  // let through: that cell still gets P's colour, 0x40.
  text += "worms 0 1,0,P\nworms +1 2,0,p 3,1,Px\nworms 2\n";
  text += "palette worm\nP f5a097\na 123456\nW ffffff\n\nsprite worm0 worm\nP\nend\nsprite worm1 worm\nP\nend\n";
  for (const char* name : {"bubble0", "bubble1", "bubble2", "star", "star-big"})
    text += std::string("sprite ") + name + " worm\naW\nend\n";
  text += "palette fx\na 123456\n";
  return text;
}

// "line {n}: " for the line of the text holding `needle`.
std::string line_of(std::string_view text, std::string_view needle) {
  const auto at = text.find(needle);
  EXPECT_NE(at, std::string_view::npos) << needle;
  return "line " + std::to_string(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n') + 1) + ": ";
}

// Swaps the first match alone, so an edit of the K, L and M shades shared by all the label
// palettes lands in label-reef, the earliest of them.
std::string replaced(std::string text, std::string_view from, std::string_view to) {
  const auto at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  return text.replace(at, from.size(), to);
}

TEST(PropsArt, TheShippedArtLoads) {
  const Props& props = props_art();
  for (const PropSprite& chest : props.chest) {
    EXPECT_EQ(chest.width, 22);
    EXPECT_EQ(chest.height, 24);
  }
  EXPECT_EQ(props.can.width, 14);
  EXPECT_EQ(props.can.height, 22);
  EXPECT_EQ(props.worms.size(), 96u);
  for (const WormFrame& frame : props.worms) {
    EXPECT_GE(frame.size(), 8u);
    EXPECT_LE(frame.size(), 28u);
  }
  const PropSprite& open = props.chest[static_cast<std::size_t>(ChestLook::Open)];
  // Cells lie row by row, so with a width of 22 the range from 13 * 22 to 14 * 22 is row 13.
  const auto mouth = std::count_if(open.cells.begin() + 13 * 22, open.cells.begin() + 14 * 22,
                                   [](const PropCell& c) { return c.visible && c.colour == 0x141013; });
  EXPECT_EQ(mouth, 6);
  EXPECT_EQ(bubble_colour(props), 0xA8F2E2u);
  // A second call must give the same object, not a fresh load.
  EXPECT_EQ(&props, &props_art());
}

TEST(PropsArt, ASmallFileBuildsTheRecord) {
  auto props = read_props(small_props());
  ASSERT_TRUE(props) << props.error().message;
  // The can's box takes in the worm cells at x 1 to 3, y 0 to 1: x 1 to 3, y 0 to 2.
  EXPECT_EQ(props->can.width, 3);
  EXPECT_EQ(props->can.height, 3);
  // Trimming moves the origin to x 1, y 0 and the worm cells move with it: 1,0 in the file becomes
  // 0,0, while 2,0 and 3,1 become 1,0 and 2,1.
  EXPECT_EQ(props->worms[0], (WormFrame{{0, 0, 0x40}}));
  EXPECT_EQ(props->worms[1], (WormFrame{{1, 0, 0x50}, {2, 1, 0x40}}));
  EXPECT_TRUE(props->worms[2].empty());
  EXPECT_EQ(props->open_glow[0].cells[4].colour, 0xf9a31bu);  // row 1 of 12 is the mouth row
  EXPECT_EQ(props->open_glow[1].cells[5].colour, 0xffd541u);
  // Index 2 is the M shade: 0x30 in the can's palette, and 0xc0 in label-reef, which takes its
  // place on a reef can.
  EXPECT_EQ(props->label_tints[0][2].can, 0x30u);
  EXPECT_EQ(props->label_tints[0][2].label, 0xc0u);
}

TEST(PropsArt, EveryMessage) {
  const std::string good = small_props();
  const std::string worms = "worms 0 1,0,P";
  const std::string lone_sprite = replaced(good, "\nO 000001\n\n", "\nO 000001\nsprite x chest\nO\nend\n");
  const std::string later = replaced(good, "sprite can can", "sprite can later");
  // K is renamed in the can's palette and in its rows alike, so the sprite itself still reads. The
  // label check then fails, and names label-reef although the gap is in the can's palette.
  const std::string no_k = replaced(replaced(replaced(good, "K 000010", "J 000010"), ".KLM.", ".JLM."), ".KKK.", ".JJJ.");
  const std::string plate = replaced(good, "palette worm", "plate worm");
  // Sprite faults name the sprite and a row counted from 0: a first row of four dots sets the
  // width, so row 1 with its five is blamed. A wrong frame number is reported before the absent
  // can palette, as the two cases with a worms line put in front show. Line numbers taken from
  // `good` hold for the edited worms lines because those edits add no line feed.
  const std::vector<std::pair<std::string, std::string>> cases{
      {"", "no sprite chest-closed"},
      {lone_sprite, line_of(lone_sprite, "sprite x") + "not `CHAR RRGGBB`"},
      {replaced(good, "k 141013", "k  141013"), "line 3: not a colour"},
      {replaced(good, "k 141013", "k 141013 # dark"), "line 3: not a colour"},
      {replaced(good, "k 141013", "k -141013"), "line 3: not a colour"},
      {replaced(good, "k 141013", "kk 141013"), "line 3: not `CHAR RRGGBB`"},
      {replaced(good, "sprite can can\n.....\n", "sprite can can\n....\n"), "can: row 1 is not 4 wide"},
      {replaced(good, ".KLM.", ".KL'."), "can: row 1: no colour for '\\''"},
      {later, line_of(later, "sprite can later") + "no palette later"},
      {replaced(good, worms, "worms 1 1,0,P"), line_of(good, worms) + "worms 1 out of order"},
      {replaced(good, worms, "worms zero 1,0,P"), line_of(good, worms) + "worms zero out of order"},
      {replaced(good, worms, "worms 0 1,0,"), line_of(good, worms) + "not a cell `1,0,`"},
      {replaced(good, worms, "worms 0 1,0"), line_of(good, worms) + "not a cell `1,0`"},
      {replaced(good, worms, "worms 0 1,0,Q"), line_of(good, worms) + "not a cell `1,0,Q`"},
      {"# first\nworms 0 1,0,P\n" + good, "line 2: worms before the can's palette"},
      {"worms 1 1,0,P\n" + good, "line 1: worms 1 out of order"},
      {replaced(good, "Q f9a31b", "q f9a31b"), "the chest's palette has no mouth or glow colours"},
      {replaced(good, "palette fx", "palette fz"), "no fx palette"},
      {replaced(good, "palette label-river", "palette label-rover"), "no label palette for River"},
      {replaced(good, "\nK 0000a0\nL 0000b0\nM 0000c0\n", "\nK 0000a0\nL 0000b0\n"), "label-reef: not K, L and M"},
      {no_k, "label-reef: not K, L and M"},
      {replaced(good, "worms 0 1,0,P\nworms +1 2,0,p 3,1,Px\nworms 2\n", ""), "no worm frames"},
      {replaced(good, "sprite star-big", "sprite star-bog"), "no sprite star-big"},
      {plate, line_of(plate, "plate worm") + "not a palette, sprite or worms line"},
  };
  for (const auto& [text, message] : cases) {
    auto props = read_props(text);
    ASSERT_FALSE(props) << message;
    EXPECT_EQ(props.error().message, message);
  }
}

TEST(PropsArt, LooseButValidFiles) {
  std::string text = small_props();
  // A plus sign and leading zeros pass, whereas a minus sign or a second space is refused above.
  text = replaced(text, "k 141013", "k +0000141013");
  text = replaced(text, "\nO 000001\n\n", "\nO 000001\n.\t000002\n");  // a tab ends the block
  text = replaced(text, "sprite chest-closed chest\nOO\nOO", "sprite chest-closed chest\n..\n..");
  text += "\npalette spare\nz 000000\n\nsprite spare spare\nz";  // no final end, no line feed
  auto props = read_props(text);
  ASSERT_TRUE(props) << props.error().message;
  EXPECT_FALSE(props->chest[0].cells[0].visible);
}

// Repeats one row of colours `rows` times, in the row order that drawing reads. Colour 0 makes an
// empty pixel.
PropSprite strip(std::vector<std::uint32_t> colours, std::int32_t rows = 1) {
  PropSprite sprite;
  sprite.width = static_cast<std::int32_t>(colours.size());
  sprite.height = rows;
  for (std::int32_t r = 0; r < rows; ++r)
    for (std::uint32_t c : colours) sprite.cells.push_back({c, c != 0});
  return sprite;
}

TEST(PropsArt, SpritesDrawAsRunsDitheredAndCut) {
  std::vector<PlainRect> list;
  PropDrawStyle style;
  style.px = 3.0f;
  // Neighbours of one colour join into a run: two red pixels at scale 3 make one rectangle 6 wide,
  // and the blue one starts at 10 + 6 = 16.
  draw_prop_sprite(list, strip({0xff0000, 0xff0000, 0x0000ff}), 10.0f, 20.0f, style);
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0], (PlainRect{10.0f, 20.0f, 6.0f, 3.0f, 1.0f, 0.0f, 0.0f, 1.0f}));
  EXPECT_EQ(list[1].x, 16.0f);
  EXPECT_EQ(list[1].w, 3.0f);

  list.clear();
  style.fade = 0.5f;
  style.px = 1.0f;
  draw_prop_sprite(list, strip(std::vector<std::uint32_t>(8, 0x111111), 4), 0.0f, 0.0f, style);
  // Rows 0-1 show columns 0-1 and 4-5, rows 2-3 columns 2-3 and 6-7.
  ASSERT_EQ(list.size(), 8u);
  for (const PlainRect& r : list) {
    EXPECT_EQ(r.w, 2.0f);
    EXPECT_EQ(std::fmod(r.x, 4.0f), r.y < 2.0f ? 0.0f : 2.0f);
  }
  list.clear();
  // At 0.2 even columns 0-1 of rows 0-1, which half fade still showed, are gone.
  style.fade = 0.2f;
  draw_prop_sprite(list, strip({1, 1}, 4), 0.0f, 0.0f, style);
  EXPECT_TRUE(list.empty());

  style.fade = 1.0f;
  style.px = 2.0f;
  // The cut is at y 11. Rows start at 5, 7, 9, 11, 13 and 15, so the first three are drawn and the
  // rest are not.
  style.cut = 5.0f + 3 * 2.0f;
  draw_prop_sprite(list, strip({1}, 6), 0.0f, 5.0f, style);
  EXPECT_EQ(list.size(), 3u);
  list.clear();
  draw_prop_sprite(list, PropSprite{0, 3, {}}, 0.0f, 0.0f, PropDrawStyle{});
  EXPECT_TRUE(list.empty());
}

TEST(PropsArt, TheBubbleColourTakesTheLooksOwn) {
  std::vector<PlainRect> list;
  PropDrawStyle style;
  // Names the art colour to be swapped. In the dark look it comes out with the red of 0xA8F2E2,
  // like its neighbour, yet the two stay separate rectangles; in the light look its blue stays
  // 0x56.
  style.bubble = 0x123456;
  draw_prop_sprite(list, strip({0x123456, 0xA8F2E2}), 0.0f, 0.0f, style);
  style.light = true;
  draw_prop_pixel(list, 0.0f, 0.0f, 4.0f, 0x123456, style);
  ASSERT_EQ(list.size(), 3u);  // runs follow the art's colours, not the drawn ones
  EXPECT_EQ(list[0].w, 1.0f);
  EXPECT_FLOAT_EQ(list[1].red, 0xA8 / 255.0f);
  EXPECT_FLOAT_EQ(list[0].red, 0xA8 / 255.0f);
  EXPECT_FLOAT_EQ(list[2].blue, 0x56 / 255.0f);
  EXPECT_EQ(list[2].h, 4.0f);
}

TEST(PropsArt, TheWormCanAtATimeAndForAKind) {
  auto props = read_props(small_props());
  ASSERT_TRUE(props);
  // Tells the frame from the worm pixels alone: the can's own top row is empty, frame 0 fills x 0
  // there, frame 1 fills x 1, and frame 2 has no cells.
  auto frame_of = [&](float t) {
    const PropSprite image = worm_can_at(*props, t);
    if (cell_at(image, 0, 0).visible) return 0;
    if (cell_at(image, 1, 0).visible) return 1;
    return 2;
  };
  EXPECT_EQ(frame_of(-1.0f), 0);
  // A frame lasts 0.06 s: 0.09 falls in frame 1, 0.13 in frame 2, and 0.19 in the fourth slot,
  // which wraps to 0. A time below zero gives frame 0.
  EXPECT_EQ(frame_of(0.09f), 1);
  EXPECT_EQ(frame_of(0.13f), 2);
  EXPECT_EQ(frame_of(0.19f), 0);
  // With 96 frames, 6.0 s is slot 100, which wraps to 4. The extra 0.001 keeps the other time off
  // the edge between two frames.
  EXPECT_EQ(worm_can_at(props_art(), 6.0f), worm_can_at(props_art(), 4 * 0.06f + 0.001f));
  EXPECT_FALSE(cell_at(props->can, -1, 0).visible);
  EXPECT_FALSE(cell_at(props->can, 3, 0).visible);

  EXPECT_EQ(worm_can_for(*props, WormKind::Plain, 0.0f), worm_can_at(*props, 0.0f));
  const PropSprite reef = worm_can_for(*props, WormKind::Reef, 0.0f);
  // Row 1 of the trimmed can is K, L, M, so x 0 and x 2 take the label's K and M. The worm of
  // frame 0 sits at 0,0 and covers neither.
  EXPECT_EQ(cell_at(reef, 0, 1).colour, 0xa0u);
  EXPECT_EQ(cell_at(reef, 2, 1).colour, 0xc0u);
}

}  // namespace
}  // namespace kelvane
