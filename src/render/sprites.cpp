/*
 * Works out single values of a fish's draw record and copies a finished Sprite into its Instance.
 * No function keeps state: results follow from the arguments and the species tables.
 * picture_sprite uses fin_ripple and palette_row while it fills a Sprite, and sprite_instance
 * turns such a Sprite into what the draw reads.
 */
#include "render/sprites.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string_view>

#include "base/numeric.h"
#include "species/species_table.h"
#include "species/species_tables.h"

namespace kelvane {
namespace {

constexpr float two_pi = 2.0f * std::numbers::pi_v<float>;

}  // namespace

Vec2f fin_ripple(std::uint64_t species_index, float phase, float amplitude) {
  static constexpr std::string_view doubled[] = {"lionfish", "ocean-sunfish", "yellow-boxfish", "leafy-sea-dragon",
                                                 "picasso-triggerfish"};
  static constexpr std::string_view still[] = {"whale-shark", "great-white-shark"};
  const std::string_view slug = species(species_index).slug;
  float strength = 0.05f;
  if (std::find(std::begin(doubled), std::end(doubled), slug) != std::end(doubled)) {
    // Doubled before the wrap below, so a phase of 4 becomes 8 and wraps to about 1.72.
    phase *= 2.0f;
    strength = 0.1f;
  } else if (std::find(std::begin(still), std::end(still), slug) != std::end(still)) {
    strength = 0.0f;
  }
  return {rem_euclid(phase, two_pi), amplitude * strength};
}

// Past 2 the tile's size stays above 1 and at most 2: a scale of 5 gives zoom 3 and size 1.67. The
// negated test leaves a NaN scale unzoomed.
ZoomSize zoom_size(float scale, bool full_detail) {
  if (full_detail || !(scale > 2.0f)) return {1.0f, scale};
  const float zoom = std::ceil(scale / 2.0f);
  return {zoom, scale / zoom};
}

std::uint32_t palette_row(std::uint64_t species_index, Variant variant, bool tinted, std::uint64_t home_palette) {
  // Held to the last palette before it narrows to a byte, since 256 would otherwise wrap to 0.
  const auto home = static_cast<std::uint8_t>(std::min<std::uint64_t>(home_palette, home_palette_count - 1));
  return palette_row_number(PaletteRow{species_index, variant, tinted && variant == Variant::Normal, home});
}

bool shows_after_images(const CatchView& caught) {
  static constexpr float pattern_factor[] = {0.8f, 1.2f, 0.9f, 0.85f, 1.0f, 0.9f, 0.6f};
  // The length is tested before the division below. For a dart of 2 seconds the images show from
  // 0.12 to just under 0.24 seconds.
  if (caught.phase > 1 || caught.dart_pattern != 6 || !(caught.dart_length > 0.0f)) return false;
  const float e = caught.dart_elapsed, d = caught.dart_length;
  const float share = e / d;
  return e < d * pattern_factor[6] && share >= 0.06f && share < 0.12f;
}

Instance sprite_instance(const Sprite& sprite, std::uint32_t layer_scale) {
  Instance instance;
  // A layer scale of 0 counts as 1, so the division is defined.
  const float s = static_cast<float>(std::max<std::uint32_t>(layer_scale, 1));
  instance.center = {sprite.position[0] / s, sprite.position[1] / s};
  instance.size = sprite.size;
  instance.palette = sprite.palette;
  instance.alpha = sprite.alpha;
  instance.species = static_cast<std::uint32_t>(sprite.species);
  instance.focus = sprite.focus;
  instance.freeze = sprite.freeze;
  instance.flash = sprite.flash;
  instance.cue = sprite.cue;
  instance.zoom = sprite.zoom;
  instance.shade = sprite.shade;
  // mark means something different for each kind, so tint has to say which; a plain sprite leaves
  // both at the Instance's defaults.
  switch (sprite.kind) {
    case SpriteKind::Plain: break;
    case SpriteKind::Rim: instance.tint = sprite.tier; instance.mark = sprite.mark; break;
    case SpriteKind::Filling: instance.tint = tint_fill; instance.mark = sprite.mark; break;
    case SpriteKind::Ring: instance.tint = sprite.tier | tint_ring; instance.mark = sprite.mark; break;
  }
  return instance;
}

}  // namespace kelvane
