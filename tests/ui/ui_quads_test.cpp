/*
 * Checks the step from a frame's draw commands to the quads given to the renderer, with the light
 * on controls and the sheet's glass that feed it. Most tests build a small frame, run
 * build_draw_quads and compare kinds, positions and colours. Which kind a box becomes depends on
 * the rectangles listed in the frame's sheets and controls as well as on the look. The last test
 * covers text runs kept between frames, where the order of calls matters.
 */
#include "ui/ui_quads.h"

#include <cstring>

#include <gtest/gtest.h>

#include "ui/ui_action_fixture.h"

#include "render/panel_colour.h"

#include "ui/control_light.h"
#include "ui/panel_sheet.h"
#include "ui/ui_build.h"

namespace kelvane {
namespace {

const PanelRect sheet{0, 0, 400, 300};

// The fonts are loaded once, on first use, and shared by the tests.
UiFonts& test_fonts() {
  static UiFonts fonts = load_ui_fonts({});
  return fonts;
}
const PanelRect control{100, 100, 80, 40};

// One control lies well inside the sheet. The other has its middle at 360 + 40 = 400, exactly on
// the sheet's right edge.
PanelFrame frame_with_control() {
  PanelFrame frame;
  frame.sheets = {sheet};
  frame.controls = {control, {360, 200, 80, 40}};
  frame.hits = {{sheet, test::panel_glass()},
                {control, test::control("Tile(1)")},
                {{360, 200, 80, 40}, test::control("Tile(2)")}};
  return frame;
}

// A new atlas for each call keeps the result independent of earlier tests.
std::vector<Quad> quads_of(const PanelFrame& frame, std::uint32_t look = glass_look_liquid, float dpr = 1.0f) {
  GlyphAtlas atlas;
  DrawQuads out;
  build_draw_quads(frame, {dpr, look, LookState{}}, test_fonts(), atlas, out);
  return out.quads;
}

cmd::GlassRect box(PanelRect rect, float radius = 8.0f) { return {rect, {1, 1, 1, 0.5f}, {1, 1, 1, 1}, 1.0f, radius}; }

TEST(UiQuads, BoxesTurnIntoGlassOnlyOnAnExactMatch) {
  struct Case {
    PanelRect rect;
    float radius;
    std::uint32_t look;
    std::uint32_t kind;
  };
  // A box is matched by its rectangle alone, with no tolerance, so a difference of 0.001 leaves it
  // plain. A control becomes a pane only if its middle is inside the sheet, and the right edge
  // counts as outside. The sheet itself also needs a radius of 32.
  const Case cases[] = {
      {control, 8, glass_look_liquid, quad_pane},                       // a control on the sheet
      {control, 8, glass_look_bevel, quad_pane},
      {{100.001f, 100, 80, 40}, 8, glass_look_liquid, quad_plain},     // not quite the control
      {control, 8, glass_look_today, quad_plain},                       // look 0 keeps boxes plain
      {{360, 200, 80, 40}, 8, glass_look_liquid, quad_glass},           // middle on the sheet's right edge
      {sheet, 32, glass_look_liquid, quad_sheet},
      {sheet, 31.9f, glass_look_liquid, quad_plain},
      {sheet, 32, glass_look_today, quad_plain},
  };
  for (const Case& c : cases) {
    PanelFrame frame = frame_with_control();
    frame.draw.push_back(box(c.rect, c.radius));
    std::vector<Quad> quads = quads_of(frame, c.look);
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_EQ(quads[0].kind, c.kind) << c.rect.x << " " << c.radius << " " << c.look;
  }
}

TEST(UiQuads, APaneCarriesTheSheetItStandsOn) {
  PanelFrame frame = frame_with_control();
  frame.draw.push_back(box(control));
  Quad q = quads_of(frame, glass_look_liquid, 2.0f)[0];
  EXPECT_EQ(q.rect, (Vec4f{200, 200, 160, 80}));
  // The lens slot of a pane holds the colour of the sheet behind it instead of a lens position.
  EXPECT_EQ(q.lens, (Vec4f{8 / 255.0f, 30 / 255.0f, 40 / 255.0f, 0.7f}));
  EXPECT_EQ(q.uv, (Vec2f{1, 0}));
  // The rim of 1 and radius of 8 are scaled with the rectangle.
  EXPECT_EQ(q.shape, (Vec2f{2, 16}));
}

// Look zero leaves boxes plain, but Card and Control commands ask for glass directly and get it in
// this look too.
TEST(UiQuads, DrawGlassAndPanesStayInLookZero) {
  PanelFrame frame = frame_with_control();
  cmd::Card lens;
  lens.form = 0;
  lens.values = {10, 4, 150, 110};
  lens.rect = {100.5f, 100, 80, 40};
  frame.draw.push_back(lens);
  frame.draw.push_back(cmd::Control{{}, control, 8, {}, {}, 1.0f});
  std::vector<Quad> quads = quads_of(frame, glass_look_today, 2.0f);
  ASSERT_EQ(quads.size(), 2u);
  EXPECT_EQ(quads[0].kind, quad_glass);
  EXPECT_EQ(quads[0].rect[0], 201.0f);  // scaled, not snapped
  // The lens centre is stored relative to the quad: (150, 110) at scale 2 is (300, 220), less the
  // quad's corner at (201, 200). The radius of 10 becomes 20.
  EXPECT_EQ(quads[0].lens, (Vec4f{300 - 201, 220 - 200, 20, 0.6f}));
  EXPECT_EQ(quads[0].uv, (Vec2f{8, 0.3f}));
  EXPECT_EQ(quads[0].flow[3], 1.0f);  // on the sheet
  EXPECT_EQ(quads[1].kind, quad_pane);
}

TEST(UiQuads, StartIndicesAndTheFishMarker) {
  PanelFrame frame;
  frame.draw.push_back(cmd::Sheet{sheet, 32});
  frame.draw.push_back(cmd::Text{"", BODY, 0, 0, {1, 0, 0, 1}});
  frame.draw.push_back(cmd::FishPicture{});
  frame.draw.push_back(cmd::Ring{{50, 50}, 10, {1, 1, 1, 1}, 1.5f});
  GlyphAtlas atlas;
  DrawQuads out;
  build_draw_quads(frame, {1.0f, glass_look_liquid, LookState{}}, test_fonts(), atlas, out);
  // There is one entry for each command and a last one for the total. The empty text and the fish
  // picture add no quads, so their starts repeat.
  EXPECT_EQ(out.starts, (std::vector<std::uint32_t>{0, 1, 1, 1, 2}));
  // The fish picture has no quad of its own; the marker gives the quad index where it belongs,
  // after the sheet and before the ring.
  EXPECT_EQ(out.fish_marker, 1u);
  EXPECT_EQ(out.quads[0].kind, quad_frost);
  // A ring is given by centre and radius, so its quad runs from 50 - 10 and is 20 wide.
  EXPECT_EQ(out.quads[1].rect, (Vec4f{40, 40, 20, 20}));
}

TEST(UiQuads, TextCastsAShadowUnlessInTheLooksInk) {
  for (float dpr : {1.0f, 2.0f}) {
    PanelFrame frame;
    frame.draw.push_back(cmd::Text{"Hi", BODY, 10, 10, {1, 0.5f, 0, 1}});
    std::vector<Quad> quads = quads_of(frame, glass_look_liquid, dpr);
    // Two letters give two pairs, each a shadow followed by its glyph. The shadow is one point
    // down and to the right, which is dpr pixels.
    ASSERT_EQ(quads.size(), 4u);
    EXPECT_EQ(quads[0].rect[0], quads[1].rect[0] + dpr);
    EXPECT_EQ(quads[0].rect[1], quads[1].rect[1] + dpr);
    EXPECT_EQ(quads[1].fill, (Vec4f{1, 0.5f, 0, 1}));
    EXPECT_FLOAT_EQ(quads[0].fill[3], 0.92f);
  }
  PanelFrame ink;
  ink.draw.push_back(cmd::Text{"Hi", BODY, 10, 10, {6 / 255.0f, 20 / 255.0f, 27 / 255.0f, 1}});
  // This is the look's own ink colour, so only the two glyphs are left.
  EXPECT_EQ(quads_of(ink).size(), 2u);
}

TEST(UiQuads, SeeThroughTextGetsHalosBeforeItsGlyphs) {
  PanelFrame frame;
  frame.draw.push_back(cmd::Text{"Hi", BODY, 10, 10, {1, 0.5f, 0, 1}});
  GlyphAtlas atlas;
  DrawQuads out;
  LookState look;
  look.see_through = true;
  build_draw_quads(frame, {1.0f, glass_look_liquid, look}, test_fonts(), atlas, out);
  // Halos replace the shadows here, and both come before the first glyph, so no halo covers a
  // neighbouring letter.
  ASSERT_EQ(out.quads.size(), 4u);
  EXPECT_GT(out.quads[0].rect[2], out.quads[2].rect[2]);  // a halo is wider than its glyph
  EXPECT_EQ(out.quads[2].fill, (Vec4f{1, 0.5f, 0, 1}));
  EXPECT_EQ(out.quads[3].fill, (Vec4f{1, 0.5f, 0, 1}));
}

TEST(ControlLight, NoRegionNoLight) {
  PanelFrame frame;
  frame.hits = {{sheet, test::panel_glass()}};
  // The control's rectangle is not among the hits, so there is no id to look up hovers or presses
  // by.
  EXPECT_EQ(control_flow(frame, control, 2), (Vec4f{}));
  EXPECT_EQ(control_rest(frame, control, 1), (Vec4f{}));
}

TEST(ControlLight, ArrivalRestAndFlare) {
  PanelFrame frame = frame_with_control();
  frame.hovers = {{test::id_of("Tile(1)"), 0.0f}};
  frame.rest = RestTarget{test::id_of("Tile(1)"), 0.5f};
  frame.presses = {{test::id_of("Tile(1)"), 0.3f}};
  frame.pointer = PanelPoint{110, 105};
  // The pointer is stored relative to the control and scaled: (110 - 100) * 2 = 20 and (105 - 100)
  // * 2 = 10.
  EXPECT_EQ(control_flow(frame, control, 2), (Vec4f{0.6f + 0.3f, 20, 10, 0}));
  EXPECT_EQ(control_rest(frame, control, 1), (Vec4f{0.5f, 0.5f, 1, 0}));
  frame.hovers[0].seconds = 0.6f;
  frame.presses[0].seconds = 0.6f;
  frame.pointer.reset();
  // Without a pointer the light sits at the control's middle, (40, 20). With the hover 0.6 s old
  // the strength has settled at 0.3.
  EXPECT_EQ(control_flow(frame, control, 1), (Vec4f{0.3f, 40, 20, 0}));
  EXPECT_EQ(control_rest(frame, control, 0)[1], 0.0f);
  frame.reduced_motion = true;
  frame.hovers[0].seconds = 0.1f;
  // Reduced motion gives the settled strength at once, though the hover is only 0.1 s old.
  EXPECT_EQ(control_flow(frame, control, 1)[0], 0.3f);
  // A later region over the same rectangle takes the earlier one's place. This one is not the rest
  // target, so the light goes out.
  frame.hits.push_back({control, test::control("Power(Quit)", {})});
  EXPECT_EQ(control_rest(frame, control, 0), (Vec4f{}));
}

TEST(PanelSheet, PushesFrostGlassHighlightAndAPanelRegion) {
  PanelFrame frame;
  LookState look;
  push_sheet(frame, sheet, look, test::panel_glass());
  ASSERT_EQ(frame.draw.size(), 3u);
  EXPECT_EQ(draw_kind(frame.draw[0]), DrawKind::Sheet);
  // The highlight is one point below the sheet's top and inset by its corner radius of 32 on both
  // sides: 400 - 64 = 336.
  EXPECT_EQ(std::get<cmd::GlassRect>(frame.draw[2]).rect, (PanelRect{32, 1, 336, 1}));
  EXPECT_TRUE(frame.glass_rects.empty());
  EXPECT_EQ(frame.sheets, std::vector<PanelRect>{sheet});
  ASSERT_EQ(frame.hits.size(), 1u);
  EXPECT_EQ(frame.hits[0].action.id, test::id_of("Panel"));
}

TEST(PanelSheet, LightGlassFollowsTheBackdrop) {
  LookState look;
  look.light = true;
  look.backdrop = Backdrop::Measured;
  look.measured_brightness = 1.0f;
  GlassTint white = glass_tint(look);
  // Colour times alpha is what the glass itself adds to the blue channel. It is small over a
  // bright measured backdrop and much larger over an opaque one.
  EXPECT_NEAR(white.fill[2] * white.fill[3], 0.1f, 1e-6f);
  look.backdrop = Backdrop::Opaque;
  GlassTint water = glass_tint(look);
  EXPECT_NEAR(water.fill[2] * water.fill[3], 0.645f, 0.001f);
}

TEST(GlassTint, DepthAndTheLightRimAreThePalettesWords) {
  LookState look;
  const GlassTint depth = glass_tint(look);
  EXPECT_EQ(depth.fill, panel_colour(palette_rgba(depth_palette(), palette_word::glass_tint)));
  EXPECT_EQ(depth.rim, panel_colour(palette_rgba(depth_palette(), palette_word::glass_rim)));
  look.light = true;
  // Only the rim is compared for the light look, because its fill changes with the backdrop.
  EXPECT_EQ(glass_tint(look).rim, panel_colour(palette_rgba(light_palette(), palette_word::glass_rim)));
}

// A text run kept from the last frame gives the quads laying it out again gives; a run with any of
// its inputs changed is laid out afresh; and none outlives an emptied atlas.
TEST(UiQuads, KeptTextRunsGiveWhatLayingOutGives) {
  // Two atlases receive the same glyphs in the same order, so texture places agree and the quads
  // can be compared byte by byte.
  GlyphAtlas atlas, fresh_atlas;
  GlyphRuns runs;
  // Builds the frame once without kept runs and once with them, and returns how many runs the
  // second build had to lay out. next_glyph_runs must come before each build that uses the runs,
  // as it marks the start of a new frame.
  const auto run = [&](const PanelFrame& frame, float dpr, const LookState& look) {
    DrawQuads fresh, kept;
    build_draw_quads(frame, {dpr, glass_look_liquid, look}, test_fonts(), fresh_atlas, fresh);
    next_glyph_runs(runs);
    const std::uint64_t laid = runs.laid;
    build_draw_quads(frame, {dpr, glass_look_liquid, look}, test_fonts(), atlas, kept, &runs);
    EXPECT_EQ(fresh.quads.size(), kept.quads.size());
    // The size check above does not stop the test, so the loop is held to the shorter list.
    for (std::size_t i = 0; i < std::min(fresh.quads.size(), kept.quads.size()); ++i)
      EXPECT_EQ(std::memcmp(&fresh.quads[i], &kept.quads[i], sizeof(Quad)), 0) << i;
    return runs.laid - laid;
  };
  PanelFrame frame;
  frame.draw.push_back(cmd::Text{"Shall I show you round?", BODY, 40.0f, 60.0f, {1, 1, 1, 1}});
  frame.draw.push_back(cmd::Text{"No thanks", LABEL, 40.0f, 90.0f, {0.2f, 0.3f, 0.4f, 1}});
  const LookState look{};
  EXPECT_EQ(run(frame, 1.0f, look), 2u);
  EXPECT_EQ(run(frame, 1.0f, look), 0u);
  // A third frame shows that a reused run is carried on again, not kept for one frame only.
  EXPECT_EQ(run(frame, 1.0f, look), 0u);
  const std::vector<void (*)(cmd::Text&)> changes{
      [](cmd::Text& t) { t.text = "Shall I show you around?"; }, [](cmd::Text& t) { t.left += 0.5f; },
      [](cmd::Text& t) { t.top += 3.0f; },                        [](cmd::Text& t) { t.colour[1] = 0.5f; },
      [](cmd::Text& t) { t.style = TITLE; },                      [](cmd::Text& t) { t.style.spacing += 1.0f; }};
  // The changes add up on the first text. The second text is never touched, so just one run is
  // laid out each time.
  for (std::size_t c = 0; c < changes.size(); ++c) {
    changes[c](std::get<cmd::Text>(frame.draw[0]));
    EXPECT_EQ(run(frame, 1.0f, look), 1u) << c;
    EXPECT_EQ(run(frame, 1.0f, look), 0u) << c;
  }
  // The scale and the look are inputs of every run, so changing either lays out both texts again.
  EXPECT_EQ(run(frame, 2.0f, look), 2u);
  LookState light = look;
  light.light = true;
  EXPECT_EQ(run(frame, 2.0f, light), 2u);
  LookState through = light;
  through.see_through = true;
  EXPECT_EQ(run(frame, 2.0f, through), 2u);
  EXPECT_EQ(run(frame, 2.0f, through), 0u);
  // Runs not drawn on the last frame are gone.
  EXPECT_EQ(run(frame, 2.0f, look), 2u);
  EXPECT_EQ(run(frame, 2.0f, through), 2u);
  // A full atlas is emptied at the build's start, and the kept runs with it.
  PanelQuads panel;
  atlas.full = true;
  const std::uint64_t laid = runs.laid;
  // The frame, scale and look are those of the last build, so nothing would be laid out had the
  // runs been kept. Their glyph places belong to the emptied atlas, so both must be made again.
  build_panel_quads(panel, test_fonts(), atlas, frame, {2.0f, glass_look_liquid, through}, 400, 300, &runs);
  EXPECT_EQ(runs.laid, laid + 2);
}

}  // namespace
}  // namespace kelvane
