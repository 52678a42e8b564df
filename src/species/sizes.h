#pragma once
// How big a species is: its typical adult length, the size factor it is drawn at, and what a caught
// fish's length makes of it (size class, weight, the label shown when it lands). The per-fish
// display scale, which needs the world, lives with the school.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "species/species_table.h"
#include "species/variants.h"

namespace kelvane {

// The typical adult length of a species in centimetres, or none (Zazirav, or a slug of no species).
std::optional<float> typical_length(std::string_view slug);

// A species' typical length, or 30 cm for one that has none: what catch sizes are measured against.
float catch_reference_length(std::size_t species_index);

// The weight class of a species (0 eel-thin, 1 slender, 2 ordinary, 3 deep-bodied) and its factor
// in grams per cubic centimetre of length.
std::uint8_t weight_class(std::string_view slug);
float weight_class_factor(std::uint8_t weight_class);

// The size factor a species is drawn at relative to a 40 cm fish, 0.8 to 5; 1 without a length.
float size_for_slug(std::string_view slug);

// `size_for_slug` of every species, in species order, made once.
const std::array<float, species_count>& species_sizes();

// The size class of a catch of `length_mm` against a typical length in cm: 0 below 0.7 of it plus
// one step of 0.55 / 6 of it, one class per step above.
std::uint32_t size_class(std::uint32_t length_mm, float typical_cm);

// The weight in grams of a fish of the species `length_mm` long.
float catch_weight(std::size_t species_index, std::uint32_t length_mm);

inline constexpr std::uint8_t no_rarity = 255;

// The label of a landed catch. The fields left at zero belong to the catch card that shows it.
struct SizeLabel {
  std::string name;
  float closed_at = 0.0f;
  float x = 0.0f;
  float y = 0.0f;
  std::uint32_t length = 0;  // mm
  float weight = 0.0f;       // grams
  float age = 0.0f;
  float ring_size = 0.0f;
  std::array<float, 2> velocity{};  // of the landing bubble in the last step, points per second
  float radius_rate = 0.0f;         // of the bubble's radius in the last step, points per second
  std::uint32_t state = 0;
  bool new_fish = false;
  bool new_record = false;
  std::uint8_t size_word = 0;  // 0 small, 1 ordinary, 2 large
  std::uint8_t rarity = no_rarity;  // the species' tier in the wild pool, 0 common to 4 legendary
};

// A landed catch's label. `previous_best_mm` is the best earlier length of the same key, none for
// a first catch; `ring_size` comes from the live catch tuning and `rarity` from the wild pool
// (no_rarity for a species that is not wild).
SizeLabel size_label(SpeciesVariant fish, float x, float y, std::uint32_t length_mm,
                     std::optional<std::uint32_t> previous_best_mm, float ring_size, std::uint8_t rarity);

}  // namespace kelvane
