/*
 * Works out a lasting scale from species, sizes setting and tank, then applies the effects of the
 * moment to it. The tank's cap belongs to the first step, so visitor enlargement and depth can
 * still go past it.
 */
#include "school/fish_scale.h"

#include <cmath>

#include "base/numeric.h"
#include "school/world.h"
#include "species/sizes.h"
#include "species/species_tables.h"

namespace kelvane {

namespace {
constexpr float herder_scale = 1.45f;
}  // namespace

float size_scale(const World& world, const Fish& fish) {
  // Returns before the cap below, so these fish keep their scale in a tank of any size.
  if (world.sizes == Sizes::Consistent || fish.species == zazirav_species) {
    return fish.herder ? herder_scale : 1.0f;
  }
  float s = species_sizes()[fish.species];
  // The root pulls sizes toward 1: 4 becomes 2, 0.25 becomes 0.5.
  if (world.sizes == Sizes::Default) s = std::sqrt(s);
  if (fish.herder) {
    s = clamp_num(s, herder_scale, 5.0f);
  } else if (!is_visitor_key(fish.key)) {
    s *= 1.0f + 0.15f * fish.jitter;
  }
  // No fish may outgrow a small tank: a third of its smaller side for a normal body.
  float cap = min_num(min_num(world.width, world.height) / 3.0f / 30.0f, 5.0f);
  if (species_is_long(fish.species)) cap /= long_length_factor;
  return min_num(s, cap);
}

float fish_display_scale(const World& world, const Fish& fish) {
  float b = size_scale(world, fish);
  if (is_figure_key(fish.key)) b = min_num(b, 1.8f);
  if (world.grow_key && *world.grow_key == fish.key) {
    b = world.grow_from + (b - world.grow_from) * min_num(world.grow_clock / 1.5f, 1.0f);
  } else if ((world.style_flags & style_large_visitors) != 0 && is_visitor_key(fish.key)) {
    b *= 1.15f;
  }
  const float v = fish.depth;
  // Depth -1 gives 0.62 of the scale, depth 1 gives 1.15.
  return v < 0.0f ? b * (1.0f + v * 0.38f) : b * (1.0f + v * 0.15f);
}

}  // namespace kelvane
