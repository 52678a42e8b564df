/*
 * Holds the table of colour variants and recolours species palettes for them. The table supplies
 * each variant's name, key code and permitted species, while recolour_palette holds the colour
 * rules. Recolouring takes a role's colour from RGB to HSL, changes it there and converts it back.
 * Nothing here keeps changing state, so the same species and variant give the same palette on
 * every call.
 */
#include "species/variants.h"

#include <array>
#include <cmath>

#include <fmt/format.h>

#include "base/error.h"
#include "base/hash.h"
#include "base/numeric.h"

namespace kelvane {
namespace {

// These slugs are compared byte for byte with the species rows; a misspelt one would raise no
// error and simply match no species.
constexpr std::array<std::string_view, 8> xanthic_species{
    "trout", "koi", "murray-cod", "largemouth-bass", "guppy", "tiger-barb", "freshwater-angelfish", "discus"};
constexpr std::array<std::string_view, 4> leucistic_species{"koi", "freshwater-angelfish", "betta", "whale-shark"};

// Walked in this order by the visitor draw and the store items.
const std::array<VariantInfo, 5> variant_rows_table{{
    {std::nullopt, "shiny", "shn", 147, Variant::Shiny, false, false},
    {std::nullopt, "albino", "alb", 560, Variant::Albino, true, true},
    {std::nullopt, "melanistic", "mel", 10000, Variant::Melanistic, true, false},
    {std::span<const std::string_view>(xanthic_species), "xanthic", "xan", 10000, Variant::Xanthic, true, false},
    {std::span<const std::string_view>(leucistic_species), "leucistic", "leu", 10000, Variant::Leucistic, true, false},
}};

void check_species(std::size_t index) {
  if (index >= species_count) fatal(fmt::format("species index {} is out of range (the table has {})", index, species_count));
}

// Every role but the outline and the eye.
constexpr std::array<std::size_t, 8> coloured_roles{1, 2, 3, 4, 5, 6, 8, 9};

}  // namespace

std::span<const VariantInfo> variant_table() { return variant_rows_table; }

// Picks rows by position, not by enum value: Shiny is 5 in the enum but row 0 here. Reordering
// variant_rows_table means changing these cases too. Normal has no row and stops the program, so
// callers handle it first.
const VariantInfo& variant_info(Variant variant) {
  switch (variant) {
    case Variant::Shiny: return variant_rows_table[0];
    case Variant::Albino: return variant_rows_table[1];
    case Variant::Melanistic: return variant_rows_table[2];
    case Variant::Xanthic: return variant_rows_table[3];
    case Variant::Leucistic: return variant_rows_table[4];
    case Variant::Normal: break;
  }
  fatal(fmt::format("colour variant {} has no row in the variant table", static_cast<int>(variant)));
}


// A row without a species list allows every species. The recolouring functions do not ask this, so
// a palette can be made for a pair that is not allowed.
bool allows(const VariantInfo& info, std::size_t species_index) {
  check_species(species_index);
  if (!info.species) return true;
  std::string_view slug = species(species_index).slug;
  for (std::string_view listed : *info.species) {
    if (listed == slug) return true;
  }
  return false;
}

// The pointers refer to the static table, so they stay valid, and they keep the table's order.
std::vector<const VariantInfo*> variant_species_items(std::size_t species_index) {
  std::vector<const VariantInfo*> items;
  for (const VariantInfo& info : variant_rows_table) {
    if (info.wild && allows(info, species_index)) items.push_back(&info);
  }
  return items;
}

// For 0xFF8000 the largest channel is red, d is 1 and h is 0.502, which gives hue 30.1, saturation
// 1 and lightness 0.5.
Hsl rgb_to_hsl(std::uint32_t colour) {
  double r = static_cast<double>((colour >> 16) & 0xFF) / 255.0;
  double g = static_cast<double>((colour >> 8) & 0xFF) / 255.0;
  double b = static_cast<double>(colour & 0xFF) / 255.0;
  double max = std::max({r, g, b});
  double min = std::min({r, g, b});
  double lightness = (max + min) / 2.0;
  double d = max - min;
  // Greys leave here with hue 0 and saturation 0. Going on would divide by d, which is zero, and
  // for black and white the saturation divisor is zero as well.
  if (d == 0.0) return {0.0, 0.0, lightness};
  double h = 0.0;
  if (max == r) {
    // With red largest and blue above green the quotient is negative; the wrap turns -0.5 into
    // 5.5, so the hue is 330 and not -30.
    h = rem_euclid((g - b) / d, 6.0);
  } else if (max == g) {
    h = (b - r) / d + 2.0;
  } else {
    h = (r - g) / d + 4.0;
  }
  return {60.0 * h, d / (1.0 - std::fabs(2.0 * lightness - 1.0)), lightness};
}

// Saturation and lightness are clamped, while the hue wraps, so -30 means 330. Hue 30, saturation
// 1 and lightness 0.5 give c = 1, sector 0, x = 0.5 and m = 0; the green 127.5 rounds up to 128,
// so the result is 0xFF8000.
std::uint32_t hsl_to_rgb(double hue, double saturation, double lightness) {
  double s = clamp_num(saturation, 0.0, 1.0);
  double l = clamp_num(lightness, 0.0, 1.0);
  double c = (1.0 - std::fabs(2.0 * l - 1.0)) * s;
  double turned = rem_euclid(hue, 360.0);
  int sector = saturate_cast<int>(turned / 60.0);
  double x = c * (1.0 - std::fabs(rem_euclid(hue / 60.0, 2.0) - 1.0));
  double r = 0.0, g = 0.0, b = 0.0;
  switch (sector) {
    case 0: r = c; g = x; break;
    case 1: r = x; g = c; break;
    case 2: g = c; b = x; break;
    case 3: g = x; b = c; break;
    case 4: r = x; b = c; break;
    default: r = c; b = x; break;
  }
  // Shifts all three channels equally so that the midpoint of the largest and smallest is the
  // lightness asked for.
  double m = l - c / 2.0;
  auto channel = [m](double v) {
    double scaled = clamp_num(round_half_away((v + m) * 255.0), 0.0, 255.0);
    return saturate_cast<std::uint32_t>(scaled);
  };
  return channel(r) << 16 | channel(g) << 8 | channel(b);
}

// The remainder is 0 to 179, so the offset is 90 to 269 and turns a hue at least a quarter of the
// circle in either direction. It depends on the slug alone, so renaming a slug changes that
// species' shiny colours.
std::uint32_t shiny_hue_offset(std::string_view slug) {
  return static_cast<std::uint32_t>(fnv1a64(slug) % 180) + 90;
}

Palette species_palette(std::size_t species_index, Variant variant) {
  check_species(species_index);
  const Species& row = species(species_index);
  return recolour_palette(row.palette, variant, row.slug);
}

// Works on a copy, so a role that a case does not touch keeps its colour; the eye changes only for
// Albino. The slug matters only to Shiny.
Palette recolour_palette(const Palette& colours, Variant variant, std::string_view slug) {
  Palette palette = colours;
  switch (variant) {
    case Variant::Normal:
      break;
    case Variant::Albino:
      for (std::size_t role : coloured_roles) {
        Hsl c = rgb_to_hsl(palette[role]);
        // Saturated reds, oranges and yellows keep their hue in a paler form. The rest, greys
        // included, become one pale tint at hue 20, told apart only by lightness 0.8 to 0.94.
        bool warm = c.saturation > 0.35 && (c.hue < 65.0 || c.hue > 330.0);
        palette[role] = warm ? hsl_to_rgb(c.hue, 0.6 * c.saturation, 0.7 + 0.22 * c.lightness)
                             : hsl_to_rgb(20.0, 0.55, 0.8 + 0.14 * c.lightness);
      }
      palette[role_outline] = 0x9E5A4A;
      palette[role_eye] = 0xE43B44;
      break;
    case Variant::Melanistic:
      for (std::size_t role : coloured_roles) {
        Hsl c = rgb_to_hsl(palette[role]);
        // Squeezes lightness into 0.08 to 0.28, so everything is dark but lighter roles stay
        // lighter than darker ones.
        palette[role] = hsl_to_rgb(c.hue, 0.3 * c.saturation, 0.08 + 0.2 * c.lightness);
      }
      palette[role_outline] = 0x060608;
      break;
    case Variant::Leucistic:
      for (std::size_t role : coloured_roles) {
        Hsl c = rgb_to_hsl(palette[role]);
        palette[role] = hsl_to_rgb(c.hue, 0.18 * c.saturation, 0.78 + 0.18 * c.lightness);
      }
      palette[role_outline] = 0x8B93AF;
      break;
    case Variant::Xanthic:
      for (std::size_t role : coloured_roles) {
        Hsl c = rgb_to_hsl(palette[role]);
        // The original hue is dropped, so markings get a fixed orange, hue 28, to stand out from
        // the body's yellows, hue 44 to 52. A black marking and a black band end at the same
        // lightness, 0.42, and differ by hue.
        bool marking = role == role_body_marking || role == role_fin_marking;
        palette[role] = marking ? hsl_to_rgb(28.0, 0.9, 0.42 + 0.2 * c.lightness)
                                : hsl_to_rgb(44.0 + 8.0 * c.lightness, 0.9, 0.42 + 0.45 * c.lightness);
      }
      palette[role_outline] = 0x5B3A12;
      break;
    case Variant::Shiny: {
      double offset = static_cast<double>(shiny_hue_offset(slug));
      // The hue of the most saturated coloured role, found before the next loop overwrites the
      // palette. On a tie the earlier role wins, and an all-grey palette leaves it at 0.
      double dominant = 0.0;
      double best = 0.0;
      for (std::size_t role : coloured_roles) {
        Hsl c = rgb_to_hsl(palette[role]);
        if (c.saturation > best) {
          best = c.saturation;
          dominant = c.hue;
        }
      }
      // Unlike the other variants, this one shifts the outline together with the body; only the
      // eye is left out.
      for (std::size_t role = 0; role < role_count; ++role) {
        if (role == role_eye) continue;
        Hsl c = rgb_to_hsl(palette[role]);
        // Near-greys have too little colour for a hue shift to show, so they take the dominant hue
        // at saturation 0.45. With offset 120, hue 300 becomes 420 and wraps to 60.
        palette[role] = c.saturation >= 0.2
                            ? hsl_to_rgb(std::fmod(c.hue + offset, 360.0), c.saturation, c.lightness)
                            : hsl_to_rgb(std::fmod(dominant + offset, 360.0), 0.45, c.lightness);
      }
      break;
    }
    default:
      fatal(fmt::format("colour variant {} is out of range (the variants are 0 to 5)", static_cast<int>(variant)));
  }
  return palette;
}

// Albino koi gives "koi--alb". The plain slug is returned before variant_info is called, since
// that stops on Normal.
std::string variant_key(std::size_t species_index, Variant variant) {
  check_species(species_index);
  std::string_view slug = species(species_index).slug;
  if (variant == Variant::Normal) return std::string(slug);
  return fmt::format("{}--{}", slug, variant_info(variant).code);
}

std::string variant_display_name(std::size_t species_index, Variant variant) {
  check_species(species_index);
  std::string_view name = species(species_index).display_name;
  if (variant == Variant::Normal) return std::string(name);
  return fmt::format("{} {}", variant_info(variant).name, name);
}

}  // namespace kelvane
