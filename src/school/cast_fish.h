#pragma once
// One named fish that a school wants to swim. The sources hand these out, the school makes its
// fish from them, and a show keeps the records of the extra fish it adds.

#include <cstdint>
#include <optional>
#include <string>

#include "species/species_table.h"

namespace kelvane {

struct CastFish {
  std::string key;    // group, "/" and name: unique in the tank
  std::string name;   // "fish-3", "@herder", "Zazirav", ...
  std::string group;  // a slug, a group word, "mascot", or 0x1F "wild" for visitors
  std::optional<std::string> text;  // a word shown with the fish
  std::uint64_t species = 0;
  Variant variant = Variant::Normal;
  bool tinted = false;       // drawn with its home palette
  std::uint64_t palette = 0; // home palette, 0 to 39
  std::uint64_t place = 0;   // what the window maps to a species when it places the fish
  bool herder = false;
  bool fixed = false;        // the source set the species
  friend bool operator==(const CastFish&, const CastFish&) = default;
};

}  // namespace kelvane
