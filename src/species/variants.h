#pragma once
// Colour variants: the variant table, the recolouring of a species palette, and the collection
// key and display name of a (species, variant) pair.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "species/species_table.h"

namespace kelvane {

struct VariantInfo {
  // None: every species may have the variant; a list: only these slugs.
  std::optional<std::span<const std::string_view>> species;
  std::string_view name;  // "albino", used in display names
  std::string_view code;  // "alb", the variant's part of a collection key
  std::uint32_t odds = 1;  // one in N
  Variant variant = Variant::Normal;
  bool real = true;  // the colour occurs in nature
  bool wild = false;  // a wild visitor can carry it
};

// The five rows in table order: shiny, albino, melanistic, xanthic, leucistic.
std::span<const VariantInfo> variant_table();

// The row of a variant 1 to 5; Normal has no row and stops the program.
const VariantInfo& variant_info(Variant variant);

bool allows(const VariantInfo& info, std::size_t species_index);

// The rows, in table order, that a wild visitor of this species can carry.
std::vector<const VariantInfo*> variant_species_items(std::size_t species_index);

struct Hsl {
  double hue = 0.0;         // degrees, [0, 360)
  double saturation = 0.0;  // 0 to 1
  double lightness = 0.0;   // 0 to 1
};

Hsl rgb_to_hsl(std::uint32_t colour);
std::uint32_t hsl_to_rgb(double hue, double saturation, double lightness);

// The hue turn of a species' shiny colours: 90 to 269 degrees, from the slug's FNV-1a hash.
std::uint32_t shiny_hue_offset(std::string_view slug);

// The species palette recoloured for a variant; Normal gives the palette unchanged.
Palette species_palette(std::size_t species_index, Variant variant);

// The same recolouring of any ten colours; the slug sets the shiny hue turn.
Palette recolour_palette(const Palette& colours, Variant variant, std::string_view slug);

// The collection key: the slug, or the slug, "--" and the variant's code ("koi--xan").
std::string variant_key(std::size_t species_index, Variant variant);

// The display name: the species' own, or the variant's name, a space and it ("albino koi").
std::string variant_display_name(std::size_t species_index, Variant variant);

struct SpeciesVariant {
  std::size_t species = 0;
  Variant variant = Variant::Normal;
};

}  // namespace kelvane
