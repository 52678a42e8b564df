#include "school/fish_scale.h"

#include <gtest/gtest.h>

#include <cmath>

#include "school/world.h"
#include "species/sizes.h"

namespace kelvane {
namespace {

constexpr std::uint64_t tuna = 0, snapper = 1, whale_shark = 17, green_moray = 105;

Fish fish_of(std::string key, std::uint64_t species, float jitter = 0.0f) {
  Fish f;
  f.key = std::move(key);
  f.species = species;
  f.jitter = jitter;
  return f;
}

Fish herder_of(std::uint64_t species) {
  Fish f = fish_of("agents/@herder", species);
  f.herder = true;
  return f;
}

TEST(FishScale, ConsistentSizesDrawEveryFishAlike) {
  World w = new_world(100.0f, 60.0f, 1);  // a tank small enough to cap everything but consistent sizes
  w.sizes = Sizes::Consistent;
  for (const Fish& f : {fish_of("reef/a", whale_shark, 0.9f), fish_of("\x1fwild/a", tuna),
                        fish_of("mascot/Zazirav", zazirav_species), fish_of("reef/b", green_moray)}) {
    EXPECT_EQ(size_scale(w, f), 1.0f) << f.key;
  }
  EXPECT_EQ(size_scale(w, herder_of(tuna)), 1.45f);
}

TEST(FishScale, DefaultAndTrueSizes) {
  World w = new_world(3000.0f, 3000.0f, 1);
  const float tuna_size = species_sizes()[tuna];
  w.sizes = Sizes::True;
  EXPECT_FLOAT_EQ(size_scale(w, fish_of("reef/a", tuna)), tuna_size);
  EXPECT_FLOAT_EQ(size_scale(w, fish_of("reef/a", tuna, 1.0f)), tuna_size * 1.15f);
  EXPECT_FLOAT_EQ(size_scale(w, fish_of("\x1fwild/a", tuna, 1.0f)), tuna_size);  // visitors keep their size
  EXPECT_EQ(size_scale(w, fish_of("mascot/Zazirav", zazirav_species)), 1.0f);
  EXPECT_EQ(size_scale(w, herder_of(snapper)), 1.45f);  // a herder is never drawn small
  EXPECT_FLOAT_EQ(size_scale(w, herder_of(whale_shark)), species_sizes()[whale_shark]);
  w.sizes = Sizes::Default;
  EXPECT_FLOAT_EQ(size_scale(w, fish_of("reef/a", tuna, -1.0f)), std::sqrt(tuna_size) * 0.85f);
}

// A tank 300 points high holds a normal body to 300 / 90 and a long one to that over 2.41.
TEST(FishScale, SmallTanksCapEveryFish) {
  World w = new_world(1000.0f, 300.0f, 1);
  w.sizes = Sizes::True;
  EXPECT_FLOAT_EQ(size_scale(w, fish_of("reef/a", whale_shark)), 300.0f / 90.0f);
  EXPECT_NEAR(size_scale(w, herder_of(green_moray)), 1.382f, 1e-3f);
  EXPECT_FLOAT_EQ(size_scale(w, fish_of("reef/a", snapper)), 1.0f);
  w.height = 100.0f;
  EXPECT_FLOAT_EQ(size_scale(w, herder_of(snapper)), 100.0f / 90.0f);  // the cap wins over the herder's 1.45
}

TEST(FishScale, DisplayScale) {
  World w = new_world(3000.0f, 3000.0f, 1);
  w.sizes = Sizes::True;
  EXPECT_FLOAT_EQ(fish_display_scale(w, fish_of("\x1d" "figure/1", tuna)), 1.8f);  // 2.4 held to 1.8
  EXPECT_FLOAT_EQ(fish_display_scale(w, fish_of("\x1d" "figure/2", snapper)), 1.0f);

  Fish deep = fish_of("reef/a", snapper);
  deep.depth = -1.0f;
  EXPECT_FLOAT_EQ(fish_display_scale(w, deep), 0.62f);
  deep.depth = 1.0f;
  EXPECT_FLOAT_EQ(fish_display_scale(w, deep), 1.15f);

  const Fish visitor = fish_of("\x1fwild/a", snapper);
  EXPECT_FLOAT_EQ(fish_display_scale(w, visitor), 1.0f);
  w.style_flags = style_large_visitors;
  EXPECT_FLOAT_EQ(fish_display_scale(w, visitor), 1.15f);
  EXPECT_FLOAT_EQ(fish_display_scale(w, fish_of("reef/a", snapper)), 1.0f);

  // A fish growing into view blends from its old scale to its own over 1.5 s, and never also
  // takes the visitor's 1.15.
  w.grow_key = visitor.key;
  w.grow_from = 0.4f;
  const std::pair<float, float> growing[] = {{0.0f, 0.4f}, {0.75f, 0.7f}, {1.5f, 1.0f}, {2.2f, 1.0f}};
  for (const auto& [clock, scale] : growing) {
    w.grow_clock = clock;
    EXPECT_FLOAT_EQ(fish_display_scale(w, visitor), scale) << clock;
  }
}

}  // namespace
}  // namespace kelvane
