#include "species/solid_body.h"

#include <gtest/gtest.h>

#include <cmath>

#include "species/species_tables.h"

namespace kelvane {
namespace {

// A body rectangle in art pixels, outlined the way an art gives it (back then belly, nose first).
SpeciesArt rect_art(float x0, float x1, float y0, float y1, float width = 0.5f) {
  SpeciesArt art;
  art.width = {{0.0f, width}};
  art.back = {{x1, y0}, {x0, y0}};
  art.belly = {{x1, y1}, {x0, y1}};
  return art;
}

ArtShape shape(std::vector<ArtPoint> points, std::uint8_t role) {
  ArtShape s;
  s.points = std::move(points);
  s.role = role;
  return s;
}

ArtShape box(float x0, float x1, float y0, float y1, std::uint8_t role) {
  return shape({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}, role);
}

// The standard test body: x 10 to 30, y 20 to 28, so texel columns 80 to 239 and rows 160 to 223.
SpeciesArt test_body() { return rect_art(10.0f, 30.0f, 20.0f, 28.0f); }

TEST(SolidBody, ThickByteTable) {
  struct Case {
    float t;
    int byte;
  };
  for (Case c : {Case{0.0f, 0}, Case{-1.0f, 0}, Case{0.015625f, 1}, Case{0.046875f, 2}, Case{0.55f, 18},
                 Case{0.6f, 19}, Case{1.0f, 32}, Case{3.2f, 102}, Case{3.25f, 102}, Case{3.4f, 103},
                 Case{5.0f, 111}, Case{7.99f, 126}, Case{8.0f, 127}, Case{9.0f, 127}}) {
    EXPECT_EQ(thick_byte(c.t), c.byte) << c.t;
  }
}

std::vector<std::uint32_t> row_span(const std::vector<std::uint8_t>& mask, std::uint32_t row) {
  std::vector<std::uint32_t> columns;
  for (std::uint32_t i = 0; i < body_columns; ++i) {
    if (mask[std::size_t{row} * body_columns + i]) columns.push_back(i);
  }
  return columns;
}

std::vector<std::uint8_t> fill_polygon(const std::vector<ArtPoint>& points, std::uint32_t columns) {
  std::vector<std::uint8_t> mask(std::size_t{columns} * body_rows, 0);
  kelvane::fill_polygon(points, columns, mask);
  return mask;
}

TEST(SolidBody, FillIsEvenOddAtTexelCentres) {
  // Left and right edges exactly on the centres of texels 4 and 8: 4 is in, 8 is out.
  const auto mask = fill_polygon(std::vector<ArtPoint>{{0.5625f, 1.0f}, {1.0625f, 1.0f}, {1.0625f, 2.0f}, {0.5625f, 2.0f}},
                                 body_columns);
  EXPECT_TRUE(row_span(mask, 7).empty());
  EXPECT_EQ(row_span(mask, 8), (std::vector<std::uint32_t>{4, 5, 6, 7}));
  EXPECT_EQ(row_span(mask, 15), (std::vector<std::uint32_t>{4, 5, 6, 7}));
  EXPECT_TRUE(row_span(mask, 16).empty());

  // A vertex on row 8's centre height (1.0625): both edges below it give two equal crossings...
  EXPECT_TRUE(row_span(fill_polygon(std::vector<ArtPoint>{{1.0f, 1.0625f}, {2.0f, 3.0f}, {0.0f, 3.0f}}, body_columns), 8)
                  .empty());
  // ...both above it give none...
  EXPECT_TRUE(row_span(fill_polygon(std::vector<ArtPoint>{{0.0f, 0.0f}, {2.0f, 0.0f}, {1.0f, 1.0625f}}, body_columns), 8)
                  .empty());
  // ...and one above, one below gives one crossing.
  EXPECT_EQ(row_span(fill_polygon(std::vector<ArtPoint>{{0.0f, 0.5f}, {1.0f, 1.0625f}, {0.0f, 2.0f}}, body_columns), 8),
            (std::vector<std::uint32_t>{0, 1, 2, 3, 4, 5, 6, 7}));
  // Spans are cut at the canvas: nothing left of 0, nothing past the last column.
  const auto wide = fill_polygon(std::vector<ArtPoint>{{-5.0f, 1.0f}, {60.0f, 1.0f}, {60.0f, 2.0f}, {-5.0f, 2.0f}},
                                 body_columns);
  EXPECT_EQ(row_span(wide, 8).size(), body_columns);
}

TEST(SolidBody, BandsAndEllipseThickness) {
  const SpeciesBody body = build_art_body(test_body(), "Tester");
  ASSERT_EQ(body.columns, body_columns);
  ASSERT_EQ(body.texels.size(), std::size_t{384} * 384 * 2);
  // Default bands 0.26, 0.48, 0.70 over the 64 rows of every column.
  struct Row {
    std::uint32_t row;
    std::uint8_t role;
  };
  for (Row r : {Row{159, role_clear}, Row{160, role_back}, Row{176, role_back}, Row{177, role_second_band},
                Row{190, role_second_band}, Row{191, role_third_band}, Row{204, role_third_band},
                Row{205, role_belly}, Row{223, role_belly}, Row{224, role_clear}}) {
    EXPECT_EQ(body.role_at(100, r.row), r.role) << r.row;
  }
  EXPECT_EQ(body.role_at(79, 192), role_clear);
  EXPECT_EQ(body.role_at(80, 192), role_belly - 1);
  EXPECT_EQ(body.role_at(239, 192), role_third_band);
  EXPECT_EQ(body.role_at(240, 192), role_clear);
  // Half thickness W * (h/2) / 8 * sqrt(1 - e^2): 1.99976 in the middle, held to 0.6 at the edge.
  EXPECT_EQ(body.thickness_at(100, 191), 64);
  EXPECT_EQ(body.thickness_at(100, 160), 19);
  EXPECT_EQ(body.thickness_at(100, 159), 0);

  SpeciesArt wide = test_body();
  wide.width = {{0.0f, 2.0f}};
  EXPECT_EQ(build_art_body(wide, "Tester").thickness_at(100, 191), 102);  // held to thick 3.2
  wide.thick = 5.0f;
  EXPECT_EQ(build_art_body(wide, "Tester").thickness_at(100, 191), 111);  // held to 5
}

TEST(SolidBody, WidthProfileIsInterpolated) {
  SpeciesArt art = test_body();
  art.width = {{12.0f, 0.2f}, {20.0f, 0.6f}};
  const SpeciesBody body = build_art_body(art, "Tester");
  EXPECT_EQ(body.thickness_at(80, 191), 26);   // before the first pair: its W
  EXPECT_EQ(body.thickness_at(128, 191), 52);  // between: 0.403125
  EXPECT_EQ(body.thickness_at(200, 191), 77);  // past the last pair: its W
}

TEST(SolidBody, ColumnWithAGapIsOneSpan) {
  SpeciesArt art = test_body();
  // A C shape: columns 104 to 159 have body in rows 160..175 and 208..223 only.
  art.back = {{10, 20}, {20, 20}, {20, 22}, {13, 22}, {13, 26}, {20, 26}, {20, 28}, {10, 28}};
  art.belly.clear();
  const SpeciesBody body = build_art_body(art, "Tester");
  EXPECT_EQ(body.role_at(120, 175), role_back);
  EXPECT_EQ(body.role_at(120, 190), role_clear);
  EXPECT_EQ(body.role_at(120, 208), role_belly);
  EXPECT_EQ(body.thickness_at(120, 175), 55);  // e measured over rows 160 to 223
}

TEST(SolidBody, SingleTexelColumnIsHeldToTheLeast) {
  SpeciesArt art = test_body();
  art.back = {{10, 20.0f}, {11, 20.0f}, {11, 20.125f}, {10, 20.125f}};
  art.belly.clear();
  const SpeciesBody body = build_art_body(art, "Tester");
  EXPECT_EQ(body.role_at(84, 160), role_third_band);  // t = 0.5 in a column one texel deep
  EXPECT_EQ(body.thickness_at(84, 160), 19);
  EXPECT_EQ(body.role_at(84, 161), role_clear);
}

TEST(SolidBody, FinsStayOffTheBody) {
  SpeciesArt art = test_body();
  art.fins.push_back(box(14, 24, 14, 21, role_fin));  // reaches one art pixel into the body
  const SpeciesBody body = build_art_body(art, "Tester");
  EXPECT_EQ(body.role_at(150, 159), role_fin);
  EXPECT_EQ(body.thickness_at(150, 159), fin_byte);
  EXPECT_EQ(body.role_at(150, 160), role_back);  // the body keeps its texels
  EXPECT_EQ(body.thickness_at(150, 160), 19);
}

// Rows of a column whose role is the fin marking.
std::vector<std::uint32_t> marked_rows(const SpeciesBody& body, std::uint32_t column) {
  std::vector<std::uint32_t> rows;
  for (std::uint32_t j = 0; j < body_rows; ++j) {
    if (body.role_at(column, j) == role_fin_marking) rows.push_back(j);
  }
  return rows;
}

std::vector<std::uint32_t> range(std::uint32_t from, std::uint32_t to) {
  std::vector<std::uint32_t> out;
  for (std::uint32_t i = from; i < to; ++i) out.push_back(i);
  return out;
}

TEST(SolidBody, RimMarksTheSideAwayFromTheBody) {
  SpeciesArt art = test_body();
  ArtShape dorsal = box(14, 24, 14, 21, role_fin);
  dorsal.edge = FinEdge::Rim;
  ArtShape pelvic = box(14, 24, 27, 34, role_fin);
  pelvic.edge = FinEdge::Rim;
  ArtShape tail = box(2, 11, 22, 26, role_fin);
  tail.edge = FinEdge::Rim;
  ArtShape ahead = box(31, 38, 22, 26, role_fin);
  ahead.edge = FinEdge::Rim;
  art.fins = {dorsal, pelvic, tail, ahead};
  const SpeciesBody body = build_art_body(art, "Tester");
  EXPECT_EQ(marked_rows(body, 150), (std::vector<std::uint32_t>{112, 113, 114, 115, 116, 117, 118, 119, 264, 265, 266,
                                                                 267, 268, 269, 270, 271}));
  EXPECT_EQ(body.role_at(150, 120), role_fin);
  EXPECT_EQ(body.role_at(150, 263), role_fin);
  // The tail fin's trailing (leftmost) 8 columns; the fin ahead of the nose its rightmost 8.
  for (std::uint32_t i = 16; i < 24; ++i) EXPECT_EQ(body.role_at(i, 190), role_fin_marking) << i;
  EXPECT_EQ(body.role_at(24, 190), role_fin);
  for (std::uint32_t i = 296; i < 304; ++i) EXPECT_EQ(body.role_at(i, 190), role_fin_marking) << i;
  EXPECT_EQ(body.role_at(295, 190), role_fin);
  EXPECT_EQ(body.role_at(304, 190), role_clear);
}

TEST(SolidBody, EdgeMarksTheTopOfEveryColumn) {
  SpeciesArt art = test_body();
  ArtShape dorsal = shape({{14, 21}, {19, 14}, {24, 21}}, role_fin_light);
  dorsal.edge = FinEdge::Edge;
  art.fins = {dorsal};
  const SpeciesBody body = build_art_body(art, "Tester");
  for (std::uint32_t column : {140u, 152u, 165u}) {
    std::uint32_t top = 0;
    while (body.role_at(column, top) == role_clear) ++top;
    EXPECT_EQ(marked_rows(body, column), range(top, top + 8)) << column;
    EXPECT_EQ(body.role_at(column, top + 8), role_fin_light) << column;
  }
}

TEST(SolidBody, PairedFinsCarryTheirOffset) {
  SpeciesArt art = test_body();
  ArtShape pelvic = box(14, 24, 27, 34, role_fin);
  pelvic.pair = true;
  ArtShape tail = box(2, 11, 22, 26, role_fin);
  tail.pair = true;
  ArtShape plain = box(20, 22, 28, 34, role_fin_light);  // a later fin overwrites, offset included
  art.fins = {pelvic, tail, plain};
  const SpeciesBody body = build_art_body(art, "Tester");
  EXPECT_EQ(body.thickness_at(150, 224), 149);  // gap 0.125: offset 0.65
  EXPECT_EQ(body.thickness_at(150, 271), 213);  // offset held to 2.65
  EXPECT_EQ(body.thickness_at(79, 190), 149);   // one column from the body
  EXPECT_EQ(body.thickness_at(16, 190), 213);
  EXPECT_EQ(body.thickness_at(170, 230), fin_byte);
  EXPECT_EQ(body.role_at(170, 230), role_fin_light);
}

TEST(SolidBody, PaintsColourBodyAndOnlyOverColoursFins) {
  SpeciesArt art = test_body();
  art.fins = {box(14, 24, 14, 20, role_fin)};
  ArtShape plain = box(12, 16, 10, 40, role_body_marking);
  ArtShape over = box(20, 23, 10, 40, role_fin_light);
  over.over = true;
  art.paints = {plain, over};
  const SpeciesBody body = build_art_body(art, "Tester");
  EXPECT_EQ(body.role_at(110, 190), role_body_marking);
  EXPECT_EQ(body.thickness_at(110, 190), build_art_body(test_body(), "Tester").thickness_at(110, 190));
  EXPECT_EQ(body.role_at(120, 150), role_fin);  // a plain paint leaves the fin alone
  EXPECT_EQ(body.role_at(170, 150), role_fin_light);
  EXPECT_EQ(body.thickness_at(170, 150), fin_byte);
  EXPECT_EQ(body.role_at(170, 100), role_clear);  // never on the water
  EXPECT_EQ(body.role_at(170, 300), role_clear);
}

TEST(SolidBody, DecalsTakeTheDepthUnderThem) {
  SpeciesArt art = test_body();
  art.fins = {box(14, 24, 14, 20, role_fin)};
  art.decals = {{15.0f, role_eye, 24.0f}, {18.0f, role_fin_marking, 17.0f}};
  const SpeciesBody body = build_art_body(art, "Tester");
  ASSERT_EQ(body.decals.size(), 2u);
  EXPECT_FLOAT_EQ(body.decals[0].x, 15.0f);
  EXPECT_FLOAT_EQ(body.decals[0].y, 24.0f);
  EXPECT_EQ(body.decals[0].role, role_eye);
  EXPECT_NEAR(body.decals[0].depth, 1.99976f, 1e-4f);
  EXPECT_FLOAT_EQ(body.decals[1].depth, 0.55f);  // on a fin
}

TEST(SolidBodyDeathTest, DecalOffTheFishStops) {
  SpeciesArt art = test_body();
  art.decals = {{3.0f, role_eye, 4.0f}};
  EXPECT_DEATH(build_art_body(art, "Tester"), "Tester: a decal at 3\\.0,4\\.0 is off the fish");
}

TEST(SolidBodyDeathTest, MoreThanSixteenDecalsStop) {
  SpeciesArt art = test_body();
  art.decals.assign(17, {15.0f, role_eye, 24.0f});
  EXPECT_DEATH(build_art_body(art, "Tester"), "Tester has 17 decals, at most 16");
  art.decals.resize(16);
  EXPECT_EQ(build_art_body(art, "Tester").decals.size(), 16u);
}

constexpr std::string_view example_art =
    "name plain fish\nsource own work: drawn by hand\ncredit own work\nlicence own work\n"
    "method drawn on squared paper, not traced\ndate 2026-01-02\nframe left 0 10 34\nwidth 0.5\n"
    "back 0 10 8 4 20 3 30 7 34 10\nbelly 0 10 8 15 20 16 30 12 34 10\nfin f pair 12 12 16 15 14 11\n"
    "paint m over 18 6 22 6 22 12 18 12\ndecal e 4 8\n";

TEST(SolidBody, ExampleArtBuildsTheSameTwice) {
  const SpeciesArt art = *parse_species_art(example_art);
  const SpeciesBody first = build_art_body(art, "plain fish");
  const SpeciesBody second = build_art_body(art, "plain fish");
  EXPECT_EQ(first.texels, second.texels);
  ASSERT_EQ(first.decals.size(), 1u);
  EXPECT_FLOAT_EQ(first.decals[0].x, 37.5f);
  EXPECT_FLOAT_EQ(first.decals[0].y, 22.0f);
  EXPECT_GE(first.decals[0].depth, 0.6f);
  EXPECT_EQ(thick_byte(first.decals[0].depth), first.thickness_at(300, 176));
  // The example's paired fin lies wholly inside the body outline, so none of it stays.
  std::size_t fins = 0;
  for (std::size_t t = 1; t < first.texels.size(); t += 2) fins += first.texels[t] == fin_byte || first.texels[t] >= paired_byte;
  EXPECT_EQ(fins, 0u);
}

TEST(SolidBody, BuiltInBodiesAreStableAndSized) {
  const SpeciesBody tuna = build_species_body(species(0));
  EXPECT_EQ(tuna.texels, build_species_body(species(0)).texels);
  EXPECT_EQ(tuna.texels.size(), std::size_t{384} * 384 * 2);
  const SpeciesBody moray = build_species_body(species(105));
  EXPECT_EQ(moray.columns, long_body_columns);
  EXPECT_EQ(moray.texels.size(), std::size_t{768} * 384 * 2);
}

// Bodies built one after another in one workspace come out as each built alone: nothing of a body
// (a wide one's layers, a fin's mask) stays behind for the next, narrow or wide.
TEST(SolidBody, AWorkspaceBuildsEveryBodyAsItsOwnBuildDoes) {
  BodyWorkspace workspace;
  // Narrow and long bodies in turn, the guide among them.
  for (const std::size_t s : {std::size_t{0}, std::size_t{105}, std::size_t{12}, std::size_t{106}, zazirav_species,
                              std::size_t{3}, std::size_t{47}, std::size_t{105}, std::size_t{0}}) {
    const SpeciesBody shared = build_species_body(species(s), workspace);
    const SpeciesBody alone = build_species_body(species(s));
    ASSERT_EQ(shared.columns, alone.columns) << s;
    ASSERT_EQ(shared.texels, alone.texels) << s;
    ASSERT_EQ(shared.decals.size(), alone.decals.size()) << s;
    for (std::size_t d = 0; d < alone.decals.size(); ++d) EXPECT_EQ(shared.decals[d].depth, alone.decals[d].depth) << s;
  }
}

// A kept body holds only the rows with any body; it reads and uploads as the whole one does.
TEST(SolidBody, CroppedBodyReadsAsTheWholeOne) {
  for (const std::size_t s : {std::size_t{0}, std::size_t{12}, std::size_t{105}, std::size_t{106}, zazirav_species}) {
    const SpeciesBody whole = build_species_body(species(s));
    SpeciesBody kept = whole;
    crop_clear_rows(kept);
    EXPECT_LT(kept.texels.size(), whole.texels.size()) << s;
    EXPECT_EQ(full_texels(kept), whole.texels) << s;
    for (std::uint32_t row = 0; row < body_rows; ++row) {
      for (std::uint32_t column = 0; column < whole.columns; ++column) {
        ASSERT_EQ(kept.role_at(column, row), whole.role_at(column, row)) << s << " " << column << "," << row;
        ASSERT_EQ(kept.thickness_at(column, row), whole.thickness_at(column, row)) << s << " " << column << "," << row;
      }
    }
  }
}

TEST(SolidBody, BuiltInArtsLongMorayAndStandingLobster) {
  for (std::size_t i = 0; i < species_count; ++i) {
    const Species& row = species(i);
    if (row.art.kind != ArtKind::Model) continue;
    Result<SpeciesArt> art = parse_species_art(species_art_text(row));
    ASSERT_TRUE(art) << row.slug << ": " << art.error().message;
    EXPECT_EQ(art->long_body, i == 105) << row.slug;
    const SpeciesBody body = build_species_body(row);
    EXPECT_GE(body.decals.size(), 1u) << row.slug;
  }
  // The lobster stands on its lowest pixel: its legs, a few art pixels below the middle line.
  const SpeciesBody lobster = build_species_body(species(106));
  std::uint32_t lowest = 0;
  for (std::uint32_t j = 0; j < body_rows; ++j) {
    for (std::uint32_t i = 0; i < lobster.columns; ++i) {
      if (lobster.role_at(i, j) != role_clear) lowest = j;
    }
  }
  const float offset = static_cast<float>(lowest + 1) / 8.0f - 24.0f;
  EXPECT_GT(offset, 3.0f);
  EXPECT_LT(offset, 12.0f);
}

TEST(SolidBody, ShaderConstants) {
  EXPECT_EQ(solid::shader_consts(),
            "const float SOLID_TMAX = 3.2;\n"
            "const int THICK_STEPS = 32;\n"
            "const uint FRONT_PIECES = 4u;\n"
            "const uint DECAL_SLOTS = 32u;\n"
            "const int DECAL_DEPTH = 1;\n"
            "const uint CLEAR = 255u;\n"
            "const int ART_SIDE = 48;\n"
            "const int ART_UP = 8;\n"
            "const float FIN_THICKNESS = 0.55;\n"
            "const uint PAIRED = 128u;\n"
            "const uint THICK_FINE = 102u;\n"
            "const float THICK_COARSE = 0.192;\n"
            "const uint FIN_BYTE = 18u;\n");
}

}  // namespace
}  // namespace kelvane
