#include "species/body_measures.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kelvane {
namespace {

SpeciesBody empty_body(std::uint32_t columns = body_columns) {
  SpeciesBody body;
  body.columns = columns;
  body.texels.assign(std::size_t{columns} * body_rows * 2, 0);
  for (std::size_t t = 0; t < body.texels.size(); t += 2) body.texels[t] = role_clear;
  return body;
}

void set(SpeciesBody& body, std::uint32_t i, std::uint32_t j, std::uint8_t role, std::uint8_t byte) {
  const std::size_t t = (std::size_t{j} * body.columns + i) * 2;
  body.texels[t] = role;
  body.texels[t + 1] = byte;
}

TEST(Chain, SlabColumns) {
  struct Case {
    std::uint32_t k;
    bool long_body;
    std::uint32_t column;
  };
  for (Case c : {Case{0, false, 24}, Case{19, false, 43}, Case{20, false, 23}, Case{37, false, 6}, Case{0, true, 48},
                 Case{43, true, 91}, Case{44, true, 47}, Case{85, true, 6}}) {
    EXPECT_EQ(chain::column(c.k, c.long_body), c.column) << c.k << " " << c.long_body;
  }
  EXPECT_EQ(chain::slab_count(false), 38u);
  EXPECT_EQ(chain::slab_count(true), 86u);
}

TEST(BodyMeasures, SlabExtents) {
  SpeciesBody body = empty_body();
  set(body, 8 * 24 + 3, 192, role_back, 19);  // slab 0: only row 192
  set(body, 8 * 30, 168, role_fin, fin_byte);  // slab 6: rows 168 to 223, a fin counts
  set(body, 8 * 30 + 7, 223, role_belly, 40);
  const SlabExtents extents = body_slab_extents(body, false);
  EXPECT_FLOAT_EQ(extents[0].top, 0.0f);
  EXPECT_FLOAT_EQ(extents[0].bottom, 0.125f);
  EXPECT_FLOAT_EQ(extents[6].top, -3.0f);
  EXPECT_FLOAT_EQ(extents[6].bottom, 4.0f);
  for (std::size_t k : {std::size_t{1}, std::size_t{20}, std::size_t{37}}) {
    EXPECT_FLOAT_EQ(extents[k].top, 24.0f);
    EXPECT_FLOAT_EQ(extents[k].bottom, -24.0f);
  }
  for (std::size_t k = 38; k < chain::max_slabs; ++k) {
    EXPECT_GT(extents[k].top, extents[k].bottom) << k;
  }
  // Reach: slab 6 lies 6.5 from the middle and reaches 4 across: 6.5 + |(0.5, 4, 3.2)|.
  EXPECT_NEAR(body_reach(extents, false, 3.2f), 6.5f + std::sqrt(0.25f + 16.0f + 10.24f), 1e-5f);
  EXPECT_FLOAT_EQ(body_reach(body_slab_extents(empty_body(), false), false, 3.2f), 0.0f);
}

// The tile pass skips the pieces of a ray past a column's thickest texel, so every texel of the
// column counts: each of its eight, not only a row's first, and a paired fin by its offset.
TEST(BodyMeasures, SlabExtentsKeepTheThickestTexel) {
  SpeciesBody body = empty_body();
  set(body, 8 * 24, 150, role_fin, fin_byte);  // slab 0: a fin, then a thicker body texel in its row
  set(body, 8 * 24 + 5, 150, role_back, 110);
  set(body, 8 * 24 + 1, 250, role_back, 40);  // and thinner ones below a hole
  set(body, 8 * 25 + 2, 160, role_fin, fin_byte);  // slab 1: a paired fin 22 steps out
  set(body, 8 * 25 + 6, 161, role_fin, paired_byte + 22);
  set(body, 8 * 26, 170, role_clear, 127);  // slab 2: a clear texel's byte counts for nothing
  set(body, 8 * 26 + 3, 171, role_belly, 8);
  const SlabExtents extents = body_slab_extents(body, false);
  EXPECT_FLOAT_EQ(extents[0].thickest, fine_thickness_max + 8.0f * thick_coarse_step);
  EXPECT_FLOAT_EQ(extents[0].top, 150.0f / 8.0f - 24.0f);
  EXPECT_FLOAT_EQ(extents[0].bottom, 251.0f / 8.0f - 24.0f);
  EXPECT_FLOAT_EQ(extents[1].thickest, 22.0f / 32.0f + fin_half_thickness);
  EXPECT_FLOAT_EQ(extents[2].thickest, 8.0f / 32.0f);
  EXPECT_FLOAT_EQ(extents[3].thickest, 0.0f);
  EXPECT_FLOAT_EQ(texel_reach(fin_byte), 18.0f / 32.0f);
  EXPECT_FLOAT_EQ(texel_reach(thick_fine_last), 102.0f / 32.0f);
}

TEST(BodyMeasures, LongBodySlabsRunToTheTail) {
  SpeciesBody body = empty_body(long_body_columns);
  set(body, 8 * 6, 200, role_fin, fin_byte);  // the last slab, art column 6
  const SlabExtents extents = body_slab_extents(body, true);
  EXPECT_FLOAT_EQ(extents[85].top, 1.0f);
  EXPECT_FLOAT_EQ(extents[85].bottom, 1.125f);
  EXPECT_NEAR(body_reach(extents, true, 3.2f), 41.5f + std::hypot(std::hypot(0.5f, 1.125f), 3.2f), 1e-4f);
}

TEST(BodyMeasures, PickDepthCountsBodyTexelsOnly) {
  SpeciesBody body = empty_body();
  for (std::uint32_t j = 100; j < 110; ++j) set(body, 50, j, role_back, j == 100 ? 19 : 127);
  set(body, 50, 120, role_fin, fin_byte);
  set(body, 50, 121, role_fin, 150);  // paired fin
  set(body, 50, 122, role_back, 18 + 0);
  for (std::uint32_t j = 100; j < 105; ++j) set(body, 51, j, role_back, 60);
  EXPECT_FLOAT_EQ(body_pick_depth(body), 10.0f / 8.0f * 0.5f * 0.85f);
  EXPECT_FLOAT_EQ(body_pick_depth(empty_body()), 0.0f);
}

TEST(BodyMeasures, ShowcaseBox) {
  SpeciesBody body = empty_body();
  for (std::uint32_t y = 15; y <= 30; ++y) {
    for (std::uint32_t x = 10; x <= 20; ++x) set(body, 8 * x + 4, 8 * y + 4, role_back, 19);
  }
  set(body, 8 * 25 + 3, 8 * 40 + 4, role_back, 19);  // off the sampled centre: not covered
  const ShowcaseInfo info = body_showcase_info(body);
  EXPECT_EQ(info.x0, 10u);
  EXPECT_EQ(info.x1, 21u);
  EXPECT_EQ(info.y0, 15u);
  EXPECT_EQ(info.y1, 31u);
  EXPECT_EQ(info.centre_x, 24u);
  EXPECT_EQ(info.centre_y, 24u);
  const ShowcaseInfo none = body_showcase_info(empty_body());
  EXPECT_EQ(std::tie(none.x0, none.x1, none.y0, none.y1), std::make_tuple(0u, 1u, 0u, 1u));
  EXPECT_EQ(species_showcase_info(105).centre_x, 48u);
}

TEST(BodyMeasures, BuiltInSpecies) {
  EXPECT_TRUE(species_body_for_gpu(105).long_body);
  EXPECT_EQ(species_body_for_gpu(105).body.columns, long_body_columns);
  EXPECT_FALSE(species_body_for_gpu(0).long_body);
  // The guide's chain is a normal one and his reach uses thick 3.2.
  const Species& guide = species(zazirav_species);
  const SlabExtents extents = species_slab_extents(guide);
  EXPECT_GT(extents[38].top, extents[38].bottom);
  EXPECT_FLOAT_EQ(species_reach(guide), body_reach(extents, false, 3.2f));
  EXPECT_GT(species_reach(guide), 10.0f);
  const std::vector<float> depths = pick_depths(species_table());
  ASSERT_EQ(depths.size(), species_count);
  for (float depth : depths) EXPECT_GT(depth, 0.0f);
}

}  // namespace
}  // namespace kelvane
